/*
 * Keeps, for each page view window, the stamps already placed and at most one waiting for a click.
 * ChooseStamp loads a copy into the waiting slot, PlacePendingStamp moves it to the clicked point
 * and into the placed list, and PaintPlacedStamps draws that list. The map behind them lasts for
 * the whole run, so ForgetPlacedStamps has to be called when a window goes.
 */
#include "app/stamp_layer.h"

#include "annotation/uao.h"
#include "platform/windows.h"
#include "stamps/getstamp.h"

#include <map>
#include <memory>

namespace host {
namespace {

struct PageStamps {
    CUAOList placed;
    std::unique_ptr<CUAO> pending;
};

std::map<HWND, PageStamps>& Pages() {
    static std::map<HWND, PageStamps> pages;
    return pages;
}

// Looks up without inserting, so asking about a page that has no stamps leaves no entry behind.
PageStamps* Find(HWND pageView) {
    auto found = Pages().find(pageView);
    return found == Pages().end() ? nullptr : &found->second;
}

// A copy of the retrieved stamp that the page owns; the text stamp's date and time are those of
// the moment it was chosen.
std::unique_ptr<CUAO> TakeStamp(CGetStamp& get) {
    // The type tells which member of get holds the loaded stamp. It is copied because get is a
    // local of ChooseStamp and ends with that call.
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

} // namespace

bool ChooseStamp(HWND pageView, int position) {
    CGetStamp get(position);
    if (!pageView || !get.Load())
        return false;
    std::unique_ptr<CUAO> stamp = TakeStamp(get);
    if (!stamp)
        return false;
    // Creates the page's entry on first use and destroys a stamp that was still waiting. The
    // failing returns above leave that earlier stamp in place.
    Pages()[pageView].pending = std::move(stamp);
    return true;
}

bool HasPendingStamp(HWND pageView) {
    PageStamps* page = Find(pageView);
    return page && page->pending;
}

bool PlacePendingStamp(HWND pageView, POINT point) {
    PageStamps* page = Find(pageView);
    if (!page || !page->pending)
        return false;
    CRect pos = page->pending->GetPos();
    // Only the size of the old position is kept: a stamp at 10, 10 to 110, 60 clicked at 200, 300
    // lands at 200, 300 to 300, 350.
    CRect placed(point.x, point.y, point.x + pos.Width(), point.y + pos.Height());
    page->pending->SetPos(&placed);
    // release() leaves the waiting slot empty, so the next click places nothing until another
    // stamp is chosen.
    page->placed.AddTail(page->pending.release());
    InvalidateRect(pageView, nullptr, FALSE);
    return true;
}

void PaintPlacedStamps(HWND pageView, HDC dc) {
    PageStamps* page = Find(pageView);
    if (!page)
        return;
    CDC wrapper;
    wrapper.Attach(dc);
    // Drawn from head to tail, so a stamp placed later covers an earlier one.
    for (POSITION pos = page->placed.GetHeadPosition(); pos;)
        static_cast<CUAO*>(page->placed.GetNext(pos))->Draw(&wrapper, nullptr);
    // The device context belongs to the caller; without Detach the wrapper's destructor would
    // delete it.
    wrapper.Detach();
}

size_t PlacedStampCount(HWND pageView) {
    PageStamps* page = Find(pageView);
    return page ? static_cast<size_t>(page->placed.GetCount()) : 0;
}

void ForgetPlacedStamps(HWND pageView) {
    Pages().erase(pageView);
}

} // namespace host
