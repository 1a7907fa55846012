/*
 * Takes a snapshot of the host's visible windows on a timer and writes it to a folder as text and
 * PNG pictures. StartShownReport fills the single shared Report and sets the timer, whose ticks
 * the main window passes to OnShownReportTimer, and that calls Write. Write builds the text and
 * reads the pixels, compares both with the last snapshot written and leaves the files alone when
 * neither differs. StopShownReport ends the timer and clears the state.
 */
#include "app/shell/shown_report.h"

#include "app/page/page_document.h"
#include "app/page/page_view.h"
#include "app/page/sheet_units.h"
#include "app/page/stamp_layer.h"
#include "app/shell/main_window.h"
#include "platform/kernel/files/tempfiles.h"
#include "platform/present/driver.h"
#include "platform/present/png_encode.h"
#include "platform/present/sdl_presenter.h"
#include "platform/windows.h"

#include <functional>
#include <sstream>
#include <vector>

namespace host {
namespace {

constexpr UINT_PTR kReportTimer = 0x5E7;
// Each tick builds the whole text and reads every shown window's pixels before it can tell that
// nothing changed, so a shorter interval costs work even on a still screen.
constexpr UINT kReportEveryMs = 50;

// The presenter is borrowed and must stay alive until StopShownReport. The last text and pixel
// hash describe the snapshot most recently written, not the one most recently taken.
struct Report {
    std::string folder;
    present::SdlPresenter* sdl = nullptr;
    HWND mainWindow = nullptr;
    std::string lastText;
    size_t lastPixels = 0;
    unsigned seq = 0;
};

Report& State() {
    static Report report;
    return report;
}

// A null handle gives 0, which is what the focus line shows when no window has the focus.
std::string Handle(HWND hwnd) {
    std::ostringstream out;
    out << std::hex << reinterpret_cast<uintptr_t>(hwnd);
    return out.str();
}

// Keeps the report plain ASCII: each wide unit from 0x80 up becomes one question mark, so a title
// of three accented letters reads as three question marks.
std::string Narrow(const wchar_t* text) {
    std::string out;
    for (; *text; ++text)
        out += *text < 0x80 ? static_cast<char>(*text) : '?';
    return out;
}

std::string ClassOf(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return Narrow(name);
}

// At most 127 characters of a title are kept. The zeroed buffer yields an empty string when the
// window has no text.
std::string TextOf(HWND hwnd) {
    wchar_t text[128] = {};
    GetWindowTextW(hwnd, text, 128);
    return Narrow(text);
}

void Rect(std::ostream& out, const RECT& r) {
    out << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom;
}

RECT ToScreen(HWND hwnd, RECT r) {
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ClientToScreen(hwnd, &a);
    ClientToScreen(hwnd, &b);
    return RECT{a.x, a.y, b.x, b.y};
}

// The search is used as an enumeration: the predicate collects the visible windows and returns
// false for each, so no match ever ends the walk.
std::vector<HWND> ShownTopLevels() {
    std::vector<HWND> shown;
    present::FindWindowWhere(nullptr, [&](HWND w) {
        if (IsWindowVisible(w))
            shown.push_back(w);
        return false;
    });
    return shown;
}

void Windows(std::ostream& out, const std::vector<HWND>& shown) {
    for (HWND w : shown) {
        RECT r{};
        GetWindowRect(w, &r);
        out << "window " << Handle(w) << ' ' << ClassOf(w) << ' ';
        Rect(out, r);
        out << ' ' << TextOf(w) << '\n';
        // The predicate returns false here too, so that all children are visited. Their lines
        // follow their own window's line and repeat its handle as the parent.
        present::FindWindowWhere(w, [&](HWND c) {
            if (!IsWindowVisible(c))
                return false;
            RECT cr{};
            GetWindowRect(c, &cr);
            out << "child " << Handle(w) << ' ' << Handle(c) << ' ' << ClassOf(c) << ' ' << GetDlgCtrlID(c)
                << ' ';
            Rect(out, cr);
            out << '\n';
            return false;
        });
    }
}

void MenuBar(std::ostream& out, HWND mainWindow) {
    HMENU bar = GetMenu(mainWindow);
    for (int i = 0; bar && i < GetMenuItemCount(bar); ++i) {
        RECT r{};
        wchar_t title[64] = {};
        GetMenuStringW(bar, static_cast<UINT>(i), title, 64, MF_BYPOSITION);
        // An item without a rectangle is left out, but the number printed is still its position in
        // the bar, so the numbers can have gaps.
        if (!GetMenuItemRect(mainWindow, bar, static_cast<UINT>(i), &r))
            continue;
        out << "menu " << i << ' ';
        Rect(out, r);
        out << ' ' << Narrow(title) << '\n';
    }
}

// Without a document the sheet, stamp, selected and pending lines are all absent, so a reader
// cannot count on them.
void Page(std::ostream& out, HWND mainWindow) {
    HWND page = PageViewOf(mainWindow);
    CPageDocument* document = PageDocumentOf(page);
    if (!document)
        return;
    out << "sheet ";
    Rect(out, ToScreen(page, PageSheetRect(page)));
    out << '\n';
    const SheetMapping shown(PageSheetRect(page));
    for (size_t i = 0; i < document->StampCount(); ++i) {
        out << "stamp " << i << ' ';
        // Two conversions are needed: the mapping takes the stamp's position from the document's
        // units to the sheet as shown in the page view, and ToScreen then moves it from client to
        // screen coordinates.
        Rect(out, ToScreen(page, shown.ToShown(document->Stamp(i)->GetPos())));
        out << '\n';
    }
    const size_t selected = document->Selected();
    out << "selected " << (selected == CPageDocument::kNone ? -1 : static_cast<long>(selected)) << '\n';
    out << "pending " << (HasPendingStamp(page) ? 1 : 0) << '\n';
}

std::wstring PathIn(const std::string& folder, const std::string& name) {
    const std::string path = folder + "/" + name;
    return std::wstring(path.begin(), path.end());
}

// A cheap fingerprint of the pixels, so an unchanged screen is not written again.
size_t Fingerprint(const std::vector<gdi::Surface>& shots) {
    size_t hash = shots.size();
    for (const gdi::Surface& s : shots)
        for (uint32_t p : s.pixels)
            hash = hash * 1000003u ^ p;
    return hash;
}

void Write() {
    Report& report = State();
    if (!IsWindow(report.mainWindow))
        return;
    const std::string text = ShownReportText(report.mainWindow);
    const std::vector<HWND> shown = ShownTopLevels();
    // shots runs parallel to shown: the same index means the same window in both, here and in the
    // loop that writes the files.
    std::vector<gdi::Surface> shots(shown.size());
    for (size_t i = 0; i < shown.size(); ++i)
        report.sdl->ReadShown(shown[i], &shots[i]);
    const size_t pixels = Fingerprint(shots);
    // Both comparisons are needed: a moved focus may change only the text, and a repaint only the
    // pixels. The text always holds a focus line, so it never equals the initial empty string and
    // the first tick writes.
    if (text == report.lastText && pixels == report.lastPixels)
        return;
    for (size_t i = 0; i < shown.size(); ++i) {
        std::string png;
        if (present::EncodePng(shots[i], &png))
            kernel::ReplaceFileAtomically(PathIn(report.folder, Handle(shown[i]) + ".png"), png);
        // Scaled, the screen's pixels are no longer the window's own: those go beside them.
        const gdi::Surface* surface = report.sdl->Scale() != 1 ? user::TopLevelSurface(shown[i]) : nullptr;
        if (surface && present::EncodePng(*surface, &png))
            kernel::ReplaceFileAtomically(PathIn(report.folder, Handle(shown[i]) + ".surface.png"), png);
    }
    // The number rises only when a report is written, and it is added after the comparison; inside
    // the compared text it would make every tick look like a change. The report goes out after the
    // pictures, so a reader who sees a new number finds them already replaced.
    const std::string whole = "seq " + std::to_string(++report.seq) + "\n" + text;
    kernel::ReplaceFileAtomically(PathIn(report.folder, "report.txt"), whole);
    report.lastText = text;
    report.lastPixels = pixels;
}

} // namespace

std::string ShownReportText(HWND mainWindow) {
    std::ostringstream out;
    Windows(out, ShownTopLevels());
    MenuBar(out, mainWindow);
    Page(out, mainWindow);
    out << "focus " << Handle(GetFocus()) << '\n';
    return out.str();
}

void StartShownReport(const std::string& folder, present::SdlPresenter* sdl, HWND mainWindow) {
    Report& report = State();
    // Replacing the whole state also resets the sequence and the last snapshot, so a restarted
    // report begins again at seq 1.
    report = Report{folder, sdl, mainWindow, "", 0, 0};
    if (sdl && mainWindow)
        SetTimer(mainWindow, kReportTimer, kReportEveryMs, nullptr);
}

void StopShownReport() {
    Report& report = State();
    // The timer is killed before the state is cleared, because the window's handle is read from
    // that state.
    if (IsWindow(report.mainWindow))
        KillTimer(report.mainWindow, kReportTimer);
    report = Report();
}

bool OnShownReportTimer(HWND mainWindow, UINT_PTR timer) {
    // A timer message already queued when the report stops is refused here, since the cleared
    // state no longer matches the window.
    if (timer != kReportTimer || State().mainWindow != mainWindow || !State().sdl)
        return false;
    Write();
    return true;
}

} // namespace host
