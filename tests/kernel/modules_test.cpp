/*
 * Loads small test modules by their Windows names and follows them from entry point to unloading,
 * with resource and export lookups in between. The modules' entry point calls are observed through
 * a log file whose path is passed in an environment variable. Loads are counted, so a module
 * leaves only after as many FreeLibrary calls as successful LoadLibraryW calls. The last test does
 * the same kind of lookups on the running executable.
 */
#include "platform/kernel/modules/modules.h"
#include "scratch.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <unistd.h>

namespace {

// Each test gets its own scratch folder and so starts with no log; Log() returns an empty string
// until something is written.
class ModulesTest : public testing::Test {
protected:
    // Overwriting is requested because the variable still holds the path of the previous test's
    // folder, which has been removed.
    void SetUp() override { setenv("DOD_TEST_MODULE_LOG", scratch.Native("log").c_str(), 1); }
    std::string Log() { return scratch.Read("log"); }
    ScratchFolder scratch;
};

TEST_F(ModulesTest, LoadCallsEntryPointAndRegistersResources) {
    HMODULE module = LoadLibraryW(L"DodKernelTestModule.dll");
    ASSERT_NE(module, nullptr) << "error " << GetLastError();
    EXPECT_EQ(Log(), "attach;");

    HRSRC bitmap = FindResourceW(module, MAKEINTRESOURCEW(2014), RT_BITMAP);
    ASSERT_NE(bitmap, nullptr);
    // "BM-test-bitmap" is 14 bytes without a terminator, which is why the string below is built
    // with an explicit length.
    EXPECT_EQ(SizeofResource(module, bitmap), 14u);
    auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, bitmap)));
    EXPECT_EQ(std::string(bytes, 14), "BM-test-bitmap");
    EXPECT_NE(FindResourceW(module, L"#2014", RT_BITMAP), nullptr) << "\"#2014\" names number 2014";
    EXPECT_NE(FindResourceW(module, L"WHEEL", L"colorwheel"), nullptr) << "names compare without case";
    // The two failures differ: type RT_BITMAP exists but lacks number 2015, while the module has
    // no RT_ICON resources at all.
    EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCEW(2015), RT_BITMAP), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCEW(2014), RT_ICON), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(2014), RT_BITMAP), nullptr) << "NULL is the executable";

    FARPROC answer = GetProcAddress(module, "DodTestModuleAnswer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetProcAddress(module, "NoSuchExport"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));

    // This was the only reference, so the entry point sees its detach call and the module is
    // forgotten. After this, module and bitmap are stale values.
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(Log(), "attach;detach;");
    EXPECT_EQ(GetModuleHandleW(L"DodKernelTestModule.dll"), nullptr);
    EXPECT_EQ(LoadResource(module, bitmap), nullptr) << "resources leave with their module";
}

TEST_F(ModulesTest, FoundByNameWhileLoadedAndCounted) {
    HMODULE module = LoadLibraryW(L"DodKernelTestModule.dll");
    ASSERT_NE(module, nullptr);
    for (const wchar_t* name : {L"DodKernelTestModule.dll", L"dodkerneltestmodule.DLL",
                                L"DodKernelTestModule", L"libDodKernelTestModule.so"})
        EXPECT_EQ(GetModuleHandleW(name), module) << testing::PrintToString(std::wstring(name));
    // This takes a second reference, so two FreeLibrary calls are needed below and a third one
    // must fail.
    EXPECT_EQ(LoadLibraryW(L"libDodKernelTestModule.so"), module) << "a second load shares the module";
    EXPECT_EQ(Log(), "attach;") << "and does not run the entry point again";
    wchar_t path[1024];
    DWORD length = GetModuleFileNameW(module, path, 1024);
    // The returned length leaves out the terminator.
    EXPECT_EQ(std::wstring(path, length), kernel::ExecutableFolder() + L"libDodKernelTestModule.so");
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(GetModuleHandleW(L"DodKernelTestModule.dll"), module) << "one reference remains";
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(Log(), "attach;detach;");
    EXPECT_FALSE(FreeLibrary(module));
}

TEST_F(ModulesTest, RefusedAttachFailsTheLoad) {
    EXPECT_EQ(LoadLibraryW(L"DodKernelRefusingModule.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
    // A refused attach is still followed by a detach call, and the module must not stay findable
    // by name.
    EXPECT_EQ(Log(), "attach;detach;");
    EXPECT_EQ(GetModuleHandleW(L"DodKernelRefusingModule.dll"), nullptr);
    // A file that cannot be found reports a different error from a module that refuses to start.
    EXPECT_EQ(LoadLibraryW(L"NoSuchModule.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST(ExecutableModule, OwnHandleFileNameAndResources) {
    HMODULE self = GetModuleHandleW(nullptr);
    ASSERT_NE(self, nullptr);
    char exe[PATH_MAX];
    // readlink does not terminate the buffer, so n is the only record of the length.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe);
    ASSERT_GT(n, 0);
    std::wstring expected = kernel::FromUtf8(std::string(exe, static_cast<size_t>(n)));
    wchar_t path[1024];
    EXPECT_EQ(GetModuleFileNameW(nullptr, path, 1024), expected.size());
    EXPECT_EQ(std::wstring(path), expected);
    wchar_t small[5];
    // Five elements take four characters and a terminator. The return value is then the buffer
    // size, not the length of the full name.
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u) << "a short buffer gets a cut, terminated name";
    EXPECT_EQ(std::wstring(small), expected.substr(0, 4));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    static const char dialog[] = "template";
    // The size 8 covers "template" without its terminator. Both arrays are static, so they outlive
    // the registration.
    static const DodResourceEntry entries[] = {{RT_DIALOG, MAKEINTRESOURCEW(1004), dialog, 8}};
    kernel::AddModuleResources(self, entries, 1);
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1004), RT_DIALOG);
    ASSERT_NE(found, nullptr);
    // The address itself is compared: a registered resource is handed out in place, not as a copy.
    EXPECT_EQ(LockResource(LoadResource(nullptr, found)), static_cast<const void*>(dialog));
    // The executable's handle is shared by the whole process, so the entry must be taken out again
    // before other tests run.
    kernel::RemoveModuleResources(self);
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(1004), RT_DIALOG), nullptr);
}

} // namespace
