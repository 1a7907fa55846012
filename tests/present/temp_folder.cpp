/*
 * Gives a test a uniquely named folder that is deleted along with the object, and small helpers to
 * write and find files.
 */
#include "tests/present/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdlib.h>

TempFolder::TempFolder() {
    // mkdtemp replaces the X's in place, so it needs this writable string. On failure m_path stays
    // empty and the destructor removes nothing.
    std::string pattern = testing::TempDir() + "dodpresent-XXXXXX";
    if (mkdtemp(pattern.data()))
        m_path = pattern;
    else
        ADD_FAILURE() << "cannot create a folder from " << pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ignored);
}

bool FileExists(const std::string& path) {
    return std::filesystem::exists(path);
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}
