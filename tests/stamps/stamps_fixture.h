// A private per-user data folder for each test, and helpers that build stamp files byte by byte.
#pragma once

#include "platform/kernel/globalmem.h"
#include "stamps/stampwriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace stampstest {

// A fresh folder under the system's temporary folder, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// Sets variables for the lifetime of the object, then restores what was there.
class ScopedEnvironment {
public:
    ~ScopedEnvironment();
    void set(const std::string& name, const std::string& value);

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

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

    TempFolder m_root;
    ScopedEnvironment m_env;
};

CUAOTextStamp TextStamp(const wchar_t* text);
CUAOBmpStampWithMask ImageStamp(const wchar_t* name, int nType = 1);
CUAOBmpStamp PlainImageStamp();

// The archive encodings, for files the writer would never make.
std::string WideString(const std::wstring& text);
std::string Dword(DWORD value);
std::string Word(WORD value);
std::string Header(DWORD count, const std::wstring& signature = L"Quillolc!LeafCabinet Stamp file\n");
// One record: the type code, the name and the payload that stamp's Serialize writes.
std::string Record(DWORD type, const std::wstring& name, CObject& stamp);

} // namespace stampstest
