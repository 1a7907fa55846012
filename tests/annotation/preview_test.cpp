// The preview control: the copies it keeps, how it measures text stamps, how it lays out image
// stamps with their rulers, and its whole look against reference screenshots.
#include "annotation/uaopreviewwnd.h"
#include "hostlib/image/pviz.h"
#include "platform/present/driver.h"
#include "tests/annotation/annot_test_util.h"
#include "tests/common/scratch.h"
#include "tests/common/source_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

constexpr const wchar_t* kHostClass = L"PreviewTestHost";
// The control's size. The expected positions in the tests below are worked out from these two
// numbers.
constexpr int kWidth = 200;
constexpr int kHeight = 120;

LOGFONTW StampFont(int height) {
    LOGFONTW lf{};
    // A negative height asks for the height of the characters rather than of the whole cell.
    // Fixing the face keeps measurements and screenshots from depending on a default font.
    lf.lfHeight = -height;
    lf.lfWeight = FW_BOLD;
    wcscpy(lf.lfFaceName, L"DejaVu Sans");
    return lf;
}

CUAOTextStamp TextStamp(const wchar_t* text, int height = 16) {
    LOGFONTW lf = StampFont(height);
    CString raw(text);
    CUAOTextStamp stamp(&lf, &raw, RGB(200, 0, 0), 0);
    // The display text is made from the raw text here, before the stamp is measured or drawn.
    stamp.FormatText(0);
    return stamp;
}

// The box of the pixels in rect that differ from the button face; empty when there are none.
RECT InkBox(const gdi::Surface& shot, RECT area) {
    const uint32_t face = gdi::PixelFromColorref(::GetSysColor(COLOR_BTNFACE));
    // The box starts inside out, so the first differing pixel sets all four edges. Right and
    // bottom are exclusive: a lone pixel at (5, 7) gives 5, 7, 6, 8. With no such pixel the box
    // stays inside out, which IsEmptyBox recognises.
    RECT box = {area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (shot.At(x, y) != face) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

bool IsEmptyBox(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

class PreviewWnd : public ::testing::Test {
protected:
    // Runs once for all the tests here, so both classes exist before any window is made. The class
    // test counts on this when it expects another registration to fail.
    static void SetUpTestSuite() {
        CUAOPreviewWnd::RegisterWndClass(::GetModuleHandleW(nullptr));
        WNDCLASSW wc{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
        wc.lpszClassName = kHostClass;
        ::RegisterClassW(&wc);
    }
    void SetUp() override {
        m_env.set("DOD_TEXTS_FILE", lcctest::SourceTextsFile());
        // Read before the windows exist, because TearDown compares only after they are destroyed.
        m_start = present::ReadCounters();
        // The host is 20 pixels larger each way and the control sits at (10, 10), which leaves a
        // 10-pixel margin on every side.
        m_host = ::CreateWindowExW(0, kHostClass, L"Preview", WS_POPUP | WS_VISIBLE, 30, 30, kWidth + 20,
                                   kHeight + 20, nullptr, nullptr, nullptr, nullptr);
        m_preview = ::CreateWindowExW(0, kPreviewWndClass, nullptr, WS_CHILD | WS_VISIBLE, 10, 10, kWidth,
                                      kHeight, m_host, reinterpret_cast<HMENU>(2182), nullptr, nullptr);
        ASSERT_NE(m_preview, nullptr);
        present::RunUntilIdle();
    }
    void TearDown() override {
        ::DestroyWindow(m_host);
        // Destroying the host destroyed the preview with it. What is still queued is handled and
        // temporary wrappers are dropped before the counters are compared.
        present::RunUntilIdle();
        AfxDeleteTempMaps();
        EXPECT_EQ(present::ReadCounters(), m_start) << "the preview gives back what it took";
    }
    CUAOPreviewWnd* Control() const {
        // The permanent map holds only objects really attached to a window, so no temporary
        // wrapper can pass for the control. The cast gives null for an object of another class.
        return dynamic_cast<CUAOPreviewWnd*>(CWnd::FromHandlePermanent(m_preview));
    }
    // SendMessage returns only when the control has handled the stamp, so its members can be
    // examined straight afterwards. Null clears the preview.
    void Show(const CUAO* pUAO) const {
        ::SendMessageW(m_preview, WM_UAOPREVIEW_SETDATA, 0, reinterpret_cast<LPARAM>(pUAO));
    }
    gdi::Surface Shot() const { return present::CaptureWindow(m_preview); }
    // Captures the control anew on each call, so a result kept from before another Show describes
    // the earlier stamp.
    RECT Ink() const { return InkBox(Shot(), {0, 0, kWidth, kHeight}); }

    lcctest::ScopedEnvironment m_env;
    present::Counters m_start;
    HWND m_host = nullptr;
    HWND m_preview = nullptr;
};

TEST_F(PreviewWnd, ClassIsGlobalWithArrowAndLightGreyAndRegistersOnce) {
    WNDCLASSW info{};
    ASSERT_TRUE(::GetClassInfoW(nullptr, kPreviewWndClass, &info));
    EXPECT_EQ(info.style, static_cast<UINT>(CS_GLOBALCLASS));
    EXPECT_EQ(info.hbrBackground, ::GetStockObject(LTGRAY_BRUSH));
    EXPECT_EQ(info.hCursor, ::LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(info.cbClsExtra, 0);
    EXPECT_EQ(info.cbWndExtra, 0);
    // SetUpTestSuite has already registered the class, so this second attempt must report false.
    EXPECT_FALSE(CUAOPreviewWnd::RegisterWndClass(::GetModuleHandleW(nullptr)));
    ASSERT_NE(Control(), nullptr) << "the procedure attaches its own object to every window";
}

TEST_F(PreviewWnd, TwoLineTextStampIsAsWideAsTheLongerLineAndAsHighAsBoth) {
    CUAOTextStamp stamp = TextStamp(L"Paid\nIn full, thank you");
    Show(&stamp);
    CUAOPreviewWnd* control = Control();
    // The control must point at its own copy, not at the sender's stamp.
    ASSERT_EQ(control->m_pUAO, &control->m_uaoTextStamp);
    // Drawing with auto size on would measure the place again. Off, the copy keeps the place the
    // control worked out.
    EXPECT_FALSE(control->m_uaoTextStamp.m_bAutoSize);

    // The expected size is measured independently, with the stamp's font on the control's own
    // device context, one line at a time.
    CClientDC dc(control);
    CFont font;
    font.CreateFontIndirect(&stamp.m_lf);
    CFont* old = dc.SelectObject(&font);
    CSize first = dc.GetTextExtent(CString(L"Paid"));
    CSize second = dc.GetTextExtent(CString(L"In full, thank you"));
    // The old font goes back before the CFont is destroyed, since a font must not be deleted while
    // selected.
    dc.SelectObject(old);
    CRect pos = control->m_uaoTextStamp.m_rcPos;
    EXPECT_EQ(pos.left, 0);
    EXPECT_EQ(pos.top, 0);
    // Lines share the width and stack in height, so the widths give a maximum and the heights a
    // sum.
    EXPECT_EQ(pos.Width(), std::max(first.cx, second.cx));
    EXPECT_EQ(pos.Height(), first.cy + second.cy);

    RECT ink = Ink();
    ASSERT_FALSE(IsEmptyBox(ink));
    EXPECT_LE(ink.left, 2) << "drawn from the left edge";
    // Half of the spare height lies above the text: a place 40 high in the 120-high control starts
    // at 40.
    const int top = (kHeight - pos.Height()) / 2;
    EXPECT_GE(ink.top, top) << "centred vertically, at its own size";
    EXPECT_LE(ink.bottom, top + pos.Height());
    // One line fills at most about half the height, so ink beyond half shows that both lines were
    // drawn.
    EXPECT_GT(ink.bottom - ink.top, pos.Height() / 2) << "two lines of ink";
}

TEST_F(PreviewWnd, WideTextStampIsReducedToTheWidthKeepingItsRatio) {
    CUAOTextStamp stamp = TextStamp(L"RECEIVED WITH THANKS", 30);
    Show(&stamp);
    CRect pos = Control()->m_uaoTextStamp.m_rcPos;
    ASSERT_GT(pos.Width(), kWidth) << "the case needs a stamp wider than the control";
    RECT ink = Ink();
    ASSERT_FALSE(IsEmptyBox(ink));
    EXPECT_LE(ink.right, kWidth);
    // The ink must pass 160 of the 200 pixels. It need not reach the full width, because glyphs
    // leave some blank room at their sides.
    EXPECT_GT(ink.right - ink.left, kWidth * 8 / 10) << "reduced only as far as needed";
    // Width and height shrink by the same factor: a 400 x 40 place would become 200 x 20 and start
    // 50 pixels down. The one-pixel allowances in the checks absorb rounding.
    const int scaledHeight = pos.Height() * kWidth / pos.Width();
    EXPECT_LE(ink.bottom - ink.top, scaledHeight + 1);
    EXPECT_GE(ink.top, (kHeight - scaledHeight) / 2 - 1);
}

// Image stamps: the picture fitted into the control less the rulers' room and centred, the height
// ruler 5 pixels right of it and the width ruler 5 pixels below.
struct ImageCase {
    const char* story;
    int width, height;  // the stamp's pixels
    // The 400 x 400 stamp comes down to 90 x 90 because height is the limit: with the 22 rows kept
    // for the width ruler and its label, 8 of the 120 rows are left over.
    int shownW, shownH; // the fitted picture
};

const ImageCase kImageCases[] = {
    {"a small stamp keeps its size", 100, 50, 100, 50},
    {"a large stamp is reduced keeping its ratio", 400, 400, 90, 90},
    {"a flat stamp lower than its label", 40, 6, 40, 6},
};

TEST_F(PreviewWnd, ImageStampSitsBetweenItsRulers) {
    for (const ImageCase& c : kImageCases) {
        SCOPED_TRACE(c.story);
        CUAOBmpStampWithMask stamp;
        stamp.m_hDib = annottest::MakeDib(1, c.width, c.height, 0x0000FF);
        Show(&stamp);
        // The picture is centred together with 8 columns and 22 rows for the rulers. For the 100 x
        // 50 stamp x runs from 46 to 146 and y from 24 to 74, with x1 and y1 just past the
        // picture.
        const int x0 = (kWidth - c.shownW - 8) / 2, x1 = x0 + c.shownW;
        const int y0 = (kHeight - c.shownH - 22) / 2, y1 = y0 + c.shownH;
        gdi::Surface shot = Shot();
        auto at = [&](int x, int y) { return gdi::ColorrefFromPixel(shot.At(x, y)); };
        EXPECT_EQ(at(x0, y0), RGB(0, 0, 255));
        EXPECT_EQ(at(x1 - 1, y1 - 1), RGB(0, 0, 255));
        // One column further must not be blue, which catches a picture drawn larger than its
        // fitted size.
        EXPECT_NE(at(x1, y1 - 1), RGB(0, 0, 255)) << "the picture ends at its fitted size";
        EXPECT_EQ(at(x1 + 5, (y0 + y1) / 2), RGB(0, 0, 0)) << "height ruler";
        // Level with the picture's top row and nearer to it than the ruler's line, this pixel
        // belongs to the ruler's end mark. The one at (x0, y1 + 2) does the same for the width
        // ruler.
        EXPECT_EQ(at(x1 + 2, y0), RGB(0, 0, 0));
        EXPECT_EQ(at((x0 + x1) / 2, y1 + 5), RGB(0, 0, 0)) << "width ruler";
        EXPECT_EQ(at(x0, y1 + 2), RGB(0, 0, 0));

        // The search starts 9 rows below the picture, past the ruler 5 rows below it, so that only
        // the label's ink is boxed.
        RECT widthLabel = InkBox(shot, {x0, y1 + 9, x1, y1 + 22});
        ASSERT_FALSE(IsEmptyBox(widthLabel));
        EXPECT_NEAR((widthLabel.left + widthLabel.right) / 2, (x0 + x1) / 2, 2) << "width label centred";
        RECT heightLabel = InkBox(shot, {x1 + 8, 0, kWidth, kHeight});
        ASSERT_FALSE(IsEmptyBox(heightLabel));
        // A label is taller than a very flat picture, so centring it would lift it above the
        // picture's top. Such a label is aligned with the top instead; the 40 x 6 stamp takes this
        // branch.
        if (c.shownH < 14) {
            EXPECT_GE(heightLabel.top, y0) << "the label's top at the picture's top";
            EXPECT_LE(heightLabel.top, y0 + 4);
        } else {
            EXPECT_NEAR((heightLabel.top + heightLabel.bottom) / 2, (y0 + y1) / 2, 3);
        }
    }
}

// Where the layout would put a label outside the control or cut it, the picture gives way: both
// labels are whole (as wide in ink as the same number shown where it fits) and inside, beside rulers
// that still follow the picture.
TEST_F(PreviewWnd, WideAndNarrowStampsKeepBothLabelsWholeInside) {
    // Shows a blue stamp and finds the picture by its colour instead of by formula, since the
    // layout may shrink it further to make room for labels. The screenshot is returned with the
    // box because later calls put other stamps in the control.
    auto pictureOf = [&](int width, int height) {
        CUAOBmpStampWithMask stamp;
        stamp.m_hDib = annottest::MakeDib(1, width, height, 0x0000FF);
        Show(&stamp);
        gdi::Surface shot = Shot();
        RECT box = {kWidth, kHeight, 0, 0};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (gdi::ColorrefFromPixel(shot.At(x, y)) == RGB(0, 0, 255)) {
                    box.left = std::min<LONG>(box.left, x), box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1),
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return std::make_pair(shot, box);
    };
    // The ink width of a number as the height label of a 1-pixel-wide stamp, where it always fits.
    auto inkWidthOf = [&](int number) {
        // The picture's height is the number to be measured, so the height label prints it. For
        // the 1000 x 200 case, the reference for the width label is a stamp of 1 x 1000.
        auto [shot, picture] = pictureOf(1, number);
        RECT label = InkBox(shot, {picture.right + 8, 0, kWidth, kHeight});
        return label.right - label.left;
    };
    const struct {
        const char* story;
        int width, height;
    } cases[] = {
        {"a wide stamp whose height label fell outside", 1000, 200},
        {"a wide stamp whose height label was cut", 1000, 480},
        {"a narrow stamp whose width label was cut", 10, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        auto [shot, picture] = pictureOf(c.width, c.height);
        ASSERT_FALSE(IsEmptyBox(picture));
        auto at = [&](int x, int y) { return gdi::ColorrefFromPixel(shot.At(x, y)); };
        EXPECT_EQ(at(picture.right + 5, (picture.top + picture.bottom) / 2), RGB(0, 0, 0)) << "height ruler";
        EXPECT_EQ(at((picture.left + picture.right) / 2, picture.bottom + 5), RGB(0, 0, 0)) << "width ruler";
        RECT heightLabel = InkBox(shot, {picture.right + 8, 0, kWidth, kHeight});
        // The whole width is searched, not just the columns under the picture, because a label can
        // be wider than a narrow picture.
        RECT widthLabel = InkBox(shot, {0, picture.bottom + 9, kWidth, kHeight});
        ASSERT_FALSE(IsEmptyBox(heightLabel));
        ASSERT_FALSE(IsEmptyBox(widthLabel));
        // Equal ink width means no digit was cut off. The references come from the same control
        // and font, so no pixel widths are written into the test.
        EXPECT_EQ(heightLabel.right - heightLabel.left, inkWidthOf(c.height)) << "the height label is whole";
        EXPECT_EQ(widthLabel.right - widthLabel.left, inkWidthOf(c.width)) << "the width label is whole";
        EXPECT_LT(heightLabel.right, kWidth) << "and inside";
        EXPECT_NEAR((widthLabel.left + widthLabel.right) / 2, (picture.left + picture.right) / 2, 2);
        // Small pictures round coarsely, so the tolerance is a tenth of the ratio plus a half:
        // 1000 x 200 has ratio 5 and may be off by 1.
        EXPECT_NEAR(double(picture.right - picture.left) / (picture.bottom - picture.top),
                    double(c.width) / c.height, 0.1 * c.width / c.height + 0.5)
            << "the picture keeps its ratio";
    }
}

TEST_F(PreviewWnd, MaskedStampShowsTheFaceWhereTheMaskIsClear) {
    CUAOBmpStampWithMask stamp;
    stamp.m_hDib = annottest::MakeDib(1, 60, 40, 0x00FF00);
    PViz mask;
    ASSERT_TRUE(mask.CreateImage(1, 60, 40, 0, nullptr, 0, 0, 15, 0, 0)); // a colour mask, made grey inside
    // Only the left 30 of 60 columns are set. The samples at x0 + 5 and x0 + 50 fall well to
    // either side of that edge.
    RECT left = {0, 0, 30, 40};
    mask.FillRect(&left, 0xFFFFFF);
    // Detach hands the block over to the stamp, so the PViz object no longer owns it.
    stamp.m_hMask = mask.Detach();
    // Taken before the stamp is shown, to prove later that the conversion to grey worked on the
    // control's copy.
    const std::string senderMask = annottest::BlockBytes(stamp.m_hMask);
    Show(&stamp);

    // With a 60 x 40 picture this gives x0 = 66 and y0 = 29.
    const int x0 = (kWidth - 60 - 8) / 2, y0 = (kHeight - 40 - 22) / 2;
    gdi::Surface shot = Shot();
    EXPECT_EQ(gdi::ColorrefFromPixel(shot.At(x0 + 5, y0 + 20)), RGB(0, 255, 0)) << "mask set: the stamp";
    EXPECT_EQ(gdi::ColorrefFromPixel(shot.At(x0 + 50, y0 + 20)), ::GetSysColor(COLOR_BTNFACE))
        << "mask clear: the button face";
    EXPECT_EQ(annottest::BlockBytes(stamp.m_hMask), senderMask) << "the sender's stamp is not touched";
    PViz kept;
    // The control's block is attached only to ask for its type. It must be detached and put back
    // below, or two owners would hold the same block.
    ASSERT_TRUE(kept.Attach(Control()->m_uaoStampWithMask.m_hMask));
    EXPECT_EQ(kept.GetImageType(), 5) << "the member copy holds the 8-bit grey mask";
    Control()->m_uaoStampWithMask.m_hMask = kept.Detach();
}

TEST_F(PreviewWnd, KeepsItsCopyAfterTheSenderDeletesAndClearsOnNull) {
    // Allocated on the heap so that it can be deleted while the control still shows it. The
    // repaint that follows can then draw only from the control's copy.
    auto* stamp = new CUAOTextStamp(TextStamp(L"Draft"));
    Show(stamp);
    delete stamp;
    ::InvalidateRect(m_preview, nullptr, TRUE);
    EXPECT_FALSE(IsEmptyBox(Ink())) << "the copy is painted";
    Show(nullptr);
    EXPECT_EQ(Control()->m_pUAO, nullptr);
    EXPECT_TRUE(IsEmptyBox(Ink())) << "NULL leaves the background alone";

    // A stamp without an image is not the same as no stamp: the control receives an object, yet
    // still has nothing to paint.
    CUAOBmpStampWithMask empty;
    Show(&empty);
    EXPECT_TRUE(IsEmptyBox(Ink())) << "an image stamp without an image shows the background";
}

TEST_F(PreviewWnd, KindsWithoutAMemberStayTheSendersAndAForgedKindIsNotCopied) {
    CUAOBookMark bookmark;
    Show(&bookmark);
    // For this kind the control keeps the sender's pointer, so the object must outlive its time in
    // the preview.
    EXPECT_EQ(Control()->m_pUAO, &bookmark);

    CUAOLine line;
    line.m_rcPos = CRect(0, 0, 50, 20);
    Show(&line);
    // A line has a member of its own, so it is copied like the stamps and the pointer leads into
    // the control.
    EXPECT_EQ(Control()->m_pUAO, &Control()->m_uaoLine);
    EXPECT_EQ(Control()->m_uaoLine.m_rcPos, line.m_rcPos);

    // A bookmark claiming the text stamp's kind is not a text stamp; reading it as one would run past it.
    CUAOBookMark forged;
    forged.m_nType = UAO_KIND_TEXTSTAMP;
    Show(&forged);
    // The claimed kind does not match the object's real class, so the control must fall back to
    // keeping the pointer rather than copy into the text stamp member.
    EXPECT_EQ(Control()->m_pUAO, &forged);
    // The control still points at a local object that is about to go out of scope. Clearing it
    // keeps later painting, before TearDown destroys the window, from reaching a dead object.
    Show(nullptr);
}

// Whole looks, at zero tolerance.
struct LookCase {
    const char* golden;
    // Takes the function that sends a stamp to the control. Each case builds its stamp locally and
    // may let it go on return, since the control has copied it by then.
    std::function<void(const std::function<void(const CUAO*)>&)> show;
};

TEST_F(PreviewWnd, LooksAsItsReferences) {
    auto image = [](int w, int h, bool masked) {
        CUAOBmpStampWithMask stamp;
        stamp.m_hDib = annottest::MakePatternDib(1, w, h);
        if (masked) {
            PViz mask;
            mask.CreateImage(5, w, h, 0, nullptr, 0, 0, 15, 0, 0);
            // The mask is first set everywhere and then cleared in the middle; the other order
            // would wipe out the hole. For 120 x 60 the cleared part is x 30 to 89 and y 15 to 44,
            // where the background shows through.
            RECT ring = {w / 4, h / 4, w * 3 / 4, h * 3 / 4};
            mask.FillRect(nullptr, 0xFFFFFF);
            mask.FillRect(&ring, 0);
            stamp.m_hMask = mask.Detach();
        }
        return stamp;
    };
    const LookCase cases[] = {
        {"preview_text_two_lines",
         [](auto show) {
             auto s = TextStamp(L"Approved\nby the board");
             show(&s);
         }},
        {"preview_text_wide",
         [](auto show) {
             auto s = TextStamp(L"CONFIDENTIAL COPY", 32);
             show(&s);
         }},
        {"preview_image_large",
         [&](auto show) {
             auto s = image(300, 240, false);
             show(&s);
         }},
        {"preview_image_small",
         [&](auto show) {
             auto s = image(48, 20, false);
             show(&s);
         }},
        {"preview_image_masked",
         [&](auto show) {
             auto s = image(120, 60, true);
             show(&s);
         }},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.golden);
        // All cases run in the same window, so each picture must also replace the one before it
        // completely.
        c.show([&](const CUAO* p) { Show(p); });
        // The reference is found by name in the golden folder, so a new case needs a PNG of that
        // name there.
        present::GoldenResult r = present::CompareWindowWithGolden(m_preview, std::string(DOD_GOLDEN_DIR) +
                                                                                  "/" + c.golden + ".png");
        EXPECT_TRUE(r.matches) << r.message;
    }
}

} // namespace
