// Creating a dialog from a template: the window of the dialog class sized in dialog units of the
// template font, one child per item with that font, then WM_INITDIALOG and the focus rule.
#include "platform/kernel/modules/modules.h"
#include "platform/kernel/text/lstring.h"
#include "platform/user/dialog/dialog_creation.h"
#include "platform/user/dialog/dialog_state.h"
#include "platform/user/user.h"

#include <algorithm>

namespace user::dialog {
namespace {

// Covers the full primary screen, so a task bar is not left out of it.
RECT WorkArea() {
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// The window rectangle: the template position is the window's corner, the size the client area's.
RECT PlaceDialog(const DialogTemplate& t, SIZE base, DWORD style, DWORD exStyle, HWND owner) {
    RECT units = DialogUnitsToPixels(base, t.x, t.y, t.cx, t.cy);
    RECT frame{0, 0, units.right - units.left, units.bottom - units.top};
    // The template size is that of the client area; the frame and caption are added around it
    // here.
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    POINT corner{units.left, units.top};
    // The template position counts from the owner's client corner unless DS_ABSALIGN makes it a
    // screen position.
    if ((style & WS_CHILD) || !(t.style & DS_ABSALIGN))
        if (owner)
            ClientToScreen(owner, &corner);
    // A child is placed in its parent's client coordinates, so the screen corner, centring and
    // limits below do not apply to it.
    if (style & WS_CHILD)
        return RECT{units.left, units.top, units.left + width, units.top + height};
    if (t.style & DS_CENTER) {
        RECT around = WorkArea();
        if (owner)
            GetWindowRect(owner, &around);
        // An owner from 100 to 900 and a dialog 300 wide give 100 + (800 - 300) / 2 = 350.
        corner = POINT{around.left + (around.right - around.left - width) / 2,
                       around.top + (around.bottom - around.top - height) / 2};
    }
    RECT screen = WorkArea();
    // The left and top limits are applied last, so they win when the dialog is larger than the
    // screen: 1200 wide on 1024 would give -176, and becomes 0.
    corner.x = std::max(screen.left, std::min<LONG>(corner.x, screen.right - width));
    corner.y = std::max(screen.top, std::min<LONG>(corner.y, screen.bottom - height));
    return RECT{corner.x, corner.y, corner.x + width, corner.y + height};
}

struct ItemStyles {
    DWORD style;
    DWORD exStyle;
};

// An edit's flat WS_BORDER becomes the sunken 3-D client edge, as the dialog manager gives it.
ItemStyles StylesOf(const DialogItem& item, LPCWSTR className) {
    // Each item is made a child whatever its template says, and WS_EX_NOPARENTNOTIFY keeps it from
    // sending WM_PARENTNOTIFY to the dialog.
    ItemStyles s{DWORD((item.style | WS_CHILD) & ~WS_POPUP), DWORD(item.exStyle | WS_EX_NOPARENTNOTIFY)};
    // A class given by number is not a string, so it has to be ruled out before the comparison
    // reads it.
    if ((s.style & WS_BORDER) && !IS_INTRESOURCE(className) && lstrcmpiW(className, WC_EDIT) == 0) {
        s.style &= ~WS_BORDER;
        s.exStyle |= WS_EX_CLIENTEDGE;
    }
    return s;
}

HWND CreateItem(HWND dialog, HINSTANCE instance, const DialogItem& item, SIZE base) {
    RECT r = DialogUnitsToPixels(base, item.x, item.y, item.cx, item.cy);
    LPCWSTR className = ControlClassName(item.className);
    ItemStyles s = StylesOf(item, className);
    // For a child window the menu argument carries the control's id, which is how GetDlgItem finds
    // it.
    return CreateWindowExW(s.exStyle, className, item.text, s.style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, dialog, reinterpret_cast<HMENU>(intptr_t(item.id)), instance,
                           nullptr);
}

// Creates the items in template order. False means the dialog must be given up: it was destroyed
// on the way, or an item failed without DS_NOFAILCREATE.
bool CreateItems(HWND dialog, HINSTANCE instance, const DialogTemplate& t, DialogState& state) {
    for (const DialogItem& item : t.items) {
        HWND control = CreateItem(dialog, instance, item, state.baseUnits);
        // Creating a control runs its window procedure, which can destroy the dialog. This test
        // comes before any further use of the dialog or its state.
        if (!IsWindow(dialog))
            return false;
        if (!control) {
            if (t.style & DS_NOFAILCREATE)
                continue;
            return false;
        }
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
        // The first default push button wins, and later ones leave defId alone. An id of 0 counts
        // as not yet found.
        if (!state.defId && (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
            state.defId = item.id;
    }
    return true;
}

DWORD WindowStyle(const DialogTemplate& t) {
    // The dialog is created hidden, so its controls do not appear one by one; CreateFromTemplate
    // looks at the template's own WS_VISIBLE at the end.
    DWORD style = t.style & ~WS_VISIBLE;
    if (style & DS_CONTROL)
        style &= ~(WS_CAPTION | WS_SYSMENU);
    return style;
}

DWORD WindowExStyle(const DialogTemplate& t) {
    DWORD ex = t.exStyle;
    if (t.style & DS_MODALFRAME)
        ex |= WS_EX_DLGMODALFRAME;
    // Lets tab navigation enter a dialog that is used as a page inside another one.
    if (t.style & DS_CONTROL)
        ex |= WS_EX_CONTROLPARENT;
    return ex;
}

// WM_INITDIALOG names the first tab stop; a TRUE answer gives it the focus.
void InitDialog(HWND dialog, LPARAM param) {
    HWND first = NextTabStop(dialog, nullptr, false);
    LRESULT setFocus = SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    // The handler may have closed the dialog, so it is tested again before the focus moves. A zero
    // answer means that the handler has chosen the focus itself.
    if (setFocus && first && IsWindow(dialog))
        FocusControl(dialog, first, true);
}

} // namespace

// The order is fixed: the font gives the base units, these give the window's size, and the state
// and dialog procedure must be in place before the items are created and WM_INITDIALOG is sent.
// Messages sent during the window's own creation come before the procedure is set. Each step that
// runs foreign code is followed by an IsWindow test, and null is returned once the dialog is gone.
HWND CreateFromTemplate(HINSTANCE instance, const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM param,
                        bool showNow) {
    EnsureDialogClass();
    bool ownsFont = false;
    HFONT font = CreateTemplateFont(t, &ownsFont);
    SIZE base = FontBaseUnits(font);
    DWORD style = WindowStyle(t), exStyle = WindowExStyle(t);
    // A top-level dialog is owned by the root window: a button passed as `parent` gives its frame
    // window. A child dialog keeps the exact parent.
    HWND owner = parent && !(style & WS_CHILD) ? GetAncestor(parent, GA_ROOT) : parent;
    RECT r = PlaceDialog(t, base, style, exStyle, owner);
    HWND dialog = CreateWindowExW(exStyle, t.windowClass ? t.windowClass : WC_DIALOG,
                                  t.caption ? t.caption : L"", style, r.left, r.top, r.right - r.left,
                                  r.bottom - r.top, owner, nullptr, instance, nullptr);
    if (!dialog) {
        // No state holds the font yet, so it has to be deleted here, but only if it was made for
        // this dialog.
        if (ownsFont)
            DeleteObject(font);
        return nullptr;
    }
    DialogState& state = AttachState(dialog);
    // From here on the state records the font and whether the dialog owns it, so the later failure
    // paths do not delete it themselves.
    state.font = font, state.ownsFont = ownsFont, state.baseUnits = base;
    SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    if (t.style & DS_SETFONT)
        SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The font message may already have destroyed the dialog; the first test then keeps
    // CreateItems from running on it.
    if (!IsWindow(dialog) || !CreateItems(dialog, instance, t, state)) {
        DestroyWindow(dialog);
        return nullptr;
    }
    InitDialog(dialog, param);
    if (!IsWindow(dialog))
        return nullptr;
    // Tests the template's style, because WindowStyle took WS_VISIBLE out of the one used for
    // creation. It comes after WM_INITDIALOG, so the dialog appears with its contents filled in.
    if (showNow && (t.style & WS_VISIBLE))
        ShowWindow(dialog, SW_SHOWNORMAL);
    return dialog;
}

} // namespace user::dialog

namespace user {

// The result points into the module's resource data, so it must not be freed. A missing resource,
// one too small and one with another signature all give null.
const DialogTemplate* FindDialogTemplate(HINSTANCE instance, LPCWSTR name) {
    HRSRC resource = FindResourceW(instance, name, RT_DIALOG);
    if (!resource)
        return nullptr;
    const void* bytes = LockResource(LoadResource(instance, resource));
    // The size is tested before the signature is read, so a short resource is not read past its
    // end.
    if (!bytes || SizeofResource(instance, resource) < sizeof(DialogTemplate))
        return nullptr;
    auto* t = static_cast<const DialogTemplate*>(bytes);
    return t->signature == kDialogTemplateSignature ? t : nullptr;
}

} // namespace user

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM param) {
    // The signature is read only after the null test, and a refused template leaves
    // ERROR_INVALID_PARAMETER as the last error.
    if (!dialogTemplate || dialogTemplate->signature != user::kDialogTemplateSignature) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return user::dialog::CreateFromTemplate(instance, *dialogTemplate, parent, proc, param, true);
}

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM param) {
    const user::DialogTemplate* t = user::FindDialogTemplate(instance, templateName);
    if (!t) {
        // FindDialogTemplate does not tell its failures apart, so a resource of the wrong form is
        // also reported as a name not found.
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return user::dialog::CreateFromTemplate(instance, *t, parent, proc, param, true);
}
