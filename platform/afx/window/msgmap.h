// Message maps. Each class with DECLARE_MESSAGE_MAP has a static table of entries and a link to its
// base class's table; dispatch walks the tables from the most derived class to CCmdTarget and calls
// the first entry that matches. An entry carries a small thunk that unpacks the message into the
// handler's own parameters, so handlers keep the framework's signatures.
#pragma once

#include "platform/afx/afxplatform.h"

// Turns a list of macros into constant lookup data plus the code that decodes each message.
// BEGIN_MESSAGE_MAP opens a static member function and an array inside it, the ON_ macros add
// elements, and END_MESSAGE_MAP closes the array and links it to the base class, so they must
// appear in that order. A lookup by message, code and identifier yields an entry, whose pfnCall
// then receives the target object and an AFX_MSGCALL. Window-message thunks return the message's
// result; command and notification thunks return 1 to report that they ran, except ON_COMMAND_EX,
// which passes on its handler's answer.
class CCmdTarget;

// What a thunk receives: the message as sent, the command or notification identifier and the place
// for a WM_NOTIFY result.
struct AFX_MSGCALL {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // For WM_CTLCOLOR and its reflected form this carries the CTLCOLOR_ type instead of an
    // identifier. Range handlers receive it to tell which control or command of the range was
    // meant.
    UINT nID;
    // The WM_NOTIFY thunks hand this pointer straight to the handler, so whoever fills the call
    // for a notification must point it at a real LRESULT. The thunk's own return value is separate
    // and only says that the handler ran.
    LRESULT* pResult;
};

// A plain function pointer with one signature for all handlers, so that entries of different
// shapes fit in one constant table. The target arrives as the base type and the thunk casts it
// back down.
typedef LRESULT (*AFX_PMSGCALL)(CCmdTarget* pTarget, const AFX_MSGCALL& call);

// The macros below fill this by position, so reordering or inserting fields means changing each of
// them. Window-message entries leave the code and both identifiers 0, since the message number
// alone selects them.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage; // 0 ends a table
    UINT nCode;    // control notification or WM_NOTIFY code
    UINT nID;      // first control or command identifier
    UINT nLastID;  // last identifier of a range (== nID otherwise)
    // Null only in the terminating entry, so a search has to test nMessage before it uses this.
    AFX_PMSGCALL pfnCall;
};

struct AFX_MSGMAP {
    // A function rather than the address of the base table, because that table is a static local
    // of the base class's GetThisMessageMap and is reachable only by calling it.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Messages reflected from a parent to the control that sent them.
#define WM_REFLECT_BASE 0xBC00
// The framework's pseudo-message for every WM_CTLCOLORxxx.
#define WM_CTLCOLOR 0x0019
// The types follow the order of the system's WM_CTLCOLORxxx messages, so a type equals the message
// minus WM_CTLCOLORMSGBOX: WM_CTLCOLORSTATIC is 0x0138, and 0x0138 - 0x0132 = 6, which is
// CTLCOLOR_STATIC.
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

#define afx_msg

// GetThisMessageMap is static so that a derived class can link to this exact class's table;
// GetMessageMap is virtual so that dispatch starts from the object's real class. The macro leaves
// protected access in force, so members declared after it need their own access specifier.
#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();                                                     \
    const AFX_MSGMAP* GetMessageMap() const override;

// Leaves the function body and the array open for the entries, which is why only entry macros may
// stand between this and END_MESSAGE_MAP. ThisClass is the name the thunks cast to; the sizeof
// line mentions it so that a map without entries does not leave the typedef unused. As the thunks
// are written inside a member function, they may call protected and private handlers of the class.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                                      \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() {                                                 \
        typedef theClass ThisClass;                                                                          \
        typedef baseClass TheBaseClass;                                                                      \
        (void)sizeof(ThisClass*);                                                                            \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// The all-zero entry ends the table, as no length is stored; a map with no ON_ lines still has
// this one element. The base class must have a GetThisMessageMap of its own or inherit one, since
// its address is taken here.
#define END_MESSAGE_MAP()                                                                                    \
    { 0, 0, 0, 0, nullptr }                                                                                  \
    }                                                                                                        \
    ;                                                                                                        \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};            \
    return &messageMap;                                                                                      \
    }

// The object a thunk calls; `call` is in scope as the AFX_MSGCALL.
#define AFX_THIS static_cast<ThisClass*>(pTarget)
// The lambda captures nothing, so the unary plus can turn it into a plain function pointer; the
// body can use only pTarget, call and static names. The body is a single macro argument, so a
// comma outside parentheses would split it. The cast to void keeps handlers without parameters
// from leaving call unused.
#define AFX_THUNK(body)                                                                                      \
    +[](CCmdTarget* pTarget, const AFX_MSGCALL& call) -> LRESULT {                                           \
        (void)call;                                                                                          \
        body                                                                                                 \
    }
// If the wrapper handed out is a temporary one, it is freed when the message loop next goes idle,
// so a handler should keep the HWND and not the pointer.
#define AFX_WND_OF(h) CWnd::FromHandle(reinterpret_cast<HWND>(h))
// The two macros sign-extend each half, which matters for points left of or above the origin: an
// lParam of 0x0010FFFB gives (-5, 16), where a plain LOWORD would give x = 65531.
#define AFX_POINT_OF(lp) CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp))

// Window messages.
#define AFX_VOID_MSG(msg, expr)                                                                              \
    { msg, 0, 0, 0, AFX_THUNK(expr; return 0;) }                                                             \
    ,
// Returns the handler's own result, because the system reads it: -1 makes the creation of the
// window fail, 0 lets it go on.
#define ON_WM_CREATE()                                                                                       \
    {                                                                                                        \
        WM_CREATE, 0, 0, 0,                                                                                  \
            AFX_THUNK(return AFX_THIS->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam));)             \
    }                                                                                                        \
    ,
#define ON_WM_DESTROY() AFX_VOID_MSG(WM_DESTROY, AFX_THIS->OnDestroy())
#define ON_WM_NCDESTROY() AFX_VOID_MSG(WM_NCDESTROY, AFX_THIS->OnNcDestroy())
#define ON_WM_CLOSE() AFX_VOID_MSG(WM_CLOSE, AFX_THIS->OnClose())
#define ON_WM_PAINT() AFX_VOID_MSG(WM_PAINT, AFX_THIS->OnPaint())
// The handler's result is the message's result: nonzero tells the system that the background is
// already erased. The device context in wParam belongs to the sender and is only wrapped here.
#define ON_WM_ERASEBKGND()                                                                                   \
    {                                                                                                        \
        WM_ERASEBKGND, 0, 0, 0,                                                                              \
            AFX_THUNK(return AFX_THIS->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)));)   \
    }                                                                                                        \
    ,
// wParam is the kind of resize (SIZE_MINIMIZED, SIZE_MAXIMIZED and so on); the new client width
// and height are the low and high words of lParam.
#define ON_WM_SIZE()                                                                                         \
    AFX_VOID_MSG(WM_SIZE,                                                                                    \
                 AFX_THIS->OnSize(static_cast<UINT>(call.wParam), static_cast<short>(LOWORD(call.lParam)),   \
                                  static_cast<short>(HIWORD(call.lParam))))
// The casts to short keep positions left of or above the origin negative: a low word of 0xFFF6
// becomes -10 and not 65526.
#define ON_WM_MOVE()                                                                                         \
    AFX_VOID_MSG(WM_MOVE, AFX_THIS->OnMove(static_cast<short>(LOWORD(call.lParam)),                          \
                                           static_cast<short>(HIWORD(call.lParam))))
// The low word of lParam is the hit-test code and the high word the mouse message that caused
// this. The result must be passed back, since TRUE stops further processing of the cursor.
#define ON_WM_SETCURSOR()                                                                                    \
    {                                                                                                        \
        WM_SETCURSOR, 0, 0, 0,                                                                               \
            AFX_THUNK(return AFX_THIS->OnSetCursor(AFX_WND_OF(call.wParam), LOWORD(call.lParam),             \
                                                   HIWORD(call.lParam));)                                    \
    }                                                                                                        \
    ,
// wParam holds the MK_ flags for buttons and modifier keys. The name given as fn is looked up in
// the mapped class, so a handler with other parameters fails to compile instead of misreading the
// message.
#define AFX_MOUSE_MSG(msg, fn)                                                                               \
    AFX_VOID_MSG(msg, AFX_THIS->fn(static_cast<UINT>(call.wParam), AFX_POINT_OF(call.lParam)))
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_MSG(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_MSG(WM_LBUTTONUP, OnLButtonUp)
// The system sends double-click messages only to windows whose class has the CS_DBLCLKS style; the
// same holds for the right button.
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_MSG(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_MSG(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_MSG(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_MSG(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_MSG(WM_MOUSEMOVE, OnMouseMove)
// The key flags are the low word of wParam and the signed wheel distance the high word: 0xFF88
// becomes -120, one notch towards the user. Unlike the other mouse messages, the point is in
// screen coordinates.
#define ON_WM_MOUSEWHEEL()                                                                                   \
    {                                                                                                        \
        WM_MOUSEWHEEL, 0, 0, 0,                                                                              \
            AFX_THUNK(return AFX_THIS->OnMouseWheel(                                                         \
                LOWORD(call.wParam), static_cast<short>(HIWORD(call.wParam)), AFX_POINT_OF(call.lParam));)   \
    }                                                                                                        \
    ,
// The low word of wParam is the SB_ code and the high word the thumb position, signed so that
// 0xFFFB arrives as -5. The position is meaningful only for SB_THUMBPOSITION and SB_THUMBTRACK.
// lParam is the scroll bar control's handle, or 0 when the window's own scroll bar was used.
#define AFX_SCROLL_MSG(msg, fn)                                                                              \
    AFX_VOID_MSG(msg, AFX_THIS->fn(LOWORD(call.wParam), static_cast<short>(HIWORD(call.wParam)),             \
                                   AfxScrollBarOf(call.lParam)))
#define ON_WM_HSCROLL() AFX_SCROLL_MSG(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() AFX_SCROLL_MSG(WM_VSCROLL, OnVScroll)
// Runs in the scroll bar itself after its parent reflects the message, so it calls HScroll without
// a scroll bar argument. The offset keeps it apart from a direct WM_HSCROLL: 0x0114 + 0xBC00 =
// 0xBD14.
#define ON_WM_HSCROLL_REFLECT()                                                                              \
    AFX_VOID_MSG(WM_HSCROLL + WM_REFLECT_BASE,                                                               \
                 AFX_THIS->HScroll(LOWORD(call.wParam), static_cast<short>(HIWORD(call.wParam))))
#define ON_WM_VSCROLL_REFLECT()                                                                              \
    AFX_VOID_MSG(WM_VSCROLL + WM_REFLECT_BASE,                                                               \
                 AFX_THIS->VScroll(LOWORD(call.wParam), static_cast<short>(HIWORD(call.wParam))))
// wParam is the control's identifier, and 0 when the item belongs to a menu, so a handler for both
// must look at the structure's CtlType.
#define ON_WM_DRAWITEM()                                                                                     \
    AFX_VOID_MSG(WM_DRAWITEM, AFX_THIS->OnDrawItem(static_cast<int>(call.wParam),                            \
                                                   reinterpret_cast<LPDRAWITEMSTRUCT>(call.lParam)))
// The handler answers by writing the item's size into the structure, which the sender reads after
// the call; the thunk's 0 carries no size.
#define ON_WM_MEASUREITEM()                                                                                  \
    AFX_VOID_MSG(WM_MEASUREITEM,                                                                             \
                 AFX_THIS->OnMeasureItem(static_cast<int>(call.wParam),                                      \
                                         reinterpret_cast<LPMEASUREITEMSTRUCT>(call.lParam)))
// The brush handle that the handler returns is the message's result, so the brush must outlive the
// call. One entry covers all control kinds; call.nID tells the handler which.
#define ON_WM_CTLCOLOR()                                                                                     \
    {                                                                                                        \
        WM_CTLCOLOR, 0, 0, 0,                                                                                \
            AFX_THUNK(return reinterpret_cast<LRESULT>(AFX_THIS->OnCtlColor(                                 \
                CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)), AFX_WND_OF(call.lParam), call.nID));)   \
    }                                                                                                        \
    ,
// The control colours itself here, so only the device context and the type are passed; the window
// would be the target object.
#define ON_WM_CTLCOLOR_REFLECT()                                                                             \
    {                                                                                                        \
        WM_CTLCOLOR + WM_REFLECT_BASE, 0, 0, 0,                                                              \
            AFX_THUNK(return reinterpret_cast<LRESULT>(AFX_THIS->CtlColor(                                   \
                CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)), call.nID));)                            \
    }                                                                                                        \
    ,
// The identifier stays as wide as a pointer, so one made from an address is not cut short in a
// 64-bit build.
#define ON_WM_TIMER() AFX_VOID_MSG(WM_TIMER, AFX_THIS->OnTimer(static_cast<UINT_PTR>(call.wParam)))
// The window passed is the one that loses the focus; for ON_WM_KILLFOCUS it is the one that gains
// it. The handle is null when there is no such window.
#define ON_WM_SETFOCUS() AFX_VOID_MSG(WM_SETFOCUS, AFX_THIS->OnSetFocus(AFX_WND_OF(call.wParam)))
#define ON_WM_KILLFOCUS() AFX_VOID_MSG(WM_KILLFOCUS, AFX_THIS->OnKillFocus(AFX_WND_OF(call.wParam)))
// Splits lParam into the repeat count (low word) and the flags (high word): 0x001E0001 gives a
// count of 1 and flags of 0x001E, the scan code. Bit 30 of lParam, the previous key state, is thus
// bit 14 of the flags.
#define AFX_KEY_MSG(msg, fn)                                                                                 \
    AFX_VOID_MSG(msg, AFX_THIS->fn(static_cast<UINT>(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)))
#define ON_WM_KEYDOWN() AFX_KEY_MSG(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_MSG(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() AFX_KEY_MSG(WM_CHAR, OnChar)
#define ON_WM_GETDLGCODE()                                                                                   \
    { WM_GETDLGCODE, 0, 0, 0, AFX_THUNK(return AFX_THIS->OnGetDlgCode();) }                                  \
    ,
// lParam is 0 when the change comes from a ShowWindow call, and an SW_ reason code otherwise.
#define ON_WM_SHOWWINDOW()                                                                                   \
    AFX_VOID_MSG(WM_SHOWWINDOW,                                                                              \
                 AFX_THIS->OnShowWindow(static_cast<BOOL>(call.wParam), static_cast<UINT>(call.lParam)))
// The point is in screen coordinates. When the menu is asked for from the keyboard lParam is -1,
// which unpacks to (-1, -1), so the handler must choose a place itself.
#define ON_WM_CONTEXTMENU()                                                                                  \
    AFX_VOID_MSG(WM_CONTEXTMENU, AFX_THIS->OnContextMenu(AFX_WND_OF(call.wParam), AFX_POINT_OF(call.lParam)))
// The window is the one that gains the capture, taken from lParam here and not wParam.
#define ON_WM_CAPTURECHANGED()                                                                               \
    AFX_VOID_MSG(WM_CAPTURECHANGED, AFX_THIS->OnCaptureChanged(AFX_WND_OF(call.lParam)))
// The command is passed unmasked. The system uses its low four bits itself, so a handler must
// compare nID & 0xFFF0 with the SC_ values.
#define ON_WM_SYSCOMMAND()                                                                                   \
    AFX_VOID_MSG(WM_SYSCOMMAND, AFX_THIS->OnSysCommand(static_cast<UINT>(call.wParam), call.lParam))
// The low word of lParam is the submenu's position in its parent menu; the high word is nonzero
// for the window menu.
#define ON_WM_INITMENUPOPUP()                                                                                \
    AFX_VOID_MSG(WM_INITMENUPOPUP,                                                                           \
                 AFX_THIS->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(call.wParam)),          \
                                           LOWORD(call.lParam), static_cast<BOOL>(HIWORD(call.lParam))))
// The handler changes the system's structure in place, and the limits it writes there take effect
// when the call returns.
#define ON_WM_GETMINMAXINFO()                                                                                \
    AFX_VOID_MSG(WM_GETMINMAXINFO, AFX_THIS->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(call.lParam)))

// Any message, with the raw parameters.
#define ON_MESSAGE(message, memberFxn)                                                                       \
    { message, 0, 0, 0, AFX_THUNK(return AFX_THIS->memberFxn(call.wParam, call.lParam);) }                   \
    ,

// Commands (WM_COMMAND from menus, accelerators, or controls with code 0) and control notifications.
#define ON_COMMAND(id, memberFxn) AFX_VOID_CMD(0, id, id, AFX_THIS->memberFxn())
#define ON_COMMAND_RANGE(id, idLast, memberFxn) AFX_VOID_CMD(0, id, idLast, AFX_THIS->memberFxn(call.nID))
// Returns the handler's own value where ON_COMMAND returns 1, so the handler can tell its caller
// whether it dealt with the command.
#define ON_COMMAND_EX(id, memberFxn)                                                                         \
    { WM_COMMAND, 0, id, id, AFX_THUNK(return AFX_THIS->memberFxn(call.nID);) }                              \
    ,
#define ON_CONTROL(code, id, memberFxn) AFX_VOID_CMD(code, id, id, AFX_THIS->memberFxn())
// One handler serves the identifiers from id to idLast and gets the actual one as its argument,
// for instance to work out an index as nID - id.
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn)                                                        \
    AFX_VOID_CMD(code, id, idLast, AFX_THIS->memberFxn(call.nID))
// The casts let negative constants stand inside the braces, where narrowing is an error: an
// identifier of -1 is stored as 0xFFFFFFFF. The 1 reports the command as handled, since the
// handler returns nothing.
#define AFX_VOID_CMD(code, id, idLast, expr)                                                                 \
    {                                                                                                        \
        WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(idLast),               \
            AFX_THUNK(expr; return 1;)                                                                       \
    }                                                                                                        \
    ,
// The identifiers stay 0 because the control that sent the notification is itself the target; only
// the code has to be matched.
#define ON_CONTROL_REFLECT(code, memberFxn)                                                                  \
    {                                                                                                        \
        WM_COMMAND + WM_REFLECT_BASE, static_cast<UINT>(code), 0, 0,                                         \
            AFX_THUNK(AFX_THIS->memberFxn(); return 1;)                                                      \
    }                                                                                                        \
    ,
// BN_CLICKED is 0, so this makes the same entry as ON_COMMAND for that identifier. With both in
// one table, the first one listed runs.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
// EN_UPDATE comes before the edit control redraws its changed text, EN_CHANGE after it.
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
// STN_CLICKED is also 0, so the entry equals an ON_COMMAND entry. The static control sends it only
// with the SS_NOTIFY style.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

// WM_NOTIFY: the handler gets the sender's NMHDR and sets *pResult.
#define ON_NOTIFY(code, id, memberFxn)                                                                       \
    {                                                                                                        \
        WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id),                    \
            AFX_THUNK(AFX_THIS->memberFxn(reinterpret_cast<NMHDR*>(call.lParam), call.pResult); return 1;)   \
    }                                                                                                        \
    ,
// The identifier comes first in the handler's parameters, before the NMHDR, unlike in ON_NOTIFY
// handlers.
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                                                         \
    {                                                                                                        \
        WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(idLast),                \
            AFX_THUNK(AFX_THIS->memberFxn(call.nID, reinterpret_cast<NMHDR*>(call.lParam), call.pResult);    \
                      return 1;)                                                                             \
    }                                                                                                        \
    ,
// For a control that handles its own notification. The handler still sets *pResult, which is the
// answer meant for the sender, while the 1 only marks it as handled.
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                                   \
    {                                                                                                        \
        WM_NOTIFY + WM_REFLECT_BASE, static_cast<UINT>(code), 0, 0,                                          \
            AFX_THUNK(AFX_THIS->memberFxn(reinterpret_cast<NMHDR*>(call.lParam), call.pResult); return 1;)   \
    }                                                                                                        \
    ,

// The first entry that matches, searching the maps from `pMap` towards the root.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg, UINT nCode, UINT nID);
