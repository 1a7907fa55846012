// The per-user data folder, the settings file and the file test, with the XDG variables and the
// home folder pointed into a private temporary folder.
#include "hostlib/common/lcc.h"
#include "platform/kernel/text/textcodec.h"
#include "tests/common/scratch.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checks where the library puts its data folder and settings file, which errors it reports when it
// cannot, and which paths count as existing files. SetUp redirects the home and XDG variables into
// a fresh temporary folder, so nothing lands in the real user's folders. The tests then call the
// library through DataPath and SettingsPath, or directly when a failure is expected, and inspect
// the disk afterwards. Environment, working folder and application name belong to the whole
// process, so whatever a test changes there has to be put back.
class Folders : public ::testing::Test {
protected:
    void SetUp() override {
        // TempFolder leaves its path empty when it cannot create the folder. Going on would turn
        // the paths below into relative ones in the working folder.
        ASSERT_FALSE(m_root.path().empty());
        m_env.set("HOME", m_root / "home");
        m_env.set("XDG_DATA_HOME", m_root / "data");
        m_env.set("XDG_CONFIG_HOME", m_root / "config");
        // The home folder alone is made here; data and config stay missing so that the library has
        // to create them.
        fs::create_directory(m_root / "home");
    }
    // The application name outlives the fixture, and one test changes it to "Other", which would
    // shift the paths expected by later tests.
    void TearDown() override { lcc::SetApplicationName(L"DODezOzi"); }

    static std::wstring Wide(const std::string& path) { return kernel::FromUtf8(path); }
    static std::wstring DataPath() {
        // The old text makes a call that succeeds without writing show up as a wrong path.
        wchar_t buffer[LCC_TEXT_CHARS] = L"stale";
        EXPECT_TRUE(LCC_GetLCFilePath(LCC_PATH_USERDATA, buffer));
        return buffer;
    }
    static std::wstring SettingsPath() {
        wchar_t buffer[LCC_TEXT_CHARS] = L"stale";
        EXPECT_TRUE(LCC_GetLCINIFileName(LCC_FILE_SETTINGS_INI, buffer, 1040));
        return buffer;
    }
    static unsigned Mode(const std::string& path) {
        struct stat st;
        // A failed stat gives 0, which cannot match the expected 0700. The mask keeps the set-id
        // and sticky bits, so an unexpected one fails the comparison too.
        return stat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
    }

    // Declared before m_env and so destroyed after it: the variables are restored before the
    // folder they point into is removed.
    lcctest::TempFolder m_root;
    lcctest::ScopedEnvironment m_env;
};

TEST_F(Folders, DataFolderIsCreatedPrivateWithoutTrailingSeparator) {
    // The doubled separator must not reach the returned path, and neither "data" nor the folder
    // below it exists yet.
    m_env.set("XDG_DATA_HOME", m_root / "data//");
    EXPECT_EQ(DataPath(), Wide(m_root / "data/DODezOzi"));
    EXPECT_TRUE(fs::is_directory(m_root / "data/DODezOzi"));
    EXPECT_EQ(Mode(m_root / "data/DODezOzi"), 0700u);
    EXPECT_EQ(Mode(m_root / "data"), 0700u) << "missing parents are private too";
}

TEST_F(Folders, WithoutAnAbsoluteXdgVariableTheHomeFolderIsUsed) {
    fs::path previous = fs::current_path();
    // A base wrongly taken as relative would now appear under home, where the check after the loop
    // looks for it.
    fs::current_path(m_root / "home");
    struct Case {
        std::optional<std::string> xdgData, xdgConfig;
    } cases[] = {{std::nullopt, std::nullopt}, {"relative/data", "relative/config"}, {"", ""}};
    // The first round creates the folders and the next two find them in place, so an existing
    // folder must count as success.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdgData.value_or("(unset)"));
        c.xdgData ? m_env.set("XDG_DATA_HOME", *c.xdgData) : m_env.clear("XDG_DATA_HOME");
        c.xdgConfig ? m_env.set("XDG_CONFIG_HOME", *c.xdgConfig) : m_env.clear("XDG_CONFIG_HOME");
        EXPECT_EQ(DataPath(), Wide(m_root / "home/.local/share/DODezOzi"));
        EXPECT_EQ(SettingsPath(), Wide(m_root / "home/.config/DODezOzi/DODezOzi.ini"));
    }
    EXPECT_FALSE(fs::exists(m_root / "home/relative")) << "a relative base is not made in the working folder";
    // The working folder must be left before the fixture removes it, and later tests rely on the
    // old one.
    fs::current_path(previous);
}

TEST_F(Folders, SettingsFileLivesInItsOwnCreatedFolder) {
    EXPECT_EQ(SettingsPath(), Wide(m_root / "config/DODezOzi/DODezOzi.ini"));
    EXPECT_EQ(Mode(m_root / "config/DODezOzi"), 0700u);
    EXPECT_FALSE(fs::exists(m_root / "config/DODezOzi/DODezOzi.ini")) << "only the folder is made";
}

TEST_F(Folders, ApplicationNameNamesBothFolders) {
    ASSERT_TRUE(lcc::SetApplicationName(L"Other"));
    EXPECT_EQ(DataPath(), Wide(m_root / "data/Other"));
    EXPECT_EQ(SettingsPath(), Wide(m_root / "config/Other/Other.ini"));
    // These names would add a path level, step out of the base folder or name no folder at all. A
    // refusal must keep the name set before, as the last check confirms.
    for (const wchar_t* refused : {L"", L".", L"..", L"a/b", L"a\\b"})
        EXPECT_FALSE(lcc::SetApplicationName(refused)) << refused;
    EXPECT_EQ(lcc::ApplicationName(), L"Other");
}

TEST_F(Folders, FailuresLeaveAnEmptyBufferAndSayWhy) {
    wchar_t buffer[LCC_TEXT_CHARS];
    fs::create_directories(m_root / "blocked");
    // The file occupies the very name the application folder needs, giving ERROR_DIRECTORY. The
    // one below stands higher up the path, giving ERROR_PATH_NOT_FOUND.
    lcctest::WriteFile(m_root / "blocked/DODezOzi", "not a folder");
    lcctest::WriteFile(m_root / "file", "a file where a folder should be");
    struct Case {
        const char* what;
        const char* dataHome; // XDG_DATA_HOME under the scratch root, or the default
        std::function<BOOL()> call;
        // What the buffer must hold afterwards. With 40 bytes there is room for 10 wide
        // characters, so the too long path becomes an empty text. With 3 bytes not even a 4-byte
        // terminator fits, so the buffer must stay untouched.
        const wchar_t* left;
        DWORD error;
    } cases[] = {
        {"unknown data code", "data", [&] { return LCC_GetLCFilePath(2, buffer); }, L"",
         ERROR_INVALID_PARAMETER},
        {"unknown settings code", "data", [&] { return LCC_GetLCINIFileName(1, buffer, 1040); }, L"",
         ERROR_INVALID_PARAMETER},
        {"path longer than the bytes given", "data", [&] { return LCC_GetLCINIFileName(3, buffer, 40); }, L"",
         ERROR_INSUFFICIENT_BUFFER},
        {"no room for a terminator", "data", [&] { return LCC_GetLCINIFileName(3, buffer, 3); }, L"stale",
         ERROR_INVALID_PARAMETER},
        {"a file where the data folder should be", "blocked",
         [&] { return LCC_GetLCFilePath(LCC_PATH_USERDATA, buffer); }, L"", ERROR_DIRECTORY},
        {"a file where a folder above it should be", "file/data",
         [&] { return LCC_GetLCFilePath(LCC_PATH_USERDATA, buffer); }, L"", ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        m_env.set("XDG_DATA_HOME", m_root / c.dataHome);
        wcscpy(buffer, L"stale");
        // Several cases expect the same code, so one left over from the previous round could pass
        // for a fresh one.
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_STREQ(buffer, c.left) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
}

TEST_F(Folders, SettingsPathIsBoundedByTheBytesPassed) {
    // 1040 bytes are 260 wide characters here: a path of 259 fits, one of 260 does not, and nothing
    // is written past the 260th character either way.
    std::string base = m_root / "";
    std::string suffix = "/DODezOzi/DODezOzi.ini";
    for (size_t total : {size_t(259), size_t(260)}) {
        // Pads the folder name so the full path has exactly the wanted length: with a base of 25
        // characters and the 22 of the suffix, 259 needs 212 times 'c'. The base may be at most
        // 237 characters long, since the subtraction is unsigned.
        std::string config = base + std::string(total - base.size() - suffix.size(), 'c');
        m_env.set("XDG_CONFIG_HOME", config);
        // Twice the permitted length, so an overrun lands on a '#' inside the vector instead of in
        // foreign memory.
        std::vector<wchar_t> buffer(520, L'#');
        BOOL ok = LCC_GetLCINIFileName(LCC_FILE_SETTINGS_INI, buffer.data(), 1040);
        EXPECT_EQ(ok, total < 260 ? TRUE : FALSE) << total;
        EXPECT_EQ(std::wstring(buffer.data()).size(), ok ? total : 0u);
        EXPECT_EQ(buffer[260], L'#');
    }
}

TEST_F(Folders, IsFileExistAcceptsRegularFilesOnly) {
    lcctest::WriteFile(m_root / "file.bmp", "BM");
    // The bytes are UTF-8 for the name that the table spells in wide characters, so the lookup has
    // to convert the path correctly to find it.
    lcctest::WriteFile(m_root / "\xC3\xA9t\xC3\xA9.png", "x");
    fs::create_directory(m_root / "folder");
    fs::create_symlink(m_root / "file.bmp", m_root / "link-to-file");
    fs::create_symlink(m_root / "gone", m_root / "dangling");
    fs::create_symlink(m_root / "folder", m_root / "link-to-folder");
    // Links are judged by their target: one to a file counts, one to a folder or to nothing does
    // not.
    struct Case {
        std::wstring path;
        BOOL expected;
    } cases[] = {
        {Wide(m_root / "file.bmp"), TRUE},        {Wide(m_root / "") + L"\u00e9t\u00e9.png", TRUE},
        {Wide(m_root / "link-to-file"), TRUE},    {Wide(m_root / "folder"), FALSE},
        {Wide(m_root / "link-to-folder"), FALSE}, {Wide(m_root / "dangling"), FALSE},
        {Wide(m_root / "missing.bmp"), FALSE},    {L"", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LCC_IsFileExist(c.path.c_str(), 0), c.expected) << kernel::ToUtf8(c.path);
    EXPECT_FALSE(LCC_IsFileExist(nullptr, 0));
}

} // namespace
