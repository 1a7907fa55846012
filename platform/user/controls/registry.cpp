// Registers the system control classes as global classes when the window layer is loaded, so that
// CreateWindowExW and dialog templates find them by name without any start-up call.
#include "platform/user/controls/registry.h"
#include "platform/user/controls/button.h"

namespace user::controls {
namespace {

struct SystemClass {
    LPCWSTR name;
    WNDPROC proc;
    LPCWSTR cursor;
    int background; // COLOR_ index + 1, or 0 for none
};

const SystemClass kClasses[] = {
    {WC_BUTTON, ButtonProc, IDC_ARROW, 0},     {WC_STATIC, StaticProc, IDC_ARROW, 0},
    {WC_EDIT, EditProc, IDC_IBEAM, 0},         {WC_SCROLLBAR, ScrollBarProc, IDC_ARROW, 0},
    {WC_LISTVIEW, ListViewProc, IDC_ARROW, 0}, {WC_LISTBOX, ListBoxProc, IDC_ARROW, 0},
    {WC_COMBOBOX, ComboBoxProc, IDC_ARROW, 0},
};

bool RegisterAll() {
    bool ok = true;
    for (const SystemClass& c : kClasses) {
        WNDCLASSW wc{};
        wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
        wc.lpfnWndProc = c.proc;
        wc.hCursor = LoadCursorW(nullptr, c.cursor);
        wc.hbrBackground = c.background ? reinterpret_cast<HBRUSH>(INT_PTR(c.background)) : nullptr;
        wc.lpszClassName = c.name;
        ok = RegisterClassW(&wc) != 0 && ok;
    }
    return ok;
}

const bool kRegistered = RegisterAll();

} // namespace

} // namespace user::controls
