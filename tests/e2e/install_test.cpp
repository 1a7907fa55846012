// The host installed as a desktop program: a prefix made by `cmake --install`, copied elsewhere and
// run from there, its desktop entry, icons and page file type as the desktop's own tools read them,
// and the Debian package made by cpack as lintian judges it.
#include "app/page/page_file.h"
#include "platform/present/png_io.h"
#include "tests/common/scratch.h"
#include "tests/e2e/subprocess.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// In milliseconds, for each single tool; cmake and cpack get the same limit as the quick ones.
constexpr int kToolMs = 120000;
constexpr int kTourMs = 90000;

// A file that cannot be opened gives an empty string, so the searches made in the result fail and
// the test with them.
std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class Installed : public testing::Test {
protected:
    // Runs a tool and expects it to succeed; its output.
    ProcessResult Run(const std::vector<std::string>& argv, const ProcessEnv& env = {}) {
        // The checks here do not end the test: a failing tool is recorded and its result still
        // goes back to the caller.
        ProcessResult r = RunProcess(argv, env, kToolMs, m_scratch.path().string());
        EXPECT_TRUE(r.started) << argv[0] << " is missing: tools/deps installs it";
        EXPECT_EQ(r.exitCode, 0) << testing::PrintToString(argv) << ":\n" << r.out << r.err;
        return r;
    }
    // Installs into a prefix, copies the prefix elsewhere and removes the first: whatever runs from
    // the copy can reach neither the build tree nor the place it was installed to.
    fs::path InstallAndMove() {
        const fs::path prefix = m_scratch.path() / "prefix", moved = m_scratch.path() / "elsewhere" / "usr";
        // This installs what the build folder already holds and builds nothing, so the build has
        // to be complete beforehand.
        Run({"cmake", "--install", DOD_BUILD_DIR, "--prefix", prefix.string()});
        // The copy creates its target folder but not the folders above it, so "elsewhere" has to
        // exist first.
        fs::create_directories(moved.parent_path());
        // With copy_symlinks, bin/dodhost stays a link. If it were followed, the copy would hold a
        // second program file there, away from the libraries and data.
        fs::copy(prefix, moved, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        fs::remove_all(prefix);
        return moved;
    }

    lcctest::TempFolder m_scratch{"installed"};
};

TEST_F(Installed, ACopiedPrefixRunsTheTourOnItsOwnLibrariesAndData) {
    const fs::path usr = InstallAndMove();
    const fs::path program = usr / "bin" / "dodhost";
    ASSERT_TRUE(fs::is_symlink(program));
    // canonical follows the link in bin, so this is the folder of the real program, where its data
    // and stamps must lie too.
    const fs::path folder = fs::canonical(program).parent_path();
    EXPECT_EQ(folder, fs::canonical(usr / "lib" / "dodhost"));
    EXPECT_TRUE(fs::exists(folder / "data" / "texts.ini"));
    EXPECT_TRUE(fs::exists(folder / "stampfile" / "StampInfo.ini"));

    // Every library of the project resolves inside the copy.
    ProcessResult ldd = Run({"ldd", (folder / "dodhost").string()}, ProcessEnv{{}, {"LD_LIBRARY_PATH"}});
    // ldd ran without LD_LIBRARY_PATH, so each path it lists comes from the program's and
    // libraries' own search paths or the system's.
    std::istringstream lines(ldd.out);
    int own = 0;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        // Catches a search path that still leads into the build tree, which would work on this
        // machine only.
        EXPECT_EQ(line.find(DOD_BUILD_DIR), std::string::npos) << line;
        // Only the project's own libraries must come from the copy; those of the system may lie
        // anywhere.
        if (line.find("libplatform_") != std::string::npos || line.find("libhostlib_") != std::string::npos ||
            line.find("libDODezOzi") != std::string::npos) {
            ++own;
            EXPECT_NE(line.find(folder.string()), std::string::npos) << line;
        }
    }
    // Without a least count, the loop would also pass if none of the three name patterns matched a
    // line.
    EXPECT_GE(own, 5) << ldd.out;

    std::unique_ptr<VirtualDisplay> display;
    {
        // The block limits the changed environment to the making of the display, while the pointer
        // declared outside it keeps the server up for the tour.
        lcctest::ScopedEnvironment noDesktop;
        noDesktop.clear("DISPLAY");
        display = std::make_unique<VirtualDisplay>(VirtualDisplay::Choice::AlwaysPrivate);
    }
    ASSERT_FALSE(display->Name().empty()) << display->Problem();
    const fs::path shots = m_scratch.path() / "tour";
    fs::create_directories(shots);
    // Started through the link in bin, as a user would. LD_LIBRARY_PATH is taken away so that it
    // cannot stand in for a library the copy lacks, and WAYLAND_DISPLAY so that the windows go to
    // the private X server.
    ProcessResult tour = RunProcess({program.string(), "--tour", shots.string(), "--presenter", "sdl"},
                                    ProcessEnv{{{"DISPLAY", display->Name()}, {"SDL_VIDEODRIVER", "x11"}},
                                               {"LD_LIBRARY_PATH", "WAYLAND_DISPLAY"}},
                                    kTourMs, m_scratch.path().string());
    EXPECT_FALSE(tour.timedOut);
    EXPECT_EQ(tour.exitCode, 0) << tour.err;
    // Only the first line of the output counts; if there is no line end, the whole output is
    // compared.
    EXPECT_EQ(tour.out.substr(0, tour.out.find('\n')), (shots / "main.png").string()) << tour.out;
    EXPECT_EQ(tour.err.find("cannot load"), std::string::npos) << tour.err;
    // The user's stamp library began as the copy's installed stamp set.
    const std::string library = ReadWhole(shots / "profile/XDG_DATA_HOME/DODezOzi/stamp.___");
    // The library file holds the name as UTF-16, so its raw bytes are searched for: 12 characters
    // make 24 bytes. The length must be given, since the zero bytes among them would end a plain C
    // string after its first letter.
    const std::u16string name = u"Confidential";
    EXPECT_NE(library.find(std::string(reinterpret_cast<const char*>(name.data()), name.size() * 2)),
              std::string::npos);
}

TEST_F(Installed, TheDesktopEntryIconsAndPageTypeAreWhatTheDesktopReads) {
    const fs::path usr = InstallAndMove();
    const fs::path entry = usr / "share" / "applications" / "dodhost.desktop";
    ProcessResult valid = Run({"desktop-file-validate", entry.string()});
    EXPECT_EQ(valid.out.find("error"), std::string::npos) << valid.out;
    const std::string text = ReadWhole(entry);
    // The line ends on both sides make this match the whole line. %F lets the desktop pass several
    // files to one start.
    EXPECT_NE(text.find("\nExec=dodhost %F\n"), std::string::npos) << text;
    EXPECT_NE(text.find("application/x-dodezozi-page;"), std::string::npos) << text;

    for (int size : {16, 32, 48, 256}) {
        gdi::Surface icon;
        std::string error;
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        ASSERT_TRUE(present::ReadPng((usr / "share/icons/hicolor" / name / "apps/dodhost.png").string(), icon,
                                     &error))
            << name << ": " << error;
        // The size is taken from the picture itself, so an icon put in the wrong size's folder
        // fails.
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
    }

    // The type database built from the package alone, as the desktop builds it.
    const fs::path share = m_scratch.path() / "share";
    // update-mime-database reads the "packages" folder below the one it is given and writes the
    // database beside it.
    fs::create_directories(share / "mime" / "packages");
    fs::copy(usr / "share/mime/packages/dodhost.xml", share / "mime/packages/dodhost.xml");
    // Both variables are replaced, the second with a folder that is never made, so types known to
    // the system or the user cannot affect the answer.
    const ProcessEnv env{
        {{"XDG_DATA_DIRS", share.string()}, {"XDG_DATA_HOME", (m_scratch.path() / "none").string()}}, {}};
    ProcessResult update = Run({"update-mime-database", (share / "mime").string()}, env);
    // The tool can complain here and still exit with 0.
    EXPECT_EQ(update.err, "");

    // A real page file is known by its magic alone, without its extension; other bytes are not.
    const fs::path files = m_scratch.path() / "files";
    fs::create_directories(files);
    host::CPageDocument page;
    ASSERT_TRUE(host::WritePageFile(page, (files / "page").wstring()));
    fs::copy(files / "page", files / "named.dodpage");
    // Readable words only: a real page file starts with the bytes FF FE FF 13, so this one must
    // not be taken for a page.
    lcctest::WriteFile((files / "note").string(), "DODezOzi Host Page\n");
    struct Case {
        const char* name;
        bool page;
    } cases[] = {{"page", true}, {"named.dodpage", true}, {"note", false}};
    for (const Case& c : cases) {
        ProcessResult info =
            Run({"gio", "info", "-a", "standard::content-type", (files / c.name).string()}, env);
        // Comparing with the flag checks both ways: the type must show for the two pages and must
        // not for the note.
        EXPECT_EQ(info.out.find("application/x-dodezozi-page") != std::string::npos, c.page)
            << c.name << ":\n"
            << info.out;
    }
}

TEST(DebianPackage, ItsDependenciesComeFromTheLibrariesAndLintianFindsNoError) {
    lcctest::TempFolder scratch("debian-package");
    // Unlike the fixture's Run, this leaves the exit code to the caller.
    auto run = [&](const std::vector<std::string>& argv) {
        ProcessResult r = RunProcess(argv, {}, kToolMs, scratch.path().string());
        EXPECT_TRUE(r.started) << argv[0] << " is missing: tools/deps installs it";
        return r;
    };
    ProcessResult made =
        run({"cpack", "-G", "DEB", "--config", std::string(DOD_BUILD_DIR) + "/CPackConfig.cmake", "-B",
             scratch.path().string()});
    ASSERT_EQ(made.exitCode, 0) << made.out << made.err;
    // The name is fixed by version and architecture, so this test holds for amd64 builds only.
    const std::string deb = (scratch.path() / ("dodhost_" DOD_VERSION "_amd64.deb")).string();
    ASSERT_TRUE(fs::exists(deb)) << made.out;

    // With field names given, dpkg-deb prints just those, each as "Name: value", which is the form
    // searched for below.
    ProcessResult fields = run({"dpkg-deb", "-f", deb, "Version", "Depends"});
    EXPECT_NE(fields.out.find("Version: " DOD_VERSION "\n"), std::string::npos) << fields.out;
    // dpkg-shlibdeps gives each library's package with the least version its symbols need.
    for (const char* library : {"libc6 (>= ", "libsdl2-2.0-0 (>= ", "libpng16-16 (>= ", "libx11-6"})
        EXPECT_NE(fields.out.find(library), std::string::npos) << library << " in " << fields.out;
    // The listing shows a link as "name -> target", so the first entry also proves that the link
    // is relative and survives a move.
    ProcessResult contents = run({"dpkg-deb", "-c", deb});
    for (const char* file :
         {"./usr/bin/dodhost -> ../lib/dodhost/dodhost", "./usr/lib/dodhost/libDODezOzi.so",
          "./usr/share/applications/dodhost.desktop", "./usr/share/mime/packages/dodhost.xml",
          "./usr/share/icons/hicolor/256x256/apps/dodhost.png"})
        EXPECT_NE(contents.out.find(file), std::string::npos) << file << " in\n" << contents.out;

    ProcessResult lintian = run({"lintian", deb});
    EXPECT_EQ(lintian.exitCode, 0) << lintian.out << lintian.err;
    // lintian marks errors with "E: "; its warnings, marked "W: ", pass this check.
    EXPECT_EQ(lintian.out.find("E: "), std::string::npos) << lintian.out;
}

} // namespace
