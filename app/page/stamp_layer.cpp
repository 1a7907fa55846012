#include "app/page/stamp_layer.h"

#include "annotation/uao.h"
#include "app/page/page_document.h"
#include "app/page/page_view.h"
#include "app/page/sheet_units.h"
#include "hostlib/annot/trackers.h"
#include "platform/windows.h"
#include "stamps/getstamp.h"

#include <map>
#include <memory>

namespace host {
namespace {

std::map<HWND, std::unique_ptr<CUAO>>& Pending() {
    static std::map<HWND, std::unique_ptr<CUAO>> pending;
    return pending;
}

// A copy of the retrieved stamp that the page owns; the text stamp's date and time are those of
// the moment it was chosen.
std::unique_ptr<CUAO> TakeStamp(CGetStamp& get) {
    switch (get.m_nStampType) {
    case STAMP_TYPE_TEXT: {
        auto stamp = std::make_unique<CUAOTextStamp>(get.m_textStamp);
        stamp->FormatText(1);
        return stamp;
    }
    case STAMP_TYPE_BMPMASK:
        return std::make_unique<CUAOBmpStampWithMask>(get.m_bmpStamp);
    case STAMP_TYPE_BMP:
        return std::make_unique<CUAOBmpStamp>(get.m_bmpStampNoMask);
    default:
        return nullptr;
    }
}

// The tracker of the selected stamp, made afresh for each use: trackers refer to their object, and
// the object may go with any change of the page. Stamps that size with their content (text) get a
// frame without handles.
std::unique_ptr<CUAORectTracker> SelectedTracker(HWND pageView) {
    CPageDocument* document = PageDocumentOf(pageView);
    CUAO* stamp = document ? document->Stamp(document->Selected()) : nullptr;
    if (!stamp)
        return nullptr;
    std::unique_ptr<CUAORectTracker> tracker(stamp->MakeTracker(CWnd::FromHandle(pageView)));
    if (!tracker)
        return nullptr;
    tracker->m_rect = SheetMapping(PageSheetRect(pageView)).ToShown(stamp->GetPos());
    const bool sizes = dynamic_cast<CUAONonResizeRectTracker*>(tracker.get()) == nullptr;
    tracker->m_nStyle =
        sizes ? CRectTracker::solidLine | CRectTracker::resizeInside : CRectTracker::dottedLine;
    return tracker;
}

// A text stamp sizes itself to its text as it draws. It does so here at the sheet's own scale, on a
// scratch DC, so that its place in sheet units never depends on the size it is shown at.
void FitToText(CUAO* stamp) {
    auto* text = dynamic_cast<CUAOTextStamp*>(stamp);
    if (!text || !text->m_bAutoSize)
        return;
    HDC scratch = CreateCompatibleDC(nullptr);
    CDC wrapper;
    wrapper.Attach(scratch);
    text->Draw(&wrapper, nullptr);
    wrapper.Detach();
    DeleteDC(scratch);
}

// Draws the stamp at its place on the sheet as shown by `mapping`: its rectangle, and a text stamp's
// font, scaled from sheet units for the one drawing, then put back.
void DrawShown(CUAO* stamp, CDC* dc, const SheetMapping& mapping) {
    FitToText(stamp);
    CRect onSheet = stamp->GetPos();
    CRect shown(mapping.ToShown(onSheet));
    auto* text = dynamic_cast<CUAOTextStamp*>(stamp);
    const LOGFONTW font = text ? text->m_lf : LOGFONTW{};
    const BOOL autoSize = text ? text->m_bAutoSize : FALSE;
    if (text) {
        text->m_lf.lfHeight = mapping.HeightToShown(font.lfHeight);
        text->m_lf.lfWidth = font.lfWidth ? mapping.HeightToShown(font.lfWidth) : 0;
        text->m_bAutoSize = FALSE;
    }
    stamp->SetPos(&shown);
    stamp->Draw(dc, nullptr);
    stamp->SetPos(&onSheet);
    if (text) {
        text->m_lf = font;
        text->m_bAutoSize = autoSize;
    }
}

} // namespace

bool ChooseStamp(HWND pageView, int position) {
    CGetStamp get(position);
    if (!pageView || !get.Load())
        return false;
    std::unique_ptr<CUAO> stamp = TakeStamp(get);
    if (!stamp)
        return false;
    Pending()[pageView] = std::move(stamp);
    return true;
}

bool HasPendingStamp(HWND pageView) {
    auto found = Pending().find(pageView);
    return found != Pending().end() && found->second;
}

bool PlacePendingStamp(HWND pageView, POINT point) {
    CPageDocument* document = PageDocumentOf(pageView);
    auto found = Pending().find(pageView);
    if (!document || found == Pending().end() || !found->second)
        return false;
    std::unique_ptr<CUAO> stamp = std::move(found->second);
    Pending().erase(found);
    FitToText(stamp.get());
    CRect pos = stamp->GetPos();
    CRect placed(point.x, point.y, point.x + pos.Width(), point.y + pos.Height());
    document->Place(std::move(stamp), placed);
    return true;
}

void PaintPlacedStamps(HWND pageView, HDC dc, const SheetMapping& mapping, const RECT& update) {
    CPageDocument* document = PageDocumentOf(pageView);
    if (!document || mapping.IsEmpty())
        return;
    CDC wrapper;
    wrapper.Attach(dc);
    for (size_t i = 0; i < document->StampCount(); ++i) {
        CUAO* stamp = document->Stamp(i);
        CRect shown(mapping.ToShown(stamp->GetPos()));
        shown.NormalizeRect();
        shown.InflateRect(1, 1);
        RECT common;
        if (IntersectRect(&common, &shown, &update))
            DrawShown(stamp, &wrapper, mapping);
    }
    wrapper.Detach();
}

size_t PlacedStampCount(HWND pageView) {
    CPageDocument* document = PageDocumentOf(pageView);
    return document ? document->StampCount() : 0;
}

void ForgetPendingStamp(HWND pageView) {
    Pending().erase(pageView);
}

void PaintSelectedTracker(HWND pageView, HDC dc) {
    std::unique_ptr<CUAORectTracker> tracker = SelectedTracker(pageView);
    if (!tracker)
        return;
    CDC wrapper;
    wrapper.Attach(dc);
    tracker->Draw(&wrapper);
    wrapper.Detach();
}

int SelectedTrackerHit(HWND pageView, POINT point) {
    std::unique_ptr<CUAORectTracker> tracker = SelectedTracker(pageView);
    return tracker ? tracker->HitTestOnSelected(CPoint(point)) : CRectTracker::hitNothing;
}

bool SetSelectedTrackerCursor(HWND pageView, UINT hitTest) {
    std::unique_ptr<CUAORectTracker> tracker = SelectedTracker(pageView);
    return tracker && tracker->SetCursor(CWnd::FromHandle(pageView), hitTest);
}

SIZE SelectedMinimumSize(HWND pageView) {
    std::unique_ptr<CUAORectTracker> tracker = SelectedTracker(pageView);
    return tracker ? SIZE(tracker->m_sizeMin) : SIZE{1, 1};
}

} // namespace host
