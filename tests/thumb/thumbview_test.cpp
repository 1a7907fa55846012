// The thumbnail view keeping its two buttons in step: the sample's zoom chosen from the original's
// fit scale, the marker following the sample and scrolling it, and what goes on to the dialog.
#include "tests/thumb/thumb_fixture.h"

namespace {

// Drives a CThumbView through real button windows and checks that its two controls agree with each
// other. Attach builds the view and its controls; an image given to the original then sets the
// sample's zoom range, zoom and scroll position, and Marker and SampleVisible report both sides in
// image pixels so that they can be compared directly. Where the sample needs pixels, the parent's
// onNotify handler answers TMBN_NEEDIMAGE by calling back into the view. Loops that attach again
// first destroy the parent, drop the view and create the parent anew.
constexpr UINT kOriginal = 11, kSample = 12;

class ThumbViewTest : public thumbtest::ThumbTest {
protected:
    // Both controls of the given client size, side by side.
    void Attach(int width, int height, bool withOriginal = true) {
        view = std::make_unique<CThumbView>();
        // The sample starts 10 pixels to the right of the original: at width 200 they span 10 to
        // 210 and 220 to 420. Without an original the view is given a null handle.
        HWND original =
            withOriginal ? MakeButton(kOriginal, {10, 10, 10 + width, 10 + height}, L"Original") : nullptr;
        HWND sample = MakeButton(kSample, {20 + width, 10, 20 + 2 * width, 10 + height}, L"Sample");
        // The controls are attached before block images are enabled, because that call names its
        // target by control id.
        view->SetButtons(original, sample);
        view->EnableBlockImage(kSample, TRUE);
    }
    CThumbButton& Original() { return view->m_btnOriginal; }
    CThumbButton& Sample() { return view->m_btnSample; }
    // The marker is in pixels of the original image, not of the control, and is empty while no
    // marker is shown.
    CRect Marker() {
        CRect r;
        Original().GetMarkerRect(&r);
        return r;
    }
    // Takes the client rectangle the sample's image occupies and maps it back to image pixels, the
    // same units as Marker. The result is not clipped to the image, so callers that need this
    // intersect it themselves.
    CRect SampleVisible() {
        CRect r;
        Sample().GetImageRect(&r, nullptr);
        Sample().ClientToImage(&r);
        return r;
    }
};

TEST_F(ThumbViewTest, SampleZoomFollowsTheOriginalsFitScale) {
    // Client widths give image areas of 12, 6 and 120 pixels (the area is 29 narrower than the
    // control); the images are fitted at 1:5 (53 -> 10, 28 -> 5), 2:1 and 20:1.
    struct Case {
        const char* name;
        int clientWidth, clientHeight, w, h;
        double fitScale;
        int zoomMin, zoomMax, zoom;
    } cases[] = {
        {"fit scale -5.3", 12 + 29, 120, 53, 10, -5.3, -5, 16, -2},
        {"fit scale -5.6", 6 + 29, 120, 28, 5, -5.6, -6, 16, -3},
        {"fit scale 2.0", 120 + 29, 140, 50, 40, 2.0, 2, 16, 4},
        {"fit scale 20", 120 + 29, 140, 6, 4, 20.0, 1, 20, 2},
    };
    for (const Case& c : cases) {
        Attach(c.clientWidth, c.clientHeight);
        auto image = thumbtest::PatternImage(c.w, c.h);
        view->SetImage(kOriginal, image.get(), TRUE, TRUE);
        double scale = 0;
        CRect r;
        Original().GetImageRect(&r, &scale);
        // Checked first, since the expected range and zoom below hold only for this exact scale:
        // 53 pixels drawn on 10 are 5.3, not the whole 5 the image was fitted by.
        EXPECT_NEAR(scale, c.fitScale, 1e-9) << c.name;
        int zoomMin = 0, zoomMax = 0;
        Sample().GetZoomRange(&zoomMin, &zoomMax);
        EXPECT_EQ(zoomMin, c.zoomMin) << c.name;
        EXPECT_EQ(zoomMax, c.zoomMax) << c.name;
        EXPECT_EQ(Sample().GetZoom(), c.zoom) << c.name;
        EXPECT_EQ(Sample().m_nImageWidth, c.w) << c.name;
        // The windows go while the button objects inside the view still exist, and only then the
        // view itself. The parent is created again because the next Attach needs one to hold its
        // controls.
        parent.DestroyWindow();
        view.reset();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Thumbnails", WS_POPUP | WS_VISIBLE, 20, 20, 600, 420,
                                    nullptr, nullptr));
    }
}

// Zoom 0 means fitted to the window. A new original must then pass on its dimensions without
// choosing a zoom, replacing the range or placing a marker.
TEST_F(ThumbViewTest, InFitModeANewOriginalOnlySizesTheSample) {
    Attach(200, 150);
    view->LetSampleFitInWindow(FALSE);
    // This range differs from what would be derived for the image below, which fits at about 1:6,
    // so a recalculation would show up in the checks.
    Sample().SetZoomRange(-4, 4);
    auto image = thumbtest::PatternImage(1000, 800);
    view->SetImage(kOriginal, image.get(), FALSE, TRUE);
    EXPECT_EQ(Sample().GetZoom(), 0);
    int zoomMin = 0, zoomMax = 0;
    Sample().GetZoomRange(&zoomMin, &zoomMax);
    EXPECT_EQ(zoomMin, -4);
    EXPECT_EQ(zoomMax, 4);
    EXPECT_TRUE(Marker().IsRectEmpty());
    EXPECT_EQ(Sample().m_nImageWidth, 1000);
    EXPECT_EQ(Sample().m_nImageHeight, 800);
}

TEST_F(ThumbViewTest, MarkerOutlinesTheCentredSampleAndStaysInStep) {
    Attach(200, 150);
    auto image = thumbtest::PatternImage(1000, 800);
    // Declared outside the handler so that the block given to the view outlives the notification
    // that asked for it.
    std::unique_ptr<PViz> block;
    // Plays the dialog's part: lParam points to the wanted rectangle in image pixels, and the
    // handler cuts exactly that piece out of the full image and hands it over while the
    // notification is still running. It is installed before the first SetImage so that no request
    // goes unanswered.
    parent.onNotify = [&](const NMTHUMBBUTTON& nm) -> LRESULT {
        if (nm.code == TMBN_NEEDIMAGE && nm.lParam) {
            const RECT& want = *reinterpret_cast<const RECT*>(nm.lParam);
            block = std::make_unique<PViz>();
            block->CreateImage(1, want.right - want.left, want.bottom - want.top, 0, nullptr, 0, 0, 15, 0, 0);
            block->CopyRect(image.get(), nullptr, &want, 0);
            view->SetImage(kSample, block.get(), TRUE, FALSE);
        }
        return 0;
    };
    view->SetImage(kOriginal, image.get(), TRUE, TRUE);
    view->SetImage(kSample, nullptr, FALSE, TRUE);
    present::RunUntilIdle();
    // The snapping tolerance below negates this zoom, so it makes sense only for a reduction.
    ASSERT_LT(Sample().GetZoom(), 0) << "a reduced original gives a reduced sample";
    const CRect visible = SampleVisible();
    EXPECT_EQ(Marker().Size(), visible.Size());
    EXPECT_LE(std::abs(Marker().CenterPoint().x - 500), 2) << "centred on the image";
    EXPECT_LE(std::abs(Marker().CenterPoint().y - 400), 2);
    // The sample scrolled to the marker, its position snapped to whole blocks of the reduction.
    const int snap = -Sample().GetZoom() / 2;
    // At 1:3 the tolerance is 3 / 2 = 1 image pixel.
    EXPECT_LE(std::abs(visible.left - Marker().left), snap);
    EXPECT_LE(std::abs(visible.top - Marker().top), snap);

    // Dragging the marker scrolls the sample; the view handles it, the dialog hears nothing of it.
    const CRect before = Marker();
    // A copy is converted to client coordinates for the mouse, while the untouched one stays in
    // image pixels for the comparison after the drag.
    CRect onScreen = before;
    Original().ImageToClient(&onScreen);
    // Ten client pixels at 1:6 are about 60 image pixels, far beyond the snapping, so the marker
    // has to end up clearly further left.
    present::Drag(Original().m_hWnd, onScreen.CenterPoint(), onScreen.CenterPoint() + CPoint(-10, -6), 4);
    EXPECT_LT(Marker().left, before.left) << "moved";
    EXPECT_LE(std::abs(SampleVisible().left - Marker().left), snap);
    EXPECT_LE(std::abs(SampleVisible().top - Marker().top), snap);

    // Zooming and dragging the sample move the marker to what the sample shows.
    HWND zoomIn = present::FindById(Sample().m_hWnd, IDC_THUMB_ZOOMIN);
    present::Click(zoomIn, present::ClientCenter(zoomIn));
    // Equality is exact here: the marker takes over the sample's rectangle, whereas a sample
    // following the marker may round to whole blocks.
    EXPECT_EQ(Marker(), SampleVisible());
    CRect r;
    Sample().GetImageRect(&r, nullptr);
    // The drag starts from the middle of the image area, which was read again after the zoom, to
    // be sure the press lands on the image.
    present::Drag(Sample().m_hWnd, r.CenterPoint(), r.CenterPoint() + CPoint(25, 15), 3);
    EXPECT_EQ(Marker(), SampleVisible());
    // The notes have not been cleared since the test began, so this covers the marker drag, the
    // zoom click and the sample drag together.
    for (const thumbtest::Notification& n : parent.notes)
        EXPECT_EQ(n.code, UINT(TMBN_NEEDIMAGE)) << "only the block requests reach the dialog";
    EXPECT_TRUE(
        thumbtest::MatchesGolden(present::CaptureWindow(Original().m_hWnd), "view_original_after_drags"));
    EXPECT_TRUE(thumbtest::MatchesGolden(present::CaptureWindow(Sample().m_hWnd), "view_sample_after_drags"));
}

// The story: the sample's zoom anchor scrolled it before the view centred it again, so every dialog
// opened on the bottom-right of the image, and a small image's marker reached past its edge.
TEST_F(ThumbViewTest, ANewOriginalCentresTheSampleAndTheMarkerOutlinesExactlyIt) {
    // An image area 171 wide, 29 less than the control's 200, explains the sizes: 171 fits at 1:1
    // and 342 at 1:2.
    struct Case {
        int w, h;
        bool scrolledBefore; // the sample scrolled away when the original comes again
    } cases[] = {
        {171, 108, false},                       // fits at 1:1: the sample at 2:1
        {100, 60, false},    {1000, 800, false}, // 1:6 fitted, 1:3 sampled
        {342, 218, false},                       // 1:2 fitted: the sample at 1:1
        {4000, 3000, false}, {1000, 800, true},  {171, 108, true},
    };
    for (const Case& c : cases) {
        const std::string name =
            std::to_string(c.w) + " x " + std::to_string(c.h) + (c.scrolledBefore ? " again" : "");
        Attach(200, 150);
        auto image = thumbtest::PatternImage(c.w, c.h);
        view->SetImage(kOriginal, image.get(), TRUE, TRUE);
        if (c.scrolledBefore) {
            // Asks for the farthest corner, so that setting the same image again has a displaced
            // sample to bring back to the centre.
            Sample().ScrollTo(INT_MAX, INT_MAX, FALSE);
            view->SetImage(kOriginal, image.get(), TRUE, TRUE);
        }
        const CRect visible = SampleVisible();
        // The visible rectangle can reach past the image where its edge falls inside the control,
        // but the marker must stop at the image.
        const CRect shown = visible & CRect(0, 0, c.w, c.h);
        // Rules out an empty marker before the comparison, which two empty rectangles would also
        // satisfy.
        ASSERT_FALSE(Marker().IsRectEmpty()) << name;
        EXPECT_EQ(Marker(), shown) << name << ": the marker outlines what the sample shows";
        // Centred to within the reduction's snapping: the space left and right differ by at most
        // one block.
        const int slack = std::max(-Sample().GetZoom(), 1);
        // Compares the hidden part on the left with that on the right. At 1:3 the slack is 3, so
        // they may differ by 4; at 1:1 or magnified it is 1, so by 2.
        EXPECT_LE(std::abs(visible.left - (c.w - visible.right)), slack + 1) << name;
        EXPECT_LE(std::abs(visible.top - (c.h - visible.bottom)), slack + 1) << name;
        parent.DestroyWindow();
        view.reset();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Thumbnails", WS_POPUP | WS_VISIBLE, 20, 20, 600, 420,
                                    nullptr, nullptr));
    }
}

TEST_F(ThumbViewTest, NotificationsTheViewDoesNotHandleReachTheDialog) {
    Attach(200, 150);
    CRect rc(1, 2, 30, 40);
    // The address of a local rectangle stands in for the one a button would send; it stays valid
    // for both calls made in each case.
    const LPARAM p = reinterpret_cast<LPARAM>(&rc);
    struct Case {
        const char* name;
        // These point at members of the view, so the table has to be built after Attach has
        // created it.
        CThumbButton* from;
        UINT code;
        LPARAM lParam;
        LRESULT handled;
    } cases[] = {
        {"marker from the sample", &Sample(), TMBN_MARKERMOVED, p, 0},
        {"zoom from the original", &Original(), TMBN_ZOOMCHANGED, p, 0},
        {"scroll from the original", &Original(), TMBN_SCROLLED, p, 0},
        {"zoom without a rectangle", &Sample(), TMBN_ZOOMCHANGED, 0, 0},
        {"below the range", &Sample(), 3002, p, 0},
        {"a block request", &Sample(), TMBN_NEEDIMAGE, p, 0},
        {"zoom from the sample", &Sample(), TMBN_ZOOMCHANGED, p, 1},
        {"marker from the original", &Original(), TMBN_MARKERMOVED, p, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view->TmbBtnCallbackProc(c.from, c.code, c.lParam), c.handled) << c.name;
        // Clears what earlier calls recorded, so the check below sees just what Notify sends by
        // way of the button.
        parent.notes.clear();
        c.from->Notify(c.code, c.lParam, TRUE);
        EXPECT_EQ(!parent.notes.empty(), c.handled == 0)
            << c.name << ": what the view leaves reaches the dialog";
    }
}

TEST_F(ThumbViewTest, IdsTheControlsLackAndAMissingOriginal) {
    Attach(200, 150, false);
    CRect whole;
    Sample().GetPartRect(THUMB_PART_WHOLE, &whole);
    EXPECT_EQ(whole, CRect(0, 0, 0, 0)) << "laid out for the original's size, which cannot be read";
    EXPECT_EQ(view->GetButton(kSample), &Sample());
    // The id is the one normally used for the original, yet the lookup fails because no control
    // was attached for it.
    EXPECT_EQ(view->GetButton(kOriginal), nullptr);
    EXPECT_EQ(view->GetButton(999), nullptr);
    auto image = thumbtest::PatternImage(20, 20);
    // An unknown id must change neither button. Attach enabled block images on the sample, so a
    // FALSE landing there by mistake would be noticed at the end.
    view->SetImage(999, image.get(), TRUE, TRUE);
    view->EnableBlockImage(999, FALSE);
    EXPECT_EQ(Original().m_pImage, nullptr);
    EXPECT_EQ(Sample().m_pImage, nullptr);
    EXPECT_TRUE(Sample().IsBlockImageEnabled());
}

// The story: the layout puts the ratio label's right edge 15 pixels past a control of the layout's
// width, so with both controls of one size (as in the auto enhance dialog) it read "(1:1".
TEST_F(ThumbViewTest, TheRatioLabelIsWholeAtBothEndsOfTheRange) {
    // The large image is reduced and the tiny one magnified, which gives two different ranges and
    // so different label texts.
    for (CSize size : {CSize(1000, 800), CSize(6, 4)}) {
        Attach(110, 110);
        auto image = thumbtest::PatternImage(size.cx, size.cy);
        view->SetImage(kOriginal, image.get(), TRUE, TRUE);
        int zoomMin = 0, zoomMax = 0;
        Sample().GetZoomRange(&zoomMin, &zoomMax);
        CRect client, whole, original;
        Sample().GetClientRect(&client);
        Sample().GetPartRect(THUMB_PART_WHOLE, &whole);
        Original().GetClientRect(&original);
        EXPECT_EQ(whole.Size(), original.Size()) << "the layout stays the original's";
        // Besides the ends of the reported range, -16 and 16 are requested whatever that range is.
        // The label is read back afterwards, so the text measured is the one the button really
        // holds.
        for (int zoom : {-16, zoomMin, zoomMax, 16}) {
            Sample().SetZoom(zoom, -1, -1);
            present::RunUntilIdle();
            CRect label;
            Sample().GetPartRect(THUMB_PART_LABEL, &label);
            const CString text = Sample().m_draw.GetLabelText();
            HDC dc = ::GetDC(nullptr);
            // The text is measured in the button's own font, and the previous font is put back
            // before the shared screen context is released.
            HGDIOBJ old = ::SelectObject(dc, Sample().GetFont()->GetSafeHandle());
            SIZE extent{};
            ::GetTextExtentPoint32W(dc, text, text.GetLength(), &extent);
            ::SelectObject(dc, old);
            ::ReleaseDC(nullptr, dc);
            // Uses the label's left edge plus the measured text width rather than its right edge,
            // since the rectangle alone does not tell whether the text fits.
            EXPECT_LE(label.left + extent.cx, client.right) << static_cast<const wchar_t*>(text);
        }
        parent.DestroyWindow();
        view.reset();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Thumbnails", WS_POPUP | WS_VISIBLE, 20, 20, 600, 420,
                                    nullptr, nullptr));
    }
}

// The story: the sample kept the zoomed block it last drew, and fitting it again showed that block
// blurred instead of the whole image.
TEST_F(ThumbViewTest, FitAgainAfterZoomingShowsTheWholeImage) {
    Attach(200, 150);
    auto image = thumbtest::PatternImage(1000, 800);
    std::unique_ptr<PViz> answer;
    // Answers both kinds of request: a rectangle gets the matching block, and none gets a copy of
    // the whole image.
    parent.onNotify = [&](const NMTHUMBBUTTON& nm) -> LRESULT {
        if (nm.code != TMBN_NEEDIMAGE)
            return 0;
        answer = std::make_unique<PViz>();
        if (nm.lParam) {
            const RECT& want = *reinterpret_cast<const RECT*>(nm.lParam);
            answer->CreateImage(1, want.right - want.left, want.bottom - want.top, 0, nullptr, 0, 0, 15, 0,
                                0);
            answer->CopyRect(image.get(), nullptr, &want, 0);
        } else {
            answer->GenerateImageW(image.get(), 15, 0, 0);
        }
        view->SetImage(kSample, answer.get(), TRUE, FALSE);
        return 0;
    };
    view->SetImage(kOriginal, image.get(), TRUE, TRUE);
    Sample().SetZoom(2, 0, 0);
    Sample().ScrollTo(400, 300, FALSE);
    present::RunUntilIdle();
    // Confirms that the sample last asked for a block, so that it holds a partial image when it is
    // fitted again.
    ASSERT_TRUE(parent.notes.back().hasRect);
    view->LetSampleFitInWindow(TRUE);
    present::RunUntilIdle();
    ASSERT_FALSE(parent.notes.empty());
    EXPECT_FALSE(parent.notes.back().hasRect) << "the fitted sample asks for the whole image";
    ASSERT_NE(Sample().m_pImage, nullptr);
    // The full width shows that the block was replaced and not merely stretched.
    EXPECT_EQ(Sample().m_pImage->GetImageWidth(), 1000);
    // On screen: the sample looks as the original does, both fitting the whole image.
    const gdi::Surface original = present::CaptureWindow(Original().m_hWnd);
    const gdi::Surface sample = present::CaptureWindow(Sample().m_hWnd);
    CRect r;
    Original().GetImageRect(&r, nullptr);
    // Both controls have the same size, so the original's rectangle serves for the sample too.
    // Right and bottom are exclusive, hence the 1 taken off to reach the last pixel.
    for (CPoint p : {r.TopLeft(), r.CenterPoint(), CPoint(r.right - 1, r.bottom - 1)})
        EXPECT_EQ(sample.At(p.x, p.y), original.At(p.x, p.y)) << p.x << ", " << p.y;
}

TEST_F(ThumbViewTest, FitAgainIgnoresItsArgument) {
    for (BOOL fit : {TRUE, FALSE}) {
        Attach(200, 150);
        auto image = thumbtest::PatternImage(1000, 800);
        view->SetImage(kOriginal, image.get(), TRUE, TRUE);
        // Makes sure there is a marker to lose, otherwise its absence after the call would prove
        // nothing.
        ASSERT_FALSE(Marker().IsRectEmpty());
        // FALSE fits the sample just as TRUE does: zoom 0 and no marker either way.
        view->LetSampleFitInWindow(fit);
        EXPECT_EQ(Sample().GetZoom(), 0) << fit;
        EXPECT_TRUE(Marker().IsRectEmpty()) << fit;
        parent.DestroyWindow();
        view.reset();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Thumbnails", WS_POPUP | WS_VISIBLE, 20, 20, 600, 420,
                                    nullptr, nullptr));
    }
}

} // namespace
