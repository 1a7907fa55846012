// A window class that records the messages a test cares about, for checking what input reached it.
#pragma once

#include "platform/user/presenter.h"
#include "platform/user/testing.h"
#include "platform/windows.h"

#include <ostream>
#include <vector>

struct RecordedMessage {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const RecordedMessage&) const = default;
};

class RecordingWindows {
public:
    RecordingWindows();  // registers L"RecTop" (top-level, CS_DBLCLKS) and L"RecChild"
    ~RecordingWindows(); // destroys what it created and unregisters the classes

    HWND TopLevel(const wchar_t* text, int x, int y, int width, int height);
    HWND Child(HWND parent, int id, const wchar_t* text, int x, int y, int width, int height);

    // Mouse, key and character messages, WM_CLOSE and WM_SYSCOMMAND, in arrival order.
    std::vector<RecordedMessage> messages;
    // Messages of one kind only.
    std::vector<RecordedMessage> Only(UINT msg) const;

private:
    std::vector<HWND> m_created;
};

// Prints as "msg 0x201 to 0x... w=1 l=(5,6)" in failure messages.
void PrintTo(const RecordedMessage& m, std::ostream* out);

inline LPARAM PointParam(int x, int y) {
    return MAKELPARAM(x, y);
}
