/*
 * Runs the temp-folder queries, atomic file replacement and recursive folder removal against a
 * real file system, inside scratch folders. The fixture points the temp folder into its scratch
 * folder and changes the setting again after each test. Other tests plant links, foreign folders
 * and narrow permissions, then check modes, contents and leftovers through plain system calls.
 * Some change process-wide state, namely the umask and the file size limit, and put it back before
 * their next assertion, because a failing ASSERT leaves the test at once.
 */
#include "platform/kernel/files/tempfiles.h"
#include "scratch.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class TempFolderTest : public testing::Test {
protected:
    // TearDown runs before the fixture's members are destroyed, so the setting changes while the
    // scratch folder still exists.
    void TearDown() override { kernel::SetTempFolderForTesting(""); }
    std::wstring Query() {
        wchar_t out[520] = L"unchanged";
        DWORD length = GetTempPathW(520, out);
        // On success the length leaves out the terminator and so fits the string constructor. Zero
        // means failure and becomes an empty string, so the buffer's initial text is not mistaken
        // for an answer.
        return length ? std::wstring(out, length) : std::wstring();
    }
    ScratchFolder scratch;
};

TEST_F(TempFolderTest, CreatesAPrivateFolderEndingWithSlash) {
    // Neither "cache" nor "temp" exists yet, so both levels have to be created by the time the
    // query returns.
    kernel::SetTempFolderForTesting(scratch.Native("cache/temp"));
    EXPECT_EQ(Query(), scratch.Wide("cache/temp/"));
    struct stat info;
    ASSERT_EQ(lstat(scratch.Native("cache/temp").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, geteuid());
    wchar_t tiny[4];
    // When the buffer is too small, the result is the size needed, terminator included, hence one
    // more than the length of the path.
    EXPECT_EQ(GetTempPathW(4, tiny), scratch.Wide("cache/temp/").size() + 1);
}

TEST_F(TempFolderTest, RefusesAPlantedFolder) {
    ScratchFolder target;
    ASSERT_EQ(symlink(target.Path().c_str(), scratch.Native("link").c_str()), 0);
    mkdir(scratch.Native("open").c_str(), 0700);
    // mkdir filters its mode through the umask; chmod does not, so the folder really is writable
    // by everyone.
    chmod(scratch.Native("open").c_str(), 0777);
    mkdir(scratch.Native("foreign").c_str(), 0700);
    // Giving a folder away needs privileges. Without them the last case uses "/" instead, which an
    // ordinary user does not own either.
    bool canChown = chown(scratch.Native("foreign").c_str(), 65534, 65534) == 0;
    struct Case {
        std::string folder;
        const char* story;
    } cases[] = {
        {scratch.Native("link"), "a symbolic link planted where the folder should be"},
        {scratch.Native("open"), "a folder that others can write into"},
        {canChown ? scratch.Native("foreign") : "/", "a folder owned by another user"},
    };
    for (const Case& c : cases) {
        kernel::SetTempFolderForTesting(c.folder);
        EXPECT_EQ(Query(), L"") << c.story;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << c.story;
    }
}

TEST_F(TempFolderTest, TempFileNamesAreFreshAndCreated) {
    wchar_t first[MAX_PATH], second[MAX_PATH];
    // The number 0 asks for a unique name and for the file to be created; the second call must
    // therefore avoid the first name.
    UINT a = GetTempFileNameW(scratch.Wide().c_str(), L"thumb", 0, first);
    UINT b = GetTempFileNameW(scratch.Wide().c_str(), L"thumb", 0, second);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(std::wstring(first), std::wstring(second));
    // Only three letters of the prefix go into the name, so "thumb" gives "thu".
    EXPECT_TRUE(std::wstring(first).starts_with(scratch.Wide("thu")));
    EXPECT_TRUE(std::wstring(first).ends_with(L".tmp"));
    // Exists takes a name relative to the scratch folder, so the folder and the slash after it are
    // cut off.
    EXPECT_TRUE(scratch.Exists(kernel::ToUtf8(std::wstring(first).substr(scratch.Wide().size() + 1))));
    // A nonzero number is returned as given and written in hexadecimal: 0x1A with prefix "x" forms
    // x1A.tmp.
    EXPECT_EQ(GetTempFileNameW(scratch.Wide().c_str(), L"x", 0x1A, first), 0x1Au);
    EXPECT_EQ(std::wstring(first), scratch.Wide("x1A.tmp"));
    EXPECT_FALSE(scratch.Exists("x1A.tmp")) << "a given number only forms the name";
}

TEST(AtomicReplace, ReplacesWholeOrNotAtAll) {
    ScratchFolder scratch;
    scratch.Write("stamp.___", "old contents");
    chmod(scratch.Native("stamp.___").c_str(), 0640);
    ASSERT_TRUE(kernel::ReplaceFileAtomically(scratch.Wide("stamp.___"), "new"));
    EXPECT_EQ(scratch.Read("stamp.___"), "new");
    struct stat info;
    stat(scratch.Native("stamp.___").c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u) << "permissions of the replaced file are kept";

    // Writing past the size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write fails with an error that the code under test can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved, small;
    getrlimit(RLIMIT_FSIZE, &saved);
    small = saved;
    // Only the soft limit drops. The hard limit stays, so an unprivileged process may raise the
    // soft one again afterwards.
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    // 5000 bytes do not fit under the limit of 1024, so this replacement fails while writing its
    // data.
    bool replaced = kernel::ReplaceFileAtomically(scratch.Wide("stamp.___"), std::string(5000, 'z'));
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(scratch.Read("stamp.___"), "new");

    kernel::AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(scratch.Wide("stamp.___")));
    // The writer already holds data when it is aborted, yet the target must keep its earlier
    // contents.
    ASSERT_TRUE(writer.Write("abandoned", 9));
    writer.Abort();
    EXPECT_EQ(scratch.Read("stamp.___"), "new");
    // Root ignores permission bits, so mode 0500 would not stop it from creating a file in the
    // folder.
    if (geteuid() != 0) {
        chmod(scratch.Path().c_str(), 0500);
        EXPECT_FALSE(kernel::ReplaceFileAtomically(scratch.Wide("stamp.___"), "x"));
        chmod(scratch.Path().c_str(), 0700);
        EXPECT_EQ(scratch.Read("stamp.___"), "new");
    }
    // The one entry is stamp.___ itself. The count covers the successful, failed and aborted
    // writes above together.
    auto entries = std::distance(std::filesystem::directory_iterator(scratch.Path()), {});
    EXPECT_EQ(entries, 1) << "no temporary file is left behind";
}

// A file made afresh used to keep the temporary file's private mode 0600 whatever the user's umask.
TEST(AtomicReplace, ANewFileFollowsTheUmaskAndAReplacedOneKeepsItsMode) {
    struct Case {
        mode_t umask;
        int existing; // the replaced file's mode; -1: no file there yet
        // For a new file this is 0666 without the umask bits: 0666 with umask 027 leaves 0640.
        // Otherwise it equals the existing mode.
        mode_t expected;
    } cases[] = {
        {022, -1, 0644},   {002, -1, 0664},   {077, -1, 0600},
        {027, -1, 0640},   {022, 0600, 0600}, // the replaced file's mode wins over the umask
        {077, 0664, 0664},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        if (c.existing >= 0) {
            scratch.Write("page.png", "old");
            chmod(scratch.Native("page.png").c_str(), static_cast<mode_t>(c.existing));
        }
        const mode_t saved = umask(c.umask);
        const bool replaced = kernel::ReplaceFileAtomically(scratch.Wide("page.png"), "new");
        // The umask belongs to the whole process, so it is restored before the assertion that
        // could leave the loop.
        umask(saved);
        ASSERT_TRUE(replaced);
        struct stat info;
        ASSERT_EQ(stat(scratch.Native("page.png").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, c.expected)
            << std::oct << "umask " << c.umask << ", existing mode " << c.existing << std::dec;
    }
}

TEST(RemoveFolderTree, NeverFollowsLinks) {
    ScratchFolder outside;
    outside.Write("precious.txt", "keep");
    mkdir(outside.Native("inner").c_str(), 0700);
    outside.Write("inner/also.txt", "keep");
    ScratchFolder tree;
    mkdir(tree.Native("cache").c_str(), 0700);
    mkdir(tree.Native("cache/Thm0").c_str(), 0700);
    tree.Write("cache/Thm0/photo.bmp", "x");
    tree.Write("cache/readonly", "x");
    // Removing a file needs write permission on its folder, not on the file, so a read-only file
    // must not stop the removal.
    chmod(tree.Native("cache/readonly").c_str(), 0400);
    symlink(outside.Path().c_str(), tree.Native("cache/Thm0/linked-folder").c_str());
    symlink(outside.Native("precious.txt").c_str(), tree.Native("cache/linked-file").c_str());

    EXPECT_TRUE(kernel::RemoveFolderTree(tree.Wide("cache")));
    EXPECT_FALSE(tree.Exists("cache"));
    EXPECT_EQ(outside.Read("precious.txt"), "keep");
    EXPECT_EQ(outside.Read("inner/also.txt"), "keep");

    // The root itself being a link: the link goes, the target stays.
    symlink(outside.Path().c_str(), tree.Native("root-link").c_str());
    // With a trailing slash, path lookup goes through the link to its target folder, so this form
    // would reach the outside files if the slash were taken literally.
    EXPECT_TRUE(kernel::RemoveFolderTree(tree.Wide("root-link/")));
    EXPECT_FALSE(tree.Exists("root-link"));
    EXPECT_EQ(outside.Read("precious.txt"), "keep");
    EXPECT_FALSE(kernel::RemoveFolderTree(tree.Wide("missing")));
}

} // namespace
