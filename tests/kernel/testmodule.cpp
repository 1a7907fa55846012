// A small module for the loader tests. It appends each entry-point call to the file named by
// DOD_TEST_MODULE_LOG and, when built with DOD_REFUSE_ATTACH, refuses to attach.
#include "platform/kernel/modules/modules.h"

#include <cstdio>
#include <cstdlib>

namespace {

const char kBitmap[] = "BM-test-bitmap";
const char kWheel[] = "wheel-bytes";

const DodResourceEntry kEntries[] = {
    {RT_BITMAP, MAKEINTRESOURCEW(2014), kBitmap, sizeof kBitmap - 1},
    {L"COLORWHEEL", L"Wheel", kWheel, sizeof kWheel - 1},
};

void Log(const char* text) {
    const char* path = std::getenv("DOD_TEST_MODULE_LOG");
    if (FILE* file = path ? std::fopen(path, "a") : nullptr) {
        std::fputs(text, file);
        std::fclose(file);
    }
}

} // namespace

extern "C" {

// A const object has internal linkage unless declared extern.
extern const DodResourceTable DodModuleResources = {kEntries, 2};

BOOL DllMain(HINSTANCE, DWORD reason, LPVOID) {
    Log(reason == DLL_PROCESS_ATTACH ? "attach;" : reason == DLL_PROCESS_DETACH ? "detach;" : "other;");
#ifdef DOD_REFUSE_ATTACH
    return reason == DLL_PROCESS_ATTACH ? FALSE : TRUE;
#else
    return TRUE;
#endif
}

INT_PTR DodTestModuleAnswer() {
    return 42;
}
}
