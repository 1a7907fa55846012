// What every standard control shares: its state kept beside the window, the font it draws with,
// the notifications it sends its parent, the colours the parent chooses and scoped device contexts.
#pragma once

#include "platform/user/user.h"

#include <map>
#include <memory>

namespace user::controls {

// A control's state, created on WM_NCCREATE and dropped on WM_NCDESTROY, found by its handle.
template <class State> class StateTable {
public:
    State* Get(HWND hwnd) {
        auto it = m_states.find(hwnd);
        return it == m_states.end() ? nullptr : it->second.get();
    }
    State& Attach(HWND hwnd) {
        auto& slot = m_states[hwnd];
        slot = std::make_unique<State>();
        return *slot;
    }
    void Drop(HWND hwnd) { m_states.erase(hwnd); }
    // A control's window procedure: the state lives from WM_NCCREATE to WM_NCDESTROY, and every
    // message in between goes to `dispatch` with it.
    template <class Dispatch>
    LRESULT Route(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, Dispatch dispatch) {
        if (msg == WM_NCCREATE)
            Attach(hwnd);
        if (msg == WM_NCDESTROY) {
            Drop(hwnd);
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        }
        State* s = Get(hwnd);
        return s ? dispatch(hwnd, *s, msg, wParam, lParam) : DefWindowProcW(hwnd, msg, wParam, lParam);
    }

private:
    std::map<HWND, std::unique_ptr<State>> m_states;
};

// The font set with WM_SETFONT, else the default GUI font.
HFONT ControlFont(HWND hwnd);
DWORD StyleOf(HWND hwnd);

// WM_COMMAND to the parent with the control's id and `code`.
void NotifyCommand(HWND control, WORD code);
// WM_NOTIFY to the parent; fills in the header's sender, id and code.
LRESULT NotifyParent(HWND control, NMHDR* header, UINT code);
// WM_CTLCOLOR* asked of the parent (or the default procedure when there is none); sets the DC's
// colours and returns the brush the background is filled with.
HBRUSH AskColors(HWND control, UINT ctlColorMsg, HDC dc);

// GetDC with the control's font selected, released on scope exit.
class ControlDC {
public:
    explicit ControlDC(HWND hwnd);
    ~ControlDC();
    ControlDC(const ControlDC&) = delete;
    ControlDC& operator=(const ControlDC&) = delete;
    HDC dc() const { return m_dc; }

private:
    HWND m_hwnd;
    HDC m_dc;
    int m_saved;
};

// Restores everything selected into or set on a DC when it goes out of scope.
class SavedDC {
public:
    explicit SavedDC(HDC dc) : m_dc(dc), m_saved(SaveDC(dc)) {}
    ~SavedDC() { RestoreDC(m_dc, m_saved); }
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;

private:
    HDC m_dc;
    int m_saved;
};

// One WM_PAINT: `paint(dc)` between BeginPaint and EndPaint, with the DC restored before EndPaint.
template <class Paint> LRESULT PaintCycle(HWND hwnd, Paint paint) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    {
        SavedDC saved(dc);
        paint(dc);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

inline int RectWidth(const RECT& r) {
    return r.right - r.left;
}
inline int RectHeight(const RECT& r) {
    return r.bottom - r.top;
}
inline POINT PointFromLParam(LPARAM lParam) {
    return POINT{short(LOWORD(lParam)), short(HIWORD(lParam))};
}
inline bool KeyIsDown(int vk) {
    return (GetKeyState(vk) & 0x8000) != 0;
}

} // namespace user::controls
