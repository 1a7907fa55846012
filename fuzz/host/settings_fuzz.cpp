// The host's settings file as the host reads it at start (the image budget, the last page's file
// name) and as its import dialog reads it, then written as the host writes it at close. Whatever the
// file holds, that write changes no other value the host reads; what it wrote reads back as written
// (a value is read trimmed, so the first write may trim it); and a second write gives the same bytes.
#include "app/base/image_budget.h"
#include "fuzz/scratch_profile.h"
#include "hostlib/common/lcc.h"
#include "hostlib/image/codec/codec.h"
#include "platform/windows.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The sections and keys of the host's readers.
struct Settings {
    size_t budget = 0;
    std::wstring pageFile;
    UINT importFormat = 0, importPreview = 0;
    bool operator==(const Settings&) const = default;
};

Settings ReadAsTheHostDoes(const wchar_t* path) {
    Settings s;
    host::ApplyImageBudgetSetting();
    s.budget = viz::MaxDecodeBytes();
    wchar_t name[LCC_TEXT_CHARS] = {};
    GetPrivateProfileStringW(L"Page", L"File", L"", name, LCC_TEXT_CHARS, path);
    s.pageFile = name;
    s.importFormat = GetPrivateProfileIntW(L"Import", L"Format", 1, path);
    s.importPreview = GetPrivateProfileIntW(L"Import", L"Preview", 0, path);
    return s;
}

std::string SettingsPath() {
    static const std::string path = [] {
        fuzzing::ScratchProfile::Get();
        wchar_t wide[LCC_TEXT_CHARS] = {};
        if (!LCC_GetLCINIFileName(LCC_FILE_SETTINGS_INI, wide, sizeof wide))
            __builtin_trap();
        std::wstring w(wide);
        std::filesystem::create_directories(
            std::filesystem::path(std::string(w.begin(), w.end())).parent_path());
        return std::string(w.begin(), w.end());
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string native = SettingsPath();
    const std::wstring path(native.begin(), native.end());
    fuzzing::WriteBytes(native, data, size);
    Settings first = ReadAsTheHostDoes(path.c_str());
    if (first.budget == 0)
        __builtin_trap(); // the image library always has a budget
    WritePrivateProfileStringW(L"Page", L"File", first.pageFile.c_str(), path.c_str());
    const Settings second = ReadAsTheHostDoes(path.c_str());
    first.pageFile = second.pageFile;
    if (!(second == first))
        __builtin_trap(); // writing the page's key changes no other value
    WritePrivateProfileStringW(L"Page", L"File", second.pageFile.c_str(), path.c_str());
    const std::string once = fuzzing::FileBytes(native);
    if (!(ReadAsTheHostDoes(path.c_str()) == second))
        __builtin_trap(); // what the host wrote reads back as written
    WritePrivateProfileStringW(L"Page", L"File", second.pageFile.c_str(), path.c_str());
    if (fuzzing::FileBytes(native) != once)
        __builtin_trap(); // a second write gives the same bytes
    return 0;
}
