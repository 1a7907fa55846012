// Key state and character translation. The synchronous state (GetKeyState) follows the messages as
// they are retrieved; the asynchronous state (GetAsyncKeyState) follows the input as it arrives.
// TranslateMessage maps keys to characters by the US layout.
#include "platform/user/wm/internal.h"

#include <algorithm>
#include <cwctype>

using namespace user::detail;

namespace {

// In both tables bit 0x80 means the key is down and bit 0x01 flips on each new press, which is how
// Caps Lock is read.
struct KeyState {
    BYTE sync[256] = {};
    BYTE async[256] = {};
};

KeyState& keys() {
    static KeyState k;
    return k;
}

// Maps a left or right modifier to its common key; 0 means there is none and ends the recursion in
// Set.
int GenericOf(int vk) {
    switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    }
    return 0;
}

void Set(BYTE* table, int vk, bool down) {
    vk &= 0xff;
    // The down bit must be tested before it is written below, so that auto-repeat does not flip
    // the toggle. Starting from 0x00, a press gives 0x81, a release 0x01, the next press 0x80 and
    // its release 0x00.
    if (down && !(table[vk] & 0x80))
        table[vk] ^= 0x01; // toggles on each press
    table[vk] = BYTE(down ? (table[vk] | 0x80) : (table[vk] & ~0x80));
    // A left or right modifier also updates the common key, so code that asks only for VK_SHIFT
    // sees VK_LSHIFT too.
    if (int g = GenericOf(vk))
        Set(table, g, down);
}

struct ScanEntry {
    UINT vk;
    UINT scan;
};

// Order matters where a scan code appears twice, because the reverse lookup takes the first match:
// 0x2A gives VK_SHIFT rather than VK_LSHIFT, and 0x35 gives VK_OEM_2 rather than VK_DIVIDE.
constexpr ScanEntry kScanCodes[] = {
    {VK_ESCAPE, 0x01},   {'1', 0x02},         {'2', 0x03},          {'3', 0x04},
    {'4', 0x05},         {'5', 0x06},         {'6', 0x07},          {'7', 0x08},
    {'8', 0x09},         {'9', 0x0A},         {'0', 0x0B},          {VK_OEM_MINUS, 0x0C},
    {VK_OEM_PLUS, 0x0D}, {VK_BACK, 0x0E},     {VK_TAB, 0x0F},       {'Q', 0x10},
    {'W', 0x11},         {'E', 0x12},         {'R', 0x13},          {'T', 0x14},
    {'Y', 0x15},         {'U', 0x16},         {'I', 0x17},          {'O', 0x18},
    {'P', 0x19},         {VK_OEM_4, 0x1A},    {VK_OEM_6, 0x1B},     {VK_RETURN, 0x1C},
    {VK_CONTROL, 0x1D},  {'A', 0x1E},         {'S', 0x1F},          {'D', 0x20},
    {'F', 0x21},         {'G', 0x22},         {'H', 0x23},          {'J', 0x24},
    {'K', 0x25},         {'L', 0x26},         {VK_OEM_1, 0x27},     {VK_OEM_7, 0x28},
    {VK_OEM_3, 0x29},    {VK_SHIFT, 0x2A},    {VK_OEM_5, 0x2B},     {'Z', 0x2C},
    {'X', 0x2D},         {'C', 0x2E},         {'V', 0x2F},          {'B', 0x30},
    {'N', 0x31},         {'M', 0x32},         {VK_OEM_COMMA, 0x33}, {VK_OEM_PERIOD, 0x34},
    {VK_OEM_2, 0x35},    {VK_MULTIPLY, 0x37}, {VK_MENU, 0x38},      {VK_SPACE, 0x39},
    {VK_CAPITAL, 0x3A},  {VK_F1, 0x3B},       {VK_F2, 0x3C},        {VK_F3, 0x3D},
    {VK_F4, 0x3E},       {VK_F5, 0x3F},       {VK_F6, 0x40},        {VK_F7, 0x41},
    {VK_F8, 0x42},       {VK_F9, 0x43},       {VK_F10, 0x44},       {VK_HOME, 0x47},
    {VK_UP, 0x48},       {VK_PRIOR, 0x49},    {VK_SUBTRACT, 0x4A},  {VK_LEFT, 0x4B},
    {VK_RIGHT, 0x4D},    {VK_ADD, 0x4E},      {VK_END, 0x4F},       {VK_DOWN, 0x50},
    {VK_NEXT, 0x51},     {VK_INSERT, 0x52},   {VK_DELETE, 0x53},    {VK_F11, 0x57},
    {VK_F12, 0x58},      {VK_LSHIFT, 0x2A},   {VK_RSHIFT, 0x36},    {VK_LCONTROL, 0x1D},
    {VK_RCONTROL, 0x1D}, {VK_LMENU, 0x38},    {VK_RMENU, 0x38},     {VK_DIVIDE, 0x35},
};

// The caller must pass a digit key, as the string is indexed without a check; '2' picks index 2,
// the at sign.
wchar_t ShiftedDigit(UINT vk) {
    return L")!@#$%^&*("[vk - '0'];
}

struct OemChar {
    UINT vk;
    wchar_t plain, shifted;
};

constexpr OemChar kOemChars[] = {
    {VK_OEM_1, L';', L':'},     {VK_OEM_PLUS, L'=', L'+'},   {VK_OEM_COMMA, L',', L'<'},
    {VK_OEM_MINUS, L'-', L'_'}, {VK_OEM_PERIOD, L'.', L'>'}, {VK_OEM_2, L'/', L'?'},
    {VK_OEM_3, L'`', L'~'},     {VK_OEM_4, L'[', L'{'},      {VK_OEM_5, L'\\', L'|'},
    {VK_OEM_6, L']', L'}'},     {VK_OEM_7, L'\'', L'"'},
};

// The character a key produces with the current modifiers; 0 for none.
wchar_t CharOf(UINT vk, bool shift, bool ctrl, bool caps) {
    // Ctrl turns letters into control codes, so 'C' gives 3. Otherwise Shift and Caps Lock cancel
    // each other: either one alone gives a capital, both together a small letter.
    if (vk >= 'A' && vk <= 'Z')
        return ctrl              ? wchar_t(vk - 'A' + 1)
               : (shift != caps) ? wchar_t(vk)
                                 : wchar_t(std::towlower(wint_t(vk)));
    // This must come before the plain cases below, since with Ctrl held the remaining keys produce
    // no character except for these three.
    if (ctrl)
        return vk == VK_RETURN ? L'\n' : vk == VK_BACK ? wchar_t(0x7f) : vk == VK_OEM_4 ? wchar_t(0x1b) : 0;
    if (vk >= '0' && vk <= '9')
        return shift ? ShiftedDigit(vk) : wchar_t(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return wchar_t('0' + vk - VK_NUMPAD0);
    for (const OemChar& o : kOemChars)
        if (o.vk == vk)
            return shift ? o.shifted : o.plain;
    switch (vk) {
    case VK_SPACE:
        return L' ';
    case VK_RETURN:
        return L'\r';
    case VK_BACK:
        return 8;
    case VK_TAB:
        return 9;
    case VK_ESCAPE:
        return 27;
    case VK_MULTIPLY:
        return L'*';
    case VK_ADD:
        return L'+';
    case VK_SUBTRACT:
        return L'-';
    case VK_DECIMAL:
        return L'.';
    case VK_DIVIDE:
        return L'/';
    }
    return 0;
}

} // namespace

namespace user::detail {

void SetSyncKeyDown(int vk, bool down) {
    Set(keys().sync, vk, down);
}
void SetAsyncKeyDown(int vk, bool down) {
    Set(keys().async, vk, down);
}
bool AsyncKeyDown(int vk) {
    return keys().async[vk & 0xff] & 0x80;
}
bool SyncKeyDown(int vk) {
    return keys().sync[vk & 0xff] & 0x80;
}

// Reads the synchronous state, so the flags fit the message being retrieved and not later input.
// CookMouse updates the button before building its message, so a press includes its own flag and a
// release does not.
WPARAM MouseKeyFlags() {
    WPARAM f = 0;
    f |= SyncKeyDown(VK_LBUTTON) ? MK_LBUTTON : 0;
    f |= SyncKeyDown(VK_RBUTTON) ? MK_RBUTTON : 0;
    f |= SyncKeyDown(VK_MBUTTON) ? MK_MBUTTON : 0;
    f |= SyncKeyDown(VK_SHIFT) ? MK_SHIFT : 0;
    f |= SyncKeyDown(VK_CONTROL) ? MK_CONTROL : 0;
    return f;
}

UINT ScanCodeOf(UINT vk) {
    for (const ScanEntry& e : kScanCodes)
        if (e.vk == vk)
            return e.scan;
    return 0;
}

// Some of these keys share a scan code with another key, as VK_DIVIDE does with VK_OEM_2 (0x35);
// the extended bit that KeyLParam sets from this tells them apart.
bool IsExtendedKey(UINT vk) {
    switch (vk) {
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_RCONTROL:
    case VK_RMENU:
    case VK_DIVIDE:
        return true;
    }
    return false;
}

} // namespace user::detail

SHORT GetKeyState(int virtualKey) {
    BYTE b = keys().sync[virtualKey & 0xff];
    // The down bit moves to the sign bit, so a held key reads as negative: 0x81 becomes 0x8001,
    // and 0x01 stays 1.
    return SHORT(((b & 0x80) ? 0x8000 : 0) | (b & 0x01));
}

SHORT GetAsyncKeyState(int virtualKey) {
    // Only the down bit is reported; the toggle kept in the asynchronous table is left out.
    return AsyncKeyDown(virtualKey) ? SHORT(0x8000) : 0;
}

BOOL GetKeyboardState(LPBYTE keyState) {
    if (!keyState)
        return FALSE;
    // The caller's buffer must hold 256 bytes.
    std::copy_n(keys().sync, 256, keyState);
    return TRUE;
}

UINT MapVirtualKeyW(UINT code, UINT mapType) {
    switch (mapType) {
    case MAPVK_VK_TO_VSC:
        return ScanCodeOf(code);
    case MAPVK_VSC_TO_VK:
        for (const ScanEntry& e : kScanCodes)
            if (e.scan == code)
                return e.vk;
        return 0;
    case MAPVK_VK_TO_CHAR:
        // CharOf without modifiers gives small letters, so the result is raised: 'A' yields 'a'
        // there and 'A' here, while digits are unchanged.
        return UINT(CharOf(code, false, false, false) == 0
                        ? 0
                        : std::towupper(wint_t(CharOf(code, false, false, false))));
    }
    return 0;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) {
        // Key releases produce no character but still count as translated.
        return msg && (msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP);
    }
    // F1 asks for help: whatever the window does with the key, WM_HELP follows it.
    if (msg->wParam == VK_F1 && msg->message == WM_KEYDOWN && !SyncKeyDown(VK_CONTROL) &&
        !(msg->lParam & (1 << 30)))
        PostFront(MSG{msg->hwnd, kKeyF1, 0, 0, msg->time, msg->pt});
    // Ctrl counts only without Alt, so Ctrl+Alt+Q gives 'q' and not control code 17.
    bool shift = SyncKeyDown(VK_SHIFT), ctrl = SyncKeyDown(VK_CONTROL) && !SyncKeyDown(VK_MENU);
    bool caps = GetKeyState(VK_CAPITAL) & 1;
    wchar_t ch = CharOf(UINT(msg->wParam), shift, ctrl, caps);
    if (ch) {
        // The character keeps the key's system or ordinary kind and its lParam, so the repeat
        // count and scan code travel with it.
        UINT charMsg = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
        PostFront(MSG{msg->hwnd, charMsg, WPARAM(ch), msg->lParam, msg->time, msg->pt});
    }
    return TRUE;
}
