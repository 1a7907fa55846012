/*
 * Runs Win32-style file calls against real files in a scratch folder and checks both their results
 * and the last error. Most tests prepare files with POSIX calls or the scratch helper, act through
 * the wide-character API, and often read the outcome back by the other route, so a mistake made
 * the same way in reading and writing still shows. The last error is state that a later call may
 * overwrite, so it is read right after the call it belongs to. Steps within a test build on the
 * files and file positions left by earlier ones, so their order matters.
 */
#include "platform/kernel/files/fileapi.h"
#include "scratch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// googletest constructs a new fixture for each test, so files left by one test are not carried
// into the next through this member.
class FilesTest : public testing::Test {
protected:
    ScratchFolder scratch;
    std::wstring W(const std::string& name) { return scratch.Wide(name); }
};

TEST_F(FilesTest, CreateFileDispositionsAndErrors) {
    scratch.Write("existing", "old");
    scratch.Write("ro", "x");
    chmod(scratch.Native("ro").c_str(), 0444);
    mkdir(scratch.Native("folder").c_str(), 0700);
    // The rows run in order on one folder: "existing" has to keep its contents through all of
    // them, and "fresh1" must still be missing when its OPEN_ALWAYS row expects ERROR_SUCCESS
    // rather than ERROR_ALREADY_EXISTS.
    struct Case {
        const char* name;
        DWORD access;
        DWORD disposition;
        bool opens;
        DWORD error;
    } cases[] = {
        {"existing", GENERIC_READ, OPEN_EXISTING, true, ERROR_SUCCESS},
        {"missing", GENERIC_READ, OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND},
        {"nofolder/x", GENERIC_READ, OPEN_EXISTING, false, ERROR_PATH_NOT_FOUND},
        {"existing", GENERIC_WRITE, CREATE_NEW, false, ERROR_FILE_EXISTS},
        {"existing", GENERIC_WRITE, OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS},
        {"fresh1", GENERIC_WRITE, OPEN_ALWAYS, true, ERROR_SUCCESS},
        {"fresh2", GENERIC_WRITE, CREATE_ALWAYS, true, ERROR_SUCCESS},
        {"folder", GENERIC_READ, OPEN_EXISTING, false, ERROR_ACCESS_DENIED},
        {"existing", GENERIC_READ, TRUNCATE_EXISTING, false, ERROR_INVALID_PARAMETER},
        {"existing", GENERIC_READ, 0, false, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        // The odd starting value makes the successful rows meaningful: if CreateFileW left the
        // last error alone, 12345 would be compared with ERROR_SUCCESS and the row would fail.
        SetLastError(12345);
        HANDLE h = CreateFileW(W(c.name).c_str(), c.access, 0, nullptr, c.disposition, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
        EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens) << c.name << " disposition " << c.disposition;
        EXPECT_EQ(GetLastError(), c.error) << c.name << " disposition " << c.disposition;
        // Closing waits until the last error has been checked, since CloseHandle may set its own.
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
    EXPECT_EQ(scratch.Read("existing"), "old") << "OPEN_ALWAYS keeps the contents";
    // The superuser is not held back by mode 0444, so the refusal can be observed only under an
    // ordinary user.
    if (geteuid() != 0) {
        HANDLE h = CreateFileW(W("ro").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_EQ(h, INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
}

TEST_F(FilesTest, ReadWriteSeekAndSize) {
    HANDLE h =
        CreateFileW(W("data").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD done = 0;
    ASSERT_TRUE(WriteFile(h, "0123456789", 10, &done, nullptr));
    EXPECT_EQ(done, 10u);
    // Starting from 99 shows that the call really stores a zero high half for a small file.
    DWORD high = 99;
    EXPECT_EQ(GetFileSize(h, &high), 10u);
    EXPECT_EQ(high, 0u);
    // Ten bytes minus 3 gives position 7, so the 16-byte read below returns just the three bytes
    // "789" and leaves the position at the end.
    EXPECT_EQ(SetFilePointer(h, -3, nullptr, FILE_END), 7u);
    char buffer[16] = {};
    ASSERT_TRUE(ReadFile(h, buffer, 16, &done, nullptr));
    EXPECT_EQ(std::string(buffer, done), "789");
    ASSERT_TRUE(ReadFile(h, buffer, 16, &done, nullptr)) << "reading at the end succeeds with 0 bytes";
    EXPECT_EQ(done, 0u);
    // From position 10, going back 20 would land at -10, which has to be refused.
    EXPECT_EQ(SetFilePointer(h, -20, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    // High half 1 with low half 0 asks for offset 4294967296. The return value carries only the
    // low half, hence 0, and the high half comes back through highPart.
    LONG highPart = 1;
    EXPECT_EQ(SetFilePointer(h, 0, &highPart, FILE_BEGIN), 0u) << "a high part makes the distance 64-bit";
    EXPECT_EQ(highPart, 1);
    // SetEndOfFile cuts at the current position, so the pointer must first come back from 4 GiB to
    // 4; otherwise the file would be extended instead of shortened.
    EXPECT_EQ(SetFilePointer(h, 4, nullptr, FILE_BEGIN), 4u);
    ASSERT_TRUE(SetEndOfFile(h));
    EXPECT_EQ(GetFileSize(h, nullptr), 4u);
    EXPECT_TRUE(FlushFileBuffers(h));
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_FALSE(CloseHandle(h)) << "a closed handle is refused";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(ReadFile(h, buffer, 1, &done, nullptr));
    EXPECT_EQ(scratch.Read("data"), "0123");
}

TEST_F(FilesTest, AttributesDeleteMoveCopy) {
    scratch.Write("a", "A");
    scratch.Write("b", "B");
    mkdir(scratch.Native("dir").c_str(), 0700);
    EXPECT_EQ(GetFileAttributesW(W("a").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesW(W("dir").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(GetFileAttributesW(W("none").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    ASSERT_TRUE(SetFileAttributesW(W("a").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributesW(W("a").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    // POSIX unlink goes by the folder's permissions, not the file's, so this refusal depends on
    // DeleteFileW looking at the read-only state itself.
    EXPECT_FALSE(DeleteFileW(W("a").c_str())) << "a read-only file is refused";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    ASSERT_TRUE(SetFileAttributesW(W("a").c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFileW(W("a").c_str()));
    // The folder has to survive this attempt, because the directory steps at the end create
    // "dir/sub" inside it.
    EXPECT_FALSE(DeleteFileW(W("dir").c_str()));

    // TRUE means fail if the target exists: the first copy creates "c", and the second finds it
    // there.
    EXPECT_TRUE(CopyFileW(W("b").c_str(), W("c").c_str(), TRUE));
    EXPECT_FALSE(CopyFileW(W("b").c_str(), W("c").c_str(), TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    // "c" holds "B" at this point, so reading "D" from it later proves that the replacing move
    // took effect.
    scratch.Write("d", "D");
    EXPECT_FALSE(MoveFileW(W("d").c_str(), W("c").c_str())) << "MoveFile never replaces";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_TRUE(MoveFileExW(W("d").c_str(), W("c").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(scratch.Read("c"), "D");
    EXPECT_FALSE(scratch.Exists("d"));

    EXPECT_TRUE(CreateDirectoryW(W("dir/sub").c_str(), nullptr));
    EXPECT_FALSE(CreateDirectoryW(W("dir/sub").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // Just the last path component is created; with "x" missing, the error names the path, not the
    // file.
    EXPECT_FALSE(CreateDirectoryW(W("x/y").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(RemoveDirectoryW(W("dir").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
}

// Collects the names matching a pattern, or an empty set if the search can't start. A set is used
// because directory order is not fixed; it would also merge a name reported twice.
std::set<std::wstring> Find(const std::wstring& pattern) {
    std::set<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW(pattern.c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileW has already filled in the first entry, so it is stored before asking for the
    // next.
    do
        names.insert(data.cFileName);
    while (FindNextFileW(h, &data));
    // FindNextFileW returns false both at the end and on a failure; only the last error tells them
    // apart, and it must be read before FindClose.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(h));
    return names;
}

TEST_F(FilesTest, FindWildcards) {
    for (const char* name : {"photo.jpg", "Photo.BMP", "noext", "a.b.c", "x1.txt", "x22.txt"})
        scratch.Write(name, "");
    using Names = std::set<std::wstring>;
    // In the patterns, "?" stands for one character, so "x?.txt" takes x1.txt but not x22.txt,
    // while "x*.txt" takes both.
    struct Case {
        const wchar_t* pattern;
        Names expected;
    } cases[] = {
        {L"*.*", {L".", L"..", L"photo.jpg", L"Photo.BMP", L"noext", L"a.b.c", L"x1.txt", L"x22.txt"}},
        {L"*.bmp", {L"Photo.BMP"}}, // case-insensitive
        {L"PHOTO.*", {L"photo.jpg", L"Photo.BMP"}},
        {L"x?.txt", {L"x1.txt"}},
        {L"x*.txt", {L"x1.txt", L"x22.txt"}},
        {L"noext.*", {L"noext"}}, // ".*" also matches a name without extension
        {L"*.c", {L"a.b.c"}},
        {L"photo.jpg", {L"photo.jpg"}},
        {L"PHOTO.JPG", {}}, // a plain name must exist as spelled
        {L"*.png", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find(W("") + L"/" + c.pattern), c.expected)
            << testing::PrintToString(std::wstring(c.pattern));
    // Find drops the reason for an empty result, so the two failures are checked directly: no
    // match in an existing folder, and a folder that is missing.
    WIN32_FIND_DATAW data;
    EXPECT_EQ(FindFirstFileW(W("*.png").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(FindFirstFileW(W("nofolder/*.*").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(FilesTest, FindReportsLinksAsLinksAndSizes) {
    ScratchFolder outside;
    outside.Write("precious", "keep");
    scratch.Write("sized", std::string(1234, 'x'));
    ASSERT_EQ(symlink(outside.Path().c_str(), scratch.Native("link").c_str()), 0);
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW(W("link").c_str(), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u)
        << "a walk must not enter a linked folder";
    EXPECT_NE(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
    FindClose(h);
    // Deleting the link must remove the link alone; the file behind it is read next to prove that.
    EXPECT_TRUE(DeleteFileW(W("link").c_str()));
    EXPECT_EQ(outside.Read("precious"), "keep");
    h = FindFirstFileW(W("sized").c_str(), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.nFileSizeLow, 1234u);
    // The refused call must also leave the search open, or the FindClose after it would fail.
    EXPECT_FALSE(CloseHandle(h)) << "a search is closed by FindClose only";
    EXPECT_TRUE(FindClose(h));
}

TEST_F(FilesTest, FileInformationTellsTheSameFileFromAnotherAndAChangedOne) {
    // Both files have the same contents and size, so only their identity can tell them apart.
    scratch.Write("photo", "first");
    scratch.Write("other", "first");
    // Opens a new handle on every call, so equal answers come from the file and not from a shared
    // handle. The result starts zeroed, which keeps the later memcmp from comparing indeterminate
    // bytes.
    auto info = [&](const char* name) {
        BY_HANDLE_FILE_INFORMATION out{};
        HANDLE h =
            CreateFileW(W(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(h, INVALID_HANDLE_VALUE) << name;
        EXPECT_TRUE(GetFileInformationByHandle(h, &out)) << name;
        CloseHandle(h);
        return out;
    };
    const BY_HANDLE_FILE_INFORMATION photo = info("photo"), again = info("photo"), other = info("other");
    struct stat st;
    ASSERT_EQ(stat(scratch.Native("photo").c_str(), &st), 0);
    // The inode number can be wider than a DWORD, so just its low 32 bits are compared.
    EXPECT_EQ(photo.nFileIndexLow, static_cast<DWORD>(st.st_ino));
    EXPECT_EQ(photo.dwVolumeSerialNumber, static_cast<DWORD>(st.st_dev));
    EXPECT_EQ(photo.nFileSizeLow, 5u);
    EXPECT_EQ(photo.nNumberOfLinks, 1u);
    EXPECT_EQ(std::memcmp(&photo, &again, sizeof photo), 0) << "the same file unchanged answers the same";
    EXPECT_NE(photo.nFileIndexLow, other.nFileIndexLow);
    usleep(20000); // the change time follows a coarse clock
    // chmod alters neither contents nor size nor modification time, which leaves the change time
    // to reveal it.
    ASSERT_EQ(chmod(scratch.Native("photo").c_str(), 0600), 0);
    const BY_HANDLE_FILE_INFORMATION changed = info("photo");
    // The time is split into two 32-bit halves and either may differ, so they are compared as a
    // pair.
    EXPECT_NE(std::make_pair(changed.ftCreationTime.dwLowDateTime, changed.ftCreationTime.dwHighDateTime),
              std::make_pair(photo.ftCreationTime.dwLowDateTime, photo.ftCreationTime.dwHighDateTime))
        << "any change moves the change time, reported as the creation time";
    EXPECT_FALSE(GetFileInformationByHandle(INVALID_HANDLE_VALUE, nullptr));
}

} // namespace
