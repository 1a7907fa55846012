// Each object's tracker: bound to the object and the window, with the object's rectangle.
#include "hostlib/annot/trackers.h"
#include "hostlib/annot/uao_stamps.h"

namespace {

// Allocates the tracker with new and hands it to the caller; no reference to it is kept here. Both
// pointers are set because the tracker's destructor passes m_pWnd to the object's RemoveTracker.
template <class Tracker> CUAORectTracker* NewTracker(CUAO* pUAO, CWnd* pWnd) {
    auto* pTracker = new Tracker;
    pTracker->m_pWnd = pWnd;
    pTracker->m_pUAO = pUAO;
    pTracker->m_rect = pUAO->GetPos();
    return pTracker;
}

} // namespace

CUAORectTracker* CUAO::MakeTracker(CWnd* pWnd) {
    return NewTracker<CUAORectTracker>(this, pWnd);
}

CUAORectTracker* CUAOLine::MakeTracker(CWnd* pWnd) {
    // The downcast holds because the template argument made a CLineTracker; only that type has
    // m_rcLine.
    auto* pTracker = static_cast<CLineTracker*>(NewTracker<CLineTracker>(this, pWnd));
    pTracker->m_rcLine = m_rcPos;
    return pTracker;
}

CUAORectTracker* CUAOStroke::MakeTracker(CWnd* pWnd) {
    return NewTracker<CUAORectTracker>(this, pWnd);
}

CUAORectTracker* CUAOSticker::MakeTracker(CWnd* pWnd) {
    return NewTracker<CStickerTracker>(this, pWnd);
}

// This tracker type derives from the non-resizing one, so a text stamp can be moved but not
// stretched.
CUAORectTracker* CUAOTextStamp::MakeTracker(CWnd* pWnd) {
    return NewTracker<CTextStampTracker>(this, pWnd);
}

CUAORectTracker* CUAOBmpStamp::MakeTracker(CWnd* pWnd) {
    return NewTracker<CBmpStampTracker>(this, pWnd);
}

CUAORectTracker* CUAOBmpStampWithMask::MakeTracker(CWnd* pWnd) {
    return NewTracker<CBmpStampTrackerMask>(this, pWnd);
}
