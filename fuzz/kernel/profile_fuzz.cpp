// Feeds arbitrary bytes to the profile-file reader: parsing, every query, a write and a round trip.
#include "platform/kernel/profile/profile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    kernel::ProfileDocument document = kernel::ProfileDocument::Parse(bytes);
    for (const std::wstring& section : document.SectionNames()) {
        for (const std::wstring& key : document.Keys(section).value_or(std::vector<std::wstring>{}))
            document.Value(section, key);
        document.Entries(section);
    }
    document.Set(L"Import", L"Format", L"1");
    document.RemoveKey(L"Import", L"Preview");
    std::string written = document.Serialize();
    kernel::ProfileDocument reread = kernel::ProfileDocument::Parse(written);
    if (reread.Value(L"Import", L"Format") != std::optional<std::wstring>(L"1"))
        __builtin_trap(); // a value just written must read back
    return 0;
}
