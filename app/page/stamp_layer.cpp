#include "app/page/stamp_layer.h"

#include "annotation/uao.h"
#include "app/page/page_document.h"
#include "app/page/page_view.h"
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
    const bool sizes = dynamic_cast<CUAONonResizeRectTracker*>(tracker.get()) == nullptr;
    tracker->m_nStyle =
        sizes ? CRectTracker::solidLine | CRectTracker::resizeInside : CRectTracker::dottedLine;
    return tracker;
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
    CRect pos = stamp->GetPos();
    CRect placed(point.x, point.y, point.x + pos.Width(), point.y + pos.Height());
    document->Place(std::move(stamp), placed);
    return true;
}

void PaintPlacedStamps(HWND pageView, HDC dc) {
    CPageDocument* document = PageDocumentOf(pageView);
    if (!document)
        return;
    CDC wrapper;
    wrapper.Attach(dc);
    for (size_t i = 0; i < document->StampCount(); ++i)
        document->Stamp(i)->Draw(&wrapper, nullptr);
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
