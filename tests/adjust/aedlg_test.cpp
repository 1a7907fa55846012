// The auto enhance dialog: the eight variants computed when it opens and drawn centred in their
// frames, the sample at the chosen level for its one-pixel enlarged block, and the choice made by a
// click on a frame or with the arrow keys.
#include "adjust/aedlg.h"
#include "adjust/samples.h"
#include "hostlib/image/vizfuncs.h"
#include "platform/present/golden.h"
#include "tests/adjust/adjust_fixture.h"
#include "tests/adjust/dialog_fixture.h"

#include <gtest/gtest.h>

namespace {

using adjusttest::AdjustDialogTest;
using adjusttest::FirstDifference;

using CProbedAEDlg = adjusttest::CBlockProbe<CAEDlg>;

class AutoEnhance : public AdjustDialogTest {
protected:
    // The whole image enhanced at a variant's level, as the host applies it.
    PViz Enhanced(const PViz& image, int variant) {
        PViz whole(image);
        EXPECT_TRUE(VIZ_AutoEnhancement(&image, &whole, float(variant + 1) / 8, 0, 0, 0, 0));
        return whole;
    }
    // The sample's image checked against the whole image enhanced at `variant`: it must be the last
    // block asked for, one pixel wider and taller.
    void ExpectSampleAtLevel(CProbedAEDlg& dlg, int variant) {
        PViz* shown = dlg.m_view.GetButton(IDC_AE_SAMPLE)->GetDrawImage();
        if (!shown || dlg.m_blocks.empty()) {
            ADD_FAILURE() << "no sample";
            return;
        }
        const RECT& r = dlg.m_blocks.back();
        EXPECT_EQ(shown->GetImageWidth(), r.right - r.left + 1);
        EXPECT_EQ(shown->GetImageHeight(), r.bottom - r.top + 1);
        EXPECT_EQ(FirstDifference(*shown, Enhanced(*m_photo, variant), r.left, r.top), "")
            << "level " << variant;
    }
};

TEST_F(AutoEnhance, VariantsAreTheThumbnailAtEightLevelsDrawnCentredAndWhole) {
    // Taller than wide, so the thumbnails are narrower than their frames.
    RECT tall{40, 0, 140, 149};
    m_photo = CopyImageBlock(m_photo.get(), &tall);
    CAEDlg dlg(m_photo.get(), nullptr);
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        present::RunUntilIdle();
        PViz thumb;
        int cx = dlg.m_arcVariant[1].right - dlg.m_arcVariant[1].left - 2;
        int cy = dlg.m_arcVariant[1].bottom - dlg.m_arcVariant[1].top - 2;
        thumb.CreateImage(m_photo->GetBI(), cx, cy, 1, 15, 0, 0);
        HGLOBAL block = thumb.Detach();
        ASSERT_TRUE(VIZ_CreateThumbnailFromVIZ(m_photo.get(), &block, &cx, &cy));
        thumb.Attach(block);
        EXPECT_LT(cx, dlg.m_arcVariant[0].right - dlg.m_arcVariant[0].left - 2);
        CClientDC dc(CWnd::FromHandle(dialog));
        for (int i = 0; i < kVariantCount; ++i) {
            const RECT& frame = dlg.m_arcVariant[i];
            EXPECT_EQ(frame.top, i < 4 ? dlg.m_arcVariant[0].top : dlg.m_arcVariant[4].top) << "two rows";
            if (i % 4) {
                EXPECT_GT(frame.left, dlg.m_arcVariant[i - 1].left) << "left to right";
            }
            PViz* variant = dlg.m_apVariant[i];
            ASSERT_NE(variant, nullptr);
            PViz expected(thumb);
            VIZ_AutoEnhancement(&thumb, &expected, 0.125f * float(i + 1), 0, 0, 0, 0);
            EXPECT_EQ(FirstDifference(*variant, expected, 0, 0), "") << "variant " << i;
            // Centred inside the one-pixel border; the last column and row are drawn too.
            int w = variant->GetImageWidth(), h = variant->GetImageHeight();
            int innerW = frame.right - frame.left - 2, innerH = frame.bottom - frame.top - 2;
            int x = frame.left + 1 + (innerW - w) / 2, y = frame.top + 1 + (innerH - h) / 2;
            EXPECT_GT(x, frame.left + 1) << "a narrower thumbnail is centred";
            for (POINT p : {POINT{0, 0}, POINT{w - 1, h - 1}, POINT{w / 2, h / 3}})
                EXPECT_EQ(dc.GetPixel(x + p.x, y + p.y), adjusttest::ColourAt(*variant, p.x, p.y))
                    << "variant " << i << " pixel " << p.x << "," << p.y;
            EXPECT_EQ(dc.GetPixel(x - 1, y + h / 2), ::GetSysColor(COLOR_BTNFACE)) << "nothing left of it";
        }
        RECT all = dlg.m_arcVariant[0];
        ::UnionRect(&all, &all, &dlg.m_arcVariant[7]);
        ::InflateRect(&all, 4, 4);
        gdi::Surface window = present::CaptureWindow(dialog);
        RECT outer{};
        ::GetWindowRect(dialog, &outer);
        POINT origin{0, 0};
        ::ClientToScreen(dialog, &origin);
        gdi::Surface part(all.right - all.left, all.bottom - all.top);
        for (int yy = 0; yy < part.height; ++yy)
            for (int xx = 0; xx < part.width; ++xx)
                part.Row(yy)[xx] =
                    window.At(origin.x - outer.left + all.left + xx, origin.y - outer.top + all.top + yy);
        present::GoldenResult result =
            present::CompareWithGolden(part, std::string(DOD_GOLDEN_DIR) + "/enhance_variants.png");
        EXPECT_TRUE(result.matches) << result.message;
        Screenshot(dialog, "open");
        present::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    for (PViz* variant : dlg.m_apVariant)
        EXPECT_EQ(variant, nullptr) << "closing freed the variants";
}

TEST_F(AutoEnhance, SampleShowsTheChosenLevelForItsEnlargedBlock) {
    CProbedAEDlg dlg(m_photo.get(), nullptr);
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        present::RunUntilIdle();
        EXPECT_EQ(dlg.m_nVariant, 0);
        ExpectSampleAtLevel(dlg, 0);
        // Where on a frame a click lands: its centre, one pixel past its right or bottom edge (the
        // frame's rectangle excludes them), or its last pixel inside.
        enum class At { Centre, PastRight, PastBottom, LastInside };
        struct Step {
            const char* how;
            int frame; // a frame to click, or -1
            UINT key;  // an arrow key to press, or 0
            int want;
            At at = At::Centre;
        } steps[] = {
            {"click frame 6", 5, 0, 5},
            {"right", -1, VK_RIGHT, 6},
            {"down at the bottom row", -1, VK_DOWN, 7},
            {"up", -1, VK_UP, 3},
            {"left", -1, VK_LEFT, 2},
            {"one past frame 2's right edge", 1, 0, 2, At::PastRight},
            {"one past frame 2's bottom edge", 1, 0, 2, At::PastBottom},
            {"frame 2's last pixel", 1, 0, 1, At::LastInside},
            {"click frame 1", 0, 0, 0},
            {"left at the start", -1, VK_LEFT, 0},
        };
        for (const Step& s : steps) {
            if (s.frame >= 0) {
                const RECT& f = dlg.m_arcVariant[s.frame];
                const POINT centre{(f.left + f.right) / 2, (f.top + f.bottom) / 2};
                const POINT at = s.at == At::PastRight    ? POINT{f.right, centre.y}
                                 : s.at == At::PastBottom ? POINT{centre.x, f.bottom}
                                 : s.at == At::LastInside ? POINT{f.right - 1, f.bottom - 1}
                                                          : centre;
                present::Click(dialog, at);
            } else {
                present::PressKey(s.key);
            }
            EXPECT_EQ(dlg.m_nVariant, s.want) << s.how;
            ExpectSampleAtLevel(dlg, s.want);
        }
        // Zoomed and scrolled to its corners the sample still matches, its enlarged block reaching
        // past the image at the far ones.
        CThumbButton* sample = dlg.m_view.GetButton(IDC_AE_SAMPLE);
        for (int zoom : {1, 3, -2}) {
            for (POINT at : {POINT{0, 0}, POINT{100000, 100000}, POINT{100000, 0}}) {
                sample->SetZoom(zoom, 0, 0);
                sample->ScrollTo(at.x, at.y, FALSE);
                sample->Invalidate(FALSE);
                present::RunUntilIdle();
                ExpectSampleAtLevel(dlg, 0);
            }
        }
        EXPECT_EQ(dlg.m_blocks.back().right, m_photo->GetImageWidth());
        present::Click(dialog, present::ControlCenter(dialog, IDC_AE_VARIANT_FIRST + 3));
        present::Click(dialog, present::ControlCenter(dialog, IDOK));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nVariant, 3) << "the caller reads the choice";
}

TEST_F(AutoEnhance, BlockIsTakenOnePixelLargerFromItsCorner) {
    CAEDlg dlg(m_photo.get(), nullptr);
    RECT visible{10, 20, 110, 120};
    std::unique_ptr<PViz> block = dlg.MakeSample(&visible);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->GetImageWidth(), 101);
    EXPECT_EQ(block->GetImageHeight(), 101);
    EXPECT_EQ(FirstDifference(*block, Enhanced(*m_photo, 0), 10, 20), "");
    std::unique_ptr<PViz> whole = dlg.MakeSample(nullptr);
    ASSERT_TRUE(whole);
    EXPECT_EQ(FirstDifference(*whole, Enhanced(*m_photo, 0), 0, 0), "");
}

} // namespace
