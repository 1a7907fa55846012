// The host's thumbnail sample: the sample shows the processed block of exactly what it shows, and
// the view's marker and zoom follow the user's actions in the dialog.
#include "app/base/host_app.h"
#include "app/samples/thumb_dialog.h"
#include "app/samples/thumb_photo.h"
#include "hostlib/image/vizfuncs.h"
#include "tests/thumb/thumb_fixture.h"

#include <cstring>

namespace {

using host::CThumbSampleDialog;

// The colour the dialog's adjustment gives one pixel.
COLORREF Processed(COLORREF c) {
    // The expected colour comes from running a one-pixel image through VIZ_CBEnhancement and
    // VIZ_DrawImage and reading it back from a memory bitmap, so the test holds no copy of the
    // arithmetic. The contrast and brightness arrays must match what the dialog applies, or the
    // colour checks at the end of the sample test fail.
    PViz one, out;
    one.CreateImage(1, 1, 1, 0, nullptr, 0, 0, 15, 0, 0);
    // COLORREF keeps red in the low byte while this fill value has red on top, so the bytes are
    // swapped: 0x030201 becomes 0x010203.
    one.FillRect(nullptr, (ULONGLONG(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    const int contrast[4] = {25, 25, 25, 25}, brightness[4] = {10, 10, 10, 10};
    VIZ_CBEnhancement(&one, &out, contrast, brightness, 0, 0, 0);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateBitmap(1, 1, 1, 32, nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT r{0, 0, 1, 1};
    VIZ_DrawImage(dc, &out, POINT{0, 0}, nullptr, &r, 1);
    // The pixel has to be read while the bitmap is still selected into the DC.
    COLORREF got = ::GetPixel(dc, 0, 0);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return got;
}

TEST(HostThumbnailView, SampleShowsTheProcessedBlockItAskedFor) {
    host::CHostApp app;
    auto image = thumbtest::PatternImage(1200, 900);
    // Taken after the app and the pattern image exist, so the comparison at the end covers only
    // what the dialog's block creates and must give back.
    const present::Counters start = present::ReadCounters();
    {
        CThumbSampleDialog dialog(nullptr, image.get());
        present::ModalScripts scripts;
        // The script is queued before DoModal because that call blocks until the dialog ends; the
        // EndDialog at the end of the script is what lets it return IDOK.
        scripts.Then([&](HWND hwnd) {
            CThumbButton& sample = dialog.m_view.m_btnSample;
            CThumbButton& original = dialog.m_view.m_btnOriginal;
            present::RunUntilIdle();
            ASSERT_LT(sample.GetZoom(), 0) << "a reduced sample for a reduced original";
            EXPECT_GE(dialog.m_nBlockRequests, 1);
            CRect r;
            sample.GetImageRect(&r, nullptr);
            // ClientToImage converts in place, so a copy goes in and r keeps the client
            // coordinates for the drag below.
            CRect visible = r;
            sample.ClientToImage(&visible);
            EXPECT_EQ(dialog.m_rcLastBlock, visible) << "the block is exactly what the sample shows";

            HWND zoomIn = present::FindById(sample.m_hWnd, IDC_THUMB_ZOOMIN);
            const int before = sample.GetZoom();
            present::Click(zoomIn, CPoint(4, 4));
            present::Click(zoomIn, CPoint(9, 9));
            EXPECT_GT(sample.GetZoom(), before + 1) << "two clicks, two steps";
            present::Drag(sample.m_hWnd, r.CenterPoint(), r.CenterPoint() + CPoint(-30, -20), 4);
            CRect marker;
            original.GetMarkerRect(&marker);
            // The zoom clicks and the drag may have changed the image's place in the button, so
            // the rectangle is fetched again before it is converted and compared in image pixels.
            sample.GetImageRect(&r, nullptr);
            visible = r;
            sample.ClientToImage(&visible);
            EXPECT_EQ(marker, visible) << "the marker outlines what the sample shows";

            // Magnified, each screen pixel is one image pixel, so its colour is that pixel processed.
            for (int i = 0; i < 8 && sample.GetZoom() < 1; ++i)
                present::Click(zoomIn, CPoint(4 + 5 * (i % 2), 4 + 5 * (i % 2)));
            // The loop stops after eight clicks even if the zoom never gets there, so the level is
            // checked before pixels are compared.
            ASSERT_GE(sample.GetZoom(), 1);
            sample.GetImageRect(&r, nullptr);
            const gdi::Surface shot = present::CaptureWindow(sample.m_hWnd);
            for (CPoint at : {r.TopLeft() + CPoint(5, 5), r.CenterPoint()}) {
                // The captured surface is indexed by client position and the pattern by image
                // position, so both are kept.
                CPoint pixel = at;
                sample.ClientToImage(&pixel);
                EXPECT_EQ(gdi::ColorrefFromPixel(shot.At(at.x, at.y)),
                          Processed(thumbtest::PatternColor(pixel.x, pixel.y)))
                    << at.x << ", " << at.y;
            }
            ::EndDialog(hwnd, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    // Pending messages are run and MFC's temporary CWnd wrappers dropped first, so that neither is
    // left over when the counters are compared.
    present::RunUntilIdle();
    CWnd::DeleteTempMap();
    EXPECT_EQ(present::ReadCounters(), start);
}

TEST(HostThumbnailView, GeneratedPhotoIsTheSameEveryTime) {
    auto a = host::GeneratePhoto(300, 200), b = host::GeneratePhoto(300, 200);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetImageWidth(), 300);
    const BITMAPINFOHEADER* ha = a->GetBIH();
    const BITMAPINFOHEADER* hb = b->GetBIH();
    // The span is the header plus biSizeImage bytes after it, so a difference in dimensions or
    // format fails as well as one in the pixel data.
    EXPECT_EQ(std::memcmp(ha, hb, ha->biSize + ha->biSizeImage), 0);
}

} // namespace
