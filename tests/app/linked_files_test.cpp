// The user's files kept behind symbolic links: a stamp file or settings file that is a link, even
// a dangling one, is written through to the link's final target, atomically in the target's own
// folder, and the link stays a link.
#include "hostlib/common/lcc.h"
#include "platform/kernel/errors/syserror.h"
#include "platform/windows.h"
#include "stamps/stampwriter.h"
#include "tests/stamps/stamps_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, the same as an
// empty file, so callers check for a size or for expected text.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LinkedFiles : public stampstest::StampFolder {
protected:
    // The tests make links at the stamp file's path before anything has been saved, so its folder
    // has to exist already. The "elsewhere" folder holds the targets, apart from the links, so a
    // file written beside the wrong one can be told.
    void SetUp() override {
        StampFolder::SetUp();
        m_env.set("XDG_CONFIG_HOME", m_root / "config");
        fs::create_directories(fs::path(StampFile()).parent_path());
        fs::create_directories(m_root / "elsewhere");
    }
    // Writes a stamp file with one text stamp to the stamp file's path, as the stamps dialog does.
    bool SaveStamps() {
        CStampFileWriter writer;
        CUAOTextStamp stamp = stampstest::TextStamp(L"Kept");
        writer.AddRecord(STAMP_TYPE_TEXT, L"Kept", stamp);
        return writer.Commit(stamps::StampFilePath(), 0) != FALSE;
    }
    // Gives the names that begin with a dot, each followed by a space, and an empty string when
    // there are none. With position 0, rfind can match only at the start, so "stamps.bin" is not
    // listed.
    static std::string Leftovers(const fs::path& folder) {
        std::string names;
        for (const fs::directory_entry& e : fs::directory_iterator(folder))
            if (e.path().filename().string().rfind(".", 0) == 0)
                names += e.path().filename().string() + " ";
        return names;
    }
};

TEST_F(LinkedFiles, TheStampFileIsWrittenThroughItsLinkWhereverItPoints) {
    struct Case {
        const char* what;
        std::string linkText; // what the link says
        std::string target;   // where the file must land
        bool targetExistsFirst;
    } cases[] = {
        {"absolute link", m_root / "elsewhere/stamps.bin", m_root / "elsewhere/stamps.bin", true},
        {"dangling link", m_root / "elsewhere/new.bin", m_root / "elsewhere/new.bin", false},
        {"relative link", "../../elsewhere/rel.bin", m_root / "elsewhere/rel.bin", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing a symbolic link takes away the link and not its target, hence the separate
        // removal of the target. A path that does not exist is no error, which the first round
        // relies on.
        fs::remove(StampFile());
        fs::remove(c.target);
        if (c.targetExistsFirst)
            lcctest::WriteFile(c.target, "old");
        // A relative link text counts from the folder that holds the link, so
        // "../../elsewhere/rel.bin" reaches the target because the stamp file's folder lies two
        // levels below m_root.
        fs::create_symlink(c.linkText, StampFile());
        ASSERT_TRUE(SaveStamps());
        EXPECT_TRUE(fs::is_symlink(StampFile()));
        // The text is compared as well, since a link made anew with an absolute path would still
        // pass as a link.
        EXPECT_EQ(fs::read_symlink(StampFile()).string(), c.linkText);
        const std::string written = Contents(c.target);
        // The size also rules out the three bytes of "old" from before the save.
        EXPECT_GT(written.size(), 78u);
        EXPECT_EQ(written, ReadStampFile()); // read through the link
        EXPECT_EQ(Leftovers(m_root / "elsewhere"), "");
        EXPECT_EQ(Leftovers(fs::path(StampFile()).parent_path()), "");
    }
}

TEST_F(LinkedFiles, AChainOfLinksEndsAtItsLastTargetAndALoopWritesNothing) {
    // Nothing is created at this path beforehand, so the chain runs from the stamp file over
    // "middle" to a missing file, which the save has to make.
    const std::string last = m_root / "elsewhere/last.bin";
    fs::create_symlink(last, m_root / "elsewhere/middle");
    fs::create_symlink(m_root / "elsewhere/middle", StampFile());
    ASSERT_TRUE(SaveStamps());
    EXPECT_TRUE(fs::is_symlink(m_root / "elsewhere/middle"));
    EXPECT_EQ(Contents(last), ReadStampFile());

    fs::remove(StampFile());
    fs::create_symlink(m_root / "elsewhere/loop", StampFile());
    // The two links name each other, so following them never reaches a file. The save must report
    // failure and leave the link in place, not put a regular file there.
    fs::create_symlink(StampFile(), m_root / "elsewhere/loop");
    EXPECT_FALSE(SaveStamps());
    EXPECT_TRUE(fs::is_symlink(StampFile()));
    EXPECT_EQ(Leftovers(fs::path(StampFile()).parent_path()), "");
}

TEST_F(LinkedFiles, TheSettingsFileKeepsItsLinkAndItsOtherKeys) {
    wchar_t settings[LCC_TEXT_CHARS] = {};
    ASSERT_TRUE(LCC_GetLCINIFileName(LCC_FILE_SETTINGS_INI, settings, sizeof settings));
    // The profile calls take the path as LCC_GetLCINIFileName gives it, while std::filesystem
    // needs the native form; both name the same file.
    const fs::path path = kernel::NativePath(settings);
    const std::string target = m_root / "elsewhere/settings.ini";
    // Format=3 is there before the first write, so finding it next to Preview=1 shows that the old
    // content was read through the link and merged, not replaced.
    lcctest::WriteFile(target, "[Import]\nFormat=3\n");
    fs::create_symlink(target, path);
    ASSERT_TRUE(WritePrivateProfileStringW(L"Import", L"Preview", L"1", settings));
    EXPECT_TRUE(fs::is_symlink(path));
    const std::string written = Contents(target);
    EXPECT_NE(written.find("Format=3"), std::string::npos) << written;
    EXPECT_NE(written.find("Preview=1"), std::string::npos) << written;

    // A dangling settings link gets its target made.
    fs::remove(target);
    ASSERT_TRUE(WritePrivateProfileStringW(L"Import", L"Format", L"5", settings));
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_NE(Contents(target).find("Format=5"), std::string::npos);
}

} // namespace
