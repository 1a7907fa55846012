// Files from outside the host as a user gives them, to the real program: named on its command line
// (and the help, the version and a wrong option there), or dropped on it from a file manager
// (through XDND) on a private X server.
#include "app/page/page_file.h"
#include "app/page/page_file_magic.h"
#include "platform/present/png_io.h"
#include "tests/common/scratch.h"
#include "tests/e2e/running_host.h"
#include "tests/e2e/subprocess.h"
#include "tests/e2e/virtual_display.h"
#include "tests/e2e/x_tools.h"
#include "tests/e2e/xdnd_source.h"
#include "tests/stamps/stamps_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kRunMs = 20000;
constexpr int kStartMs = 20000;
constexpr int kStepMs = 5000;
constexpr unsigned long kPageRed = 0xCC2222;
constexpr unsigned long kImageBlue = 0x2244CC;

std::wstring Wide(const std::string& path) {
    return std::wstring(path.begin(), path.end());
}

TEST(HostCommandLine, HelpVersionAndAWrongOptionAnswerAtOnce) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string out, err; // the start of each; "" for nothing at all
    } cases[] = {
        {{"--help"}, 0, "usage: dodhost [OPTION]... [FILE]...\n", ""},
        {{"some.png", "--help"}, 0, "usage: dodhost", ""},
        {{"--version"}, 0, std::string("dodhost ") + DOD_VERSION + "\n", ""},
        {{"--frobnicate"}, 2, "", "dodhost: unknown argument \"--frobnicate\"\nusage: dodhost"},
        {{"--tour"}, 2, "", "dodhost: --tour needs a value\nusage: dodhost"},
    };
    lcctest::TempFolder scratch("command-line");
    // No display: none of these may need one.
    ProcessEnv env{{}, {"DISPLAY", "WAYLAND_DISPLAY"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::vector<std::string> argv = {DOD_HOST_PATH};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ProcessResult r = RunProcess(argv, env, kRunMs, scratch.path().string());
        ASSERT_TRUE(r.started);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(r.out.substr(0, c.out.size()), c.out) << r.out;
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << r.err;
        if (c.out.empty()) {
            EXPECT_EQ(r.out, "");
        }
        if (c.err.empty()) {
            EXPECT_EQ(r.err, "");
        }
    }
}

// A page file starts with its magic number, which the desktop's type detection matches.
TEST(PageFileMagic, EveryPageFileStartsWithIt) {
    lcctest::TempFolder folder("page-magic");
    host::CPageDocument page;
    ASSERT_TRUE(host::WritePageFile(page, Wide(folder / "blank.dodpage")));
    EXPECT_TRUE(host::StartsWithPageFileMagic(folder / "blank.dodpage"));
    EXPECT_EQ(host::PageFileMagic().substr(0, 4), std::string("\xFF\xFE\xFF\x13", 4));

    // A file shorter than the magic, one that differs in its last byte, and none at all.
    std::string near(host::PageFileMagic());
    near.back() ^= 1;
    for (const std::string& bytes : {std::string(host::PageFileMagic().substr(0, 10)), near}) {
        lcctest::WriteFile(folder / "other", bytes);
        EXPECT_FALSE(host::StartsWithPageFileMagic(folder / "other"));
    }
    EXPECT_FALSE(host::StartsWithPageFileMagic(folder / "missing"));
}

// The host started with files: each opens in turn and the last that opens stays; a file that
// cannot be opened is told and the host runs on.
class HostFiles : public testing::Test {
protected:
    void SetUp() override {
        m_display = PrivateDisplay();
        ASSERT_FALSE(m_display->Name().empty()) << m_display->Problem();
        m_x = std::make_unique<XTools>(m_display->Name(), m_scratch.path().string());

        // A page with a red image and one stamp, and a blue picture.
        host::CPageDocument page;
        auto image = std::make_unique<PViz>();
        ASSERT_TRUE(image->CreateImage(1, 40, 40, 0, nullptr, 0, 0, 0xF, 0, 0));
        image->FillRect(nullptr, kPageRed);
        page.SetImage(std::move(image));
        page.Place(std::make_unique<CUAOTextStamp>(stampstest::TextStamp(L"Approved")),
                   CRect(20, 30, 140, 70));
        ASSERT_TRUE(host::WritePageFile(page, Wide(PagePath())));
        gdi::Surface blue(40, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                blue.Row(y)[x] = kImageBlue;
        ASSERT_TRUE(present::WritePng(blue, ImagePath()));
    }
    void TearDown() override {
        m_host.reset();
        m_x.reset();
        m_display.reset();
    }
    std::string PagePath() const { return m_scratch / "kept.dodpage"; }
    std::string ImagePath() const { return m_scratch / "blue.png"; }

    void Start(const std::vector<std::string>& files) {
        m_host = std::make_unique<RunningHost>(m_display->Name(), m_scratch.path().string(), files);
        ASSERT_TRUE(m_host->Started());
        ASSERT_TRUE(m_host->WaitFor([](const HostReport& r) { return r.Window("DODHostFrame") != nullptr; },
                                    kStartMs, &m_report))
            << m_host->Errors();
    }
    bool Wait(const std::function<bool(const HostReport&)>& done) {
        return m_host->WaitFor(done, kStepMs, &m_report);
    }
    // The colour the X server shows at the middle of the sheet.
    long SheetColour() {
        gdi::Surface screen;
        std::string error;
        if (!m_x->Capture(0, &screen, &error))
            return -1;
        const POINT at = Centre(m_report.sheet);
        return static_cast<long>(screen.At(at.x, at.y) & 0xFFFFFF);
    }
    bool SheetShows(unsigned long colour) {
        for (int i = 0; i < 50; ++i) {
            m_report = m_host->Report();
            if (SheetColour() == static_cast<long>(colour))
                return true;
            usleep(100 * 1000);
        }
        return false;
    }
    // Drops the files on the host's main window at the middle of the sheet, the pointer there as a
    // drag leaves it.
    void Drop(const std::vector<std::string>& files) {
        DropOn(files, m_report.Window("DODHostFrame")->title, Centre(m_report.sheet));
    }
    // Drops the files on the host's window with that title at the screen point `at`.
    void DropOn(const std::vector<std::string>& files, const std::string& title, POINT at) {
        const unsigned long window = m_x->FindWindow(title, kStepMs);
        ASSERT_NE(window, 0u) << "no window " << title;
        m_x->Xdo({"mousemove", std::to_string(at.x), std::to_string(at.y)});
        std::string list, error;
        for (const std::string& file : files) {
            list += "file://";
            for (char c : file)
                list += c == ' ' ? std::string("%20") : std::string(1, c); // as a file manager writes it
            list += "\r\n";
        }
        ASSERT_TRUE(DropUriList(m_display->Name(), window, at.x, at.y, list, &error)) << error;
    }
    // Presses a button (OK unless told) of the message box shown, as a user does.
    void DismissMessageBox(int button = IDOK) {
        const ReportedWindow* box = m_report.Window("#32770");
        ASSERT_NE(box, nullptr);
        for (const ReportedChild& child : m_report.children)
            if (child.parent == box->handle && child.id == button) {
                const POINT at = Centre(child.rect);
                m_x->Click(at.x, at.y);
                return;
            }
        FAIL() << "the message box has no button " << button;
    }

    lcctest::TempFolder m_scratch{"host-files"};
    std::unique_ptr<VirtualDisplay> m_display;
    std::unique_ptr<XTools> m_x;
    std::unique_ptr<RunningHost> m_host;
    HostReport m_report;
    unsigned long m_xMain = 0;
};

TEST_F(HostFiles, ThePageFileNamedLastOpensAfterAFileThatCannotBeTold) {
    Start({m_scratch / "missing.png", ImagePath(), PagePath()});
    ASSERT_TRUE(Wait([](const HostReport& r) { return r.Window("#32770") != nullptr; }))
        << "the missing file was not told";
    EXPECT_NE(m_report.Window("#32770")->title, "");
    DismissMessageBox();
    // The image made the page a changed one: the page file asks before it replaces it.
    ASSERT_TRUE(Wait([](const HostReport& r) {
        const ReportedWindow* box = r.Window("#32770");
        if (!box)
            return false;
        for (const ReportedChild& child : r.children)
            if (child.parent == box->handle && child.id == IDNO)
                return true;
        return false;
    })) << "no question before the changed page was replaced";
    DismissMessageBox(IDNO);
    ASSERT_TRUE(Wait([](const HostReport& r) { return !r.Window("#32770") && r.stamps.size() == 1; }))
        << "the page file did not open; the host said:\n"
        << m_host->Errors();
    EXPECT_EQ(m_report.Window("DODHostFrame")->title, "kept.dodpage - DODezOzi Host");
    EXPECT_TRUE(SheetShows(kPageRed)) << std::hex << SheetColour();
}

TEST_F(HostFiles, AnImageNamedAfterThePageFileGoesOnThatPage) {
    // A name relative to the working folder, as a shell passes it.
    Start({PagePath(), std::filesystem::relative(ImagePath()).string()});
    ASSERT_TRUE(Wait([](const HostReport& r) { return r.stamps.size() == 1; })) << m_host->Errors();
    EXPECT_TRUE(SheetShows(kImageBlue)) << std::hex << SheetColour();
    EXPECT_EQ(m_report.Window("#32770"), nullptr) << "a message box came";
}

TEST_F(HostFiles, TheFirstDroppedFileThatOpensBecomesThePageImageUndoably) {
    Start({});
    ASSERT_TRUE(SheetShows(0xFFFFFF));
    m_xMain = m_x->FindWindow("DODezOzi Host", kStepMs); // before the caption marks the change
    ASSERT_NE(m_xMain, 0u);
    Drop({m_scratch / "missing.png", m_scratch / "no page.dodpage", ImagePath()});
    EXPECT_TRUE(SheetShows(kImageBlue)) << std::hex << SheetColour();
    EXPECT_EQ(m_report.Window("#32770"), nullptr) << "a file that did not open was told";
    m_x->Xdo({"windowfocus", "--sync", std::to_string(m_xMain)});
    m_x->Key("ctrl+z");
    EXPECT_TRUE(SheetShows(0xFFFFFF)) << "the drop could not be undone";
}

TEST_F(HostFiles, ADroppedPageFileOpensAndAFileThatNeverOpensIsTold) {
    Start({});
    Drop({PagePath()});
    ASSERT_TRUE(Wait([](const HostReport& r) { return r.stamps.size() == 1; })) << m_host->Errors();
    EXPECT_EQ(m_report.Window("DODHostFrame")->title, "kept.dodpage - DODezOzi Host");
    EXPECT_TRUE(SheetShows(kPageRed));
    Drop({m_scratch / "missing.png"});
    EXPECT_TRUE(Wait([](const HostReport& r) { return r.Window("#32770") != nullptr; }))
        << "nothing was told";
    EXPECT_EQ(m_report.stamps.size(), 1u);
}

// The dialog with a child of that id, or NULL.
const ReportedWindow* DialogWith(const HostReport& r, int childId, const ReportedChild** child = nullptr) {
    for (const ReportedWindow& w : r.windows)
        for (const ReportedChild& c : r.children)
            if (w.className == "#32770" && c.parent == w.handle && c.id == childId) {
                if (child)
                    *child = &c;
                return &w;
            }
    return nullptr;
}

TEST_F(HostFiles, AnImageDroppedOnTheStampsDialogStartsAddImageWithIt) {
    Start({});
    // Stamps > Manage Stamps..., the menu's last item.
    const POINT title = Centre(m_report.Menu("S&tamps")->rect);
    m_x->Click(title.x, title.y);
    ASSERT_TRUE(Wait([](const HostReport& r) { return r.Window("#32768") != nullptr; }));
    usleep(400 * 1000);
    m_x->Key("Up");
    m_x->Key("Return");
    constexpr int kListId = 2085, kPreviewId = 2160; // the module's stamp list and image stamp preview
    ASSERT_TRUE(Wait([](const HostReport& r) { return DialogWith(r, kListId) != nullptr; }))
        << "the stamps dialog did not open";
    const ReportedChild* list = nullptr;
    const std::string dialog = DialogWith(m_report, kListId, &list)->title;
    lcctest::WriteFile(m_scratch / "notes.txt", "not an image");
    DropOn({m_scratch / "notes.txt", ImagePath()}, dialog, Centre(list->rect));
    ASSERT_TRUE(Wait([](const HostReport& r) { return DialogWith(r, kPreviewId) != nullptr; }))
        << "the drop did not start Add Image";
    // The editor took the file: its preview shows the blue picture.
    const ReportedChild* preview = nullptr;
    DialogWith(m_report, kPreviewId, &preview);
    const RECT area = preview->rect;
    long blue = 0;
    for (int i = 0; i < 50 && blue < 50; ++i) {
        usleep(100 * 1000);
        gdi::Surface screen;
        std::string error;
        ASSERT_TRUE(m_x->Capture(0, &screen, &error)) << error;
        blue = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                blue += (screen.At(x, y) & 0xFFFFFF) == kImageBlue;
    }
    EXPECT_GE(blue, 50) << "the image stamp editor does not show the dropped image";
}

} // namespace
