// Edit > Copy and Paste on the X CLIPBOARD selection, with xclip as the other program: the host in
// process (its menus and page over the presenter's selection) and the running host driven through
// the X server, whose copy must stay on the clipboard once its menu has closed.
#include "app/base/commands.h"
#include "app/base/host_texts.h"
#include "app/base/menu_bar.h"
#include "app/menus/desktop_menus.h"
#include "app/page/page_clipboard.h"
#include "app/page/page_export.h"
#include "app/page/page_file.h"
#include "app/page/page_image.h"
#include "app/page/sheet_units.h"
#include "platform/present/png_io.h"
#include "platform/present/x_selection.h"
#include "tests/app/host_fixture.h"
#include "tests/app/told_boxes.h"
#include "tests/common/scratch.h"
#include "tests/e2e/running_host.h"
#include "tests/e2e/subprocess.h"
#include "tests/e2e/virtual_display.h"
#include "tests/e2e/x_tools.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

constexpr int kToolMs = 15000;
constexpr int kStartMs = 20000;
constexpr int kStepMs = 5000;
constexpr uint32_t kRed = 0xCC2222, kBlue = 0x2244CC, kGreen = 0x22AA44;

bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > tolerance)
            return false;
    return true;
}

gdi::Surface Solid(uint32_t colour, int width = 40, int height = 30) {
    gdi::Surface s(width, height);
    for (uint32_t& p : s.pixels)
        p = colour;
    return s;
}

// The host's page and menus in process, over the presenter's selection on a private X server.
class PasteOnX : public apptest::HostWindow {
protected:
    void SetUp() override {
        m_display = PrivateDisplay();
        ASSERT_FALSE(m_display->Name().empty()) << m_display->Problem();
        m_selection = std::make_unique<present::XSelection>(m_display->Name().c_str());
        ASSERT_TRUE(m_selection->Connected());
        present::SetDesktopClipboard(m_selection.get());
        HostWindow::SetUp();
        ASSERT_TRUE(present::WritePng(Solid(kRed), m_root / "red.png"));
        ASSERT_TRUE(host::ShowImageOnPage(m_page, Wide(m_root / "red.png").c_str()));
    }
    void TearDown() override {
        HostWindow::TearDown();
        present::SetDesktopClipboard(nullptr);
        m_selection.reset();
        m_display.reset();
    }
    static std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }
    // xclip takes the clipboard with the file's bytes as `type`, and the host sees it.
    void Offer(const std::string& type, const std::string& file) {
        Xclip(m_display->Name(), m_root.path().string(), {"-t", type, "-i", file});
        for (int i = 0; i < 100; ++i) {
            const std::vector<std::string> types = m_selection->Types();
            if (std::find(types.begin(), types.end(), type) != types.end())
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "xclip did not take the clipboard with " << type;
    }
    bool PasteEnabled() {
        HMENU edit = host::FindBarPopup(m_main, L"&Edit");
        SendMessageW(m_main, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit), 1);
        return !(GetMenuState(edit, host::ID_PAGE_PASTE, MF_BYCOMMAND) & MF_GRAYED);
    }
    void Paste() {
        SendMessageW(m_main, WM_COMMAND, host::ID_PAGE_PASTE, 0);
        present::RunUntilIdle();
    }
    uint32_t Shown() {
        const gdi::Surface page = host::RenderPage(m_page);
        return page.At(page.width / 2, page.height / 2) & 0xFFFFFF;
    }

    std::unique_ptr<VirtualDisplay> m_display;
    std::unique_ptr<present::XSelection> m_selection;
};

TEST_F(PasteOnX, APngAJpegOrAFileListBecomesThePageImageUndoably) {
    ASSERT_EQ(Shown(), kRed);
    ASSERT_TRUE(present::WritePng(Solid(kBlue), m_root / "blue.png"));
    ASSERT_TRUE(present::WritePng(Solid(kGreen), m_root / "with space.png"));
    const ProcessResult jpeg = RunProcess({"convert", m_root / "with space.png", m_root / "green.jpg"}, {},
                                          kToolMs, m_root.path().string());
    ASSERT_EQ(jpeg.exitCode, 0) << jpeg.err;
    lcctest::WriteFile(m_root / "list", "# a file manager's list\r\nhttp://example.org/x.png\r\nfile://" +
                                            (m_root.path() / "with%20space.png").string() + "\r\n");
    struct Case {
        const char* type;
        std::string file;
        uint32_t colour;
    } cases[] = {{"image/png", m_root / "blue.png", kBlue},
                 {"image/jpeg", m_root / "green.jpg", kGreen},
                 {"text/uri-list", m_root / "list", kGreen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Offer(c.type, c.file);
        EXPECT_TRUE(PasteEnabled());
        Paste();
        EXPECT_TRUE(Near(Shown(), c.colour, 12)) << std::hex << Shown();
        m_doc->History().Undo();
        EXPECT_EQ(Shown(), kRed) << "the paste could not be undone";
    }
}

TEST_F(PasteOnX, PasteIsGreyedForOtherDataAndABadPictureIsTold) {
    lcctest::WriteFile(m_root / "text", "just words");
    Offer("text/plain", m_root / "text");
    EXPECT_FALSE(PasteEnabled());
    apptest::ToldBoxes boxes;
    Paste(); // Ctrl+V reaches the command all the same
    EXPECT_TRUE(boxes.Told().empty());
    EXPECT_EQ(Shown(), kRed);

    Offer("image/png", m_root / "text"); // bytes that are no PNG
    EXPECT_TRUE(PasteEnabled());
    Paste();
    ASSERT_EQ(boxes.Told().size(), 1u);
    CString told;
    told.Format(host::HostText(L"IDS_PASTE_FAILED"), L"the clipboard's image/png");
    EXPECT_EQ(boxes.Told()[0], std::wstring(told));
    EXPECT_EQ(Shown(), kRed);
    // The failed paste left no step behind: one undo takes back the red image itself.
    m_doc->History().Undo();
    EXPECT_NE(Shown(), kRed);
    EXPECT_FALSE(m_doc->History().CanUndo());
}

TEST(UriList, LocalFilesInOrder) {
    EXPECT_EQ(host::FilesOfUriList("#comment\r\nfile:///a/b%20c.png\r\nhttps://x/y.png\r\n"
                                   "file://localhost/d.jpg\nfile:///bad%2\nfile:///nul%00x\nfile:///e%C3%A9"),
              (std::vector<std::string>{"/a/b c.png", "/d.jpg", "/e\xC3\xA9"}));
}

// The running host: Edit > Copy offers the sheet as Export as PNG draws it, or the selected stamp
// alone, and the offer outlives the menu.
class CopyOnX : public testing::Test {
protected:
    void SetUp() override {
        m_display = PrivateDisplay();
        ASSERT_FALSE(m_display->Name().empty()) << m_display->Problem();
        m_x = std::make_unique<XTools>(m_display->Name(), m_scratch.path().string());
        host::CPageDocument page;
        auto image = std::make_unique<PViz>();
        ASSERT_TRUE(image->CreateImage(1, 40, 40, 0, nullptr, 0, 0, 0xF, 0, 0));
        image->FillRect(nullptr, kBlue); // the text stamp is red
        page.SetImage(std::move(image));
        auto text = std::make_unique<CUAOTextStamp>(stampstest::TextStamp(L"Approved"));
        text->FormatText(1);
        page.Place(std::move(text), CRect(120, 200, 260, 240));
        const std::string path = m_scratch / "kept.dodpage";
        ASSERT_TRUE(host::WritePageFile(page, std::wstring(path.begin(), path.end())));
        m_host = std::make_unique<RunningHost>(m_display->Name(), m_scratch.path().string(),
                                               std::vector<std::string>{path});
        ASSERT_TRUE(m_host->WaitFor(
            [](const HostReport& r) {
                return r.Window("DODHostFrame") && r.Menu("&Edit") && r.stamps.size() == 1;
            },
            kStartMs, &m_report))
            << m_host->Errors();
        m_xMain = m_x->FindWindow("kept.dodpage - DODezOzi Host", kStepMs);
        ASSERT_NE(m_xMain, 0u);
    }
    void TearDown() override {
        m_host.reset();
        m_x.reset();
        m_display.reset();
    }
    // Edit > Copy as a user does: the menu opened with the mouse, the item chosen with the arrow keys
    // (Undo, Redo, Copy: separators are stepped over).
    void EditCopy() {
        const POINT title = Centre(m_report.Menu("&Edit")->rect);
        m_x->Click(title.x, title.y);
        ASSERT_TRUE(m_host->WaitFor([](const HostReport& r) { return r.Window("#32768") != nullptr; },
                                    kStepMs, &m_report))
            << "the Edit menu did not open";
        std::this_thread::sleep_for(std::chrono::milliseconds(400)); // open for good, as a user sees it
        for (int i = 0; i < 3; ++i)
            m_x->Key("Down");
        m_x->Key("Return");
        ASSERT_TRUE(m_host->WaitFor([](const HostReport& r) { return r.Window("#32768") == nullptr; },
                                    kStepMs, &m_report))
            << "the menu stayed open";
    }
    gdi::Surface Copied() {
        const std::string bytes =
            Xclip(m_display->Name(), m_scratch.path().string(), {"-o", "-t", "image/png"});
        lcctest::WriteFile(m_scratch / "copied.png", bytes);
        gdi::Surface copied;
        std::string error;
        EXPECT_TRUE(present::ReadPng(m_scratch / "copied.png", copied, &error)) << error;
        return copied;
    }
    gdi::Surface ServerShows(const RECT& r) {
        gdi::Surface screen;
        std::string error;
        EXPECT_TRUE(m_x->Capture(0, &screen, &error)) << error;
        return present::CropSurface(screen, r);
    }

    lcctest::TempFolder m_scratch{"copy-on-x"};
    std::unique_ptr<VirtualDisplay> m_display;
    std::unique_ptr<XTools> m_x;
    std::unique_ptr<RunningHost> m_host;
    HostReport m_report;
    unsigned long m_xMain = 0;
};

TEST_F(CopyOnX, ThePageAndThenTheSelectedStampStayOnTheClipboardAfterTheMenuCloses) {
    EditCopy();
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the menu is gone; the host idles
    const std::string targets = Xclip(m_display->Name(), m_scratch.path().string(), {"-o", "-t", "TARGETS"});
    EXPECT_NE(targets.find("image/png\n"), std::string::npos) << targets;
    // The whole sheet at its own size: the picture under the red text of the stamp, and white past it.
    gdi::Surface page = Copied();
    ASSERT_EQ(page.width, host::kSheetUnitsWide);
    ASSERT_EQ(page.height, host::kSheetUnitsHigh);
    EXPECT_EQ(page.At(page.width / 2, page.height / 2) & 0xFFFFFF, kBlue);
    long inked = 0;
    for (int y = 200; y < 240; ++y)
        for (int x = 120; x < 260; ++x)
            inked += Near(page.At(x, y), 0xC80000, 40);
    EXPECT_GT(inked, 50) << "the stamp is missing from the copy";

    const POINT stamp = Centre(m_report.stamps[0]);
    m_x->Click(stamp.x, stamp.y);
    ASSERT_TRUE(m_host->WaitFor([](const HostReport& r) { return r.selected == 0; }, kStepMs, &m_report));
    EditCopy();
    gdi::Surface alone = Copied();
    // At its size on the sheet, which the screen shows smaller.
    const RECT at = m_report.stamps[0], sheet = m_report.sheet;
    EXPECT_NEAR(alone.width, double(at.right - at.left) * host::kSheetUnitsWide / (sheet.right - sheet.left),
                3);
    EXPECT_NEAR(alone.height, double(at.bottom - at.top) * host::kSheetUnitsHigh / (sheet.bottom - sheet.top),
                3);
    long blue = 0, white = 0, ink = 0;
    for (uint32_t p : alone.pixels) {
        blue += Near(p, kBlue, 8);
        white += p == 0xFFFFFF;
        ink += p != 0xFFFFFF;
    }
    EXPECT_EQ(blue, 0) << "the page image came with the stamp";
    EXPECT_GT(white, ink) << "the stamp alone is its text on white";
    EXPECT_GT(ink, 50);
}

} // namespace
