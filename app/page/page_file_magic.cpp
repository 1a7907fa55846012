/*
 * Rebuilds the bytes an archive writes for the signature string, once, and compares them with the
 * start of a file.
 */
#include "app/page/page_file_magic.h"

#include "app/page/page_file.h"

#include <fstream>

namespace host {

std::string_view PageFileMagic() {
    static const std::string magic = [] {
        std::wstring_view signature = kPageFileSignature;
        // The length fits one byte; with two bytes a character, the total is 4 + 19 * 2 = 42.
        std::string bytes = {'\xFF', '\xFE', '\xFF', static_cast<char>(signature.size())};
        for (wchar_t c : signature) {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>((c >> 8) & 0xFF);
        }
        return bytes;
    }();
    return magic;
}

bool StartsWithPageFileMagic(const std::string& path) {
    const std::string_view magic = PageFileMagic();
    std::ifstream file(path, std::ios::binary);
    std::string head(magic.size(), '\0');
    // A file shorter than the magic fails the read and gives false.
    return file.read(head.data(), static_cast<std::streamsize>(head.size())) && head == magic;
}

} // namespace host
