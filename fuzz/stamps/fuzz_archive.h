// Runs a reader over fuzzer bytes through a loading archive and drops the framework exceptions
// that a damaged input is meant to end in; anything else (a crash, a leak, a foreign exception)
// is what the fuzzer is looking for.
#pragma once

#include "platform/afx/afx.h"
#include "platform/kernel/memory/globalmem.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stampsfuzz {

template <class Reader> void RunOnBytes(const uint8_t* data, size_t size, Reader&& reader) {
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    try {
        CArchive ar(&file, CArchive::load, 4096);
        reader(ar);
    } catch (CException* e) {
        e->Delete();
    }
}

// Declared before the objects under test: once they are gone, every block they read must be too.
class BlockLeakCheck {
public:
    BlockLeakCheck() : m_nBefore(kernel::LiveGlobalBlocks()) {}
    ~BlockLeakCheck() {
        if (kernel::LiveGlobalBlocks() != m_nBefore)
            __builtin_trap();
    }

private:
    size_t m_nBefore;
};

} // namespace stampsfuzz
