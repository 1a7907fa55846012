/*
 * Drives the thumbnail dialog through a table of actions, checking each against the controls' own
 * zoom, scroll or marker state and saving a screenshot after it. The table runs in a script queued
 * before the menu command is sent, because the dialog is modal and the send returns only once it
 * has closed. Steps build on each other: a drag starts from the zoom that the earlier clicks left.
 * The first failure ends the table, and its text reaches the caller through tour.error.
 */
#include "app/tour/thumb_tour.h"

#include "app/menus/samples_menu.h"
#include "app/samples/thumb_dialog.h"
#include "platform/present/driver.h"
#include "platform/windows.h"

#include <functional>

namespace host {
namespace {

struct ThumbStep {
    const char* shot;
    const char* what;
    // Acts on the dialog and tells whether the controls show the change.
    std::function<bool(CThumbSampleDialog&)> act;
};

// Turns the button's image rectangle from client into image coordinates, which gives the part of
// the image on show.
CRect VisibleOf(CThumbButton& button) {
    CRect r;
    button.GetImageRect(&r, nullptr);
    button.ClientToImage(&r);
    return r;
}

// Success means that the zoom value rose, so a click that leaves the zoom where it was fails the
// step.
bool ZoomIn(CThumbSampleDialog& d, CPoint at) {
    CThumbButton& sample = d.m_view.m_btnSample;
    const int before = sample.GetZoom();
    HWND zoomIn = present::FindById(sample.m_hWnd, IDC_THUMB_ZOOMIN);
    if (!zoomIn)
        return false;
    present::Click(zoomIn, at); // a different point each time, so two clicks are not a double-click
    return sample.GetZoom() > before;
}

bool DragSample(CThumbSampleDialog& d) {
    CThumbButton& sample = d.m_view.m_btnSample;
    CPoint before;
    sample.GetScrollOrigin(&before);
    CRect r;
    sample.GetImageRect(&r, nullptr);
    present::Drag(sample.m_hWnd, r.CenterPoint(), r.CenterPoint() + CPoint(-60, -40), 6);
    CPoint after;
    sample.GetScrollOrigin(&after);
    return after != before;
}

bool DragMarker(CThumbSampleDialog& d) {
    CThumbButton& original = d.m_view.m_btnOriginal;
    CRect marker;
    original.GetMarkerRect(&marker);
    // Kept in image coordinates, because ImageToClient overwrites the marker with client ones for
    // the drag.
    const CRect before = marker;
    original.ImageToClient(&marker);
    present::Drag(original.m_hWnd, marker.CenterPoint(), marker.CenterPoint() + CPoint(-25, 18), 5);
    original.GetMarkerRect(&marker);
    // The marker must have moved, and its size must equal the area the sample shows; their
    // positions are not compared.
    return marker != before && VisibleOf(d.m_view.m_btnSample).Size() == marker.Size();
}

bool ShiftClick(CThumbSampleDialog& d) {
    CThumbButton& sample = d.m_view.m_btnSample;
    const int before = sample.GetZoom();
    CRect r;
    sample.GetImageRect(&r, nullptr);
    present::KeyDown(VK_SHIFT);
    present::Click(sample.m_hWnd, r.TopLeft() + CPoint(r.Width() / 3, r.Height() / 3));
    // Released before the result is judged, so Shift is not still down for the Escape that closes
    // the dialog.
    present::KeyUp(VK_SHIFT);
    return sample.GetZoom() > before;
}

const ThumbStep kSteps[] = {
    {"thumb-open.png", "the dialog opens", [](CThumbSampleDialog&) { return true; }},
    {"thumb-zoom-1.png", "the first zoom-in", [](CThumbSampleDialog& d) { return ZoomIn(d, CPoint(4, 4)); }},
    {"thumb-zoom-2.png", "the second zoom-in", [](CThumbSampleDialog& d) { return ZoomIn(d, CPoint(9, 9)); }},
    {"thumb-drag-sample.png", "dragging the sample", DragSample},
    {"thumb-drag-marker.png", "dragging the marker", DragMarker},
    {"thumb-shift-click.png", "a Shift-click on the sample", ShiftClick},
};

} // namespace

bool TourThumbnailView(TourContext& tour) {
    bool opened = false;
    std::string error;
    {
        present::ModalScripts scripts;
        scripts.Then([&](HWND hwnd) {
            opened = true;
            // Null if the window is not this dialog class; the loop then fails on its first entry.
            auto* dialog = dynamic_cast<CThumbSampleDialog*>(CWnd::FromHandlePermanent(hwnd));
            for (const ThumbStep& step : kSteps) {
                if (!dialog || !step.act(*dialog)) {
                    error = std::string("the thumbnail view did not show ") + step.what;
                    break;
                }
                const std::string path = tour.folder + "/" + step.shot;
                if (!present::SaveWindowPng(hwnd, path, &error))
                    break;
                tour.screenshots.push_back(path);
            }
            // Pressed after a failure too, or the dialog would stay open and the send below would
            // not return.
            present::PressKey(VK_ESCAPE);
        });
        SendMessageW(tour.mainWindow, WM_COMMAND, ID_THUMB_DIALOG, 0);
    }
    if (!opened)
        error = "the thumbnail view did not open";
    if (!error.empty()) {
        tour.error = error;
        return false;
    }
    return true;
}

} // namespace host
