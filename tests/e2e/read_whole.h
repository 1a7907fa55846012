// A file's bytes as the end-to-end tests read what a program wrote.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

// The whole file; empty when it cannot be read.
inline std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
