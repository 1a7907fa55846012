// Loads a stamp payload; one that loads is stored again and must load back to the same bytes.
#pragma once

#include "fuzz/stamps/fuzz_archive.h"
#include "tests/common/stored_bytes.h"

#include <string>

namespace stampsfuzz {

using lcctest::Store;

template <class Stamp> void CheckPayload(const uint8_t* data, size_t size) {
    BlockLeakCheck leaks;
    Stamp stamp;
    bool loaded = false;
    RunOnBytes(data, size, [&](CArchive& ar) {
        stamp.Serialize(ar);
        loaded = true;
    });
    if (!loaded)
        return;
    const std::string once = Store(stamp);
    Stamp again;
    RunOnBytes(reinterpret_cast<const uint8_t*>(once.data()), once.size(),
               [&](CArchive& ar) { again.Serialize(ar); });
    if (Store(again) != once)
        __builtin_trap(); // a payload that loads must survive a store and load unchanged
}

} // namespace stampsfuzz
