// A private scratch folder per test, removed afterwards, with small file helpers.
#pragma once

#include "platform/kernel/files/tempfiles.h"
#include "platform/kernel/text/textcodec.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dodkernel-XXXXXX").string();
        // mkdtemp replaces the X's in place and creates the folder with mode 0700, so the pattern
        // has to be a writable buffer.
        m_path = mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        // Entries can only be unlinked from a folder its owner may write to and search, so these
        // rights come back first in case a test took them away.
        chmod(m_path.c_str(), 0700);
        kernel::RemoveFolderTree(kernel::FromUtf8(m_path));
    }
    const std::string& Path() const { return m_path; }
    std::string Native(const std::string& name) const { return m_path + "/" + name; }
    // Without a name this is the folder itself, with no trailing slash.
    std::wstring Wide(const std::string& name = "") const {
        return kernel::FromUtf8(name.empty() ? m_path : m_path + "/" + name);
    }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Native(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(Native(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Exists(const std::string& name) const {
        struct stat info;
        // lstat examines the entry itself, so a dangling symbolic link still counts as existing.
        return lstat(Native(name).c_str(), &info) == 0;
    }

private:
    std::string m_path;
};
