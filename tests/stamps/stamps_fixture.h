// A private per-user data folder for each test, and helpers that build stamp files byte by byte.
#pragma once

#include "hostlib/image/codec/codec.h"
#include "platform/kernel/memory/globalmem.h"
#include "stamps/stampwriter.h"
#include "tests/common/scratch.h"

#include <gtest/gtest.h>

#include <string>

namespace stampstest {

using lcctest::ScopedEnvironment;
using lcctest::TempFolder;

class StampFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_root.path().empty());
        m_env.set("XDG_DATA_HOME", m_root / "data");
        m_env.set("HOME", m_root.path().string());
    }
    // The stamp file's path as the readers build it.
    std::string StampFile() const { return m_root / "data/DODezOzi/stamp.___"; }
    std::string ReadStampFile() const;
    void WriteStampFile(const std::string& bytes) const;

    TempFolder m_root{"stamps-test"};
    ScopedEnvironment m_env;
};

CUAOTextStamp TextStamp(const wchar_t* text);
CUAOBmpStampWithMask ImageStamp(const wchar_t* name, int nType = viz::kImageTrueColor);
CUAOBmpStamp PlainImageStamp();

// The archive encodings, for files the writer would never make.
std::string WideString(const std::wstring& text);
std::string Dword(DWORD value);
std::string Word(WORD value);
std::string Header(DWORD count, const std::wstring& signature = L"Quillolc!LeafCabinet Stamp file\n");
// One record: the type code, the name and the payload that stamp's Serialize writes.
std::string Record(DWORD type, const std::wstring& name, CObject& stamp);
// The same with the name in the one-byte form: a length byte (below 255) and its bytes.
std::string OneByteNameRecord(DWORD type, const std::string& name, CObject& stamp);

} // namespace stampstest
