// Dialog data exchange and validation, with the framework's own messages.
#include "platform/afx/window/ddx.h"

#include "platform/afx/afxplatform.h"
#include "platform/afx/core/exceptions.h"
#include "platform/afx/window/winapp.h"

#include <climits>
#include <cwctype>

namespace {

// Moves values between a dialog's controls and its members, one control per DDX call, and checks
// them with the DDV calls. UpdateData builds a CDataExchange and passes it to the virtual
// DoDataExchange, whose overrides make those calls in either direction. Each DDX call records its
// control in that object, and a failing check puts the focus there, so a DDV call has to come
// straight after the DDX call for the same control. Failure travels as a user exception, which
// UpdateData turns into FALSE.
const wchar_t kParseInt[] = L"Please enter an integer.";
const wchar_t kParseUInt[] = L"Please enter a positive integer.";
const wchar_t kIntRange[] = L"Please enter an integer between %d and %d.";
const wchar_t kUIntRange[] = L"Please enter an integer between %u and %u.";
const wchar_t kMaxChars[] = L"Please enter no more than %d characters.";

// Blanks, an optional sign, at least one digit and blanks: anything else, or a value outside
// [minValue, maxValue], is not a number.
bool ParseInteger(const CString& text, long long minValue, long long maxValue, long long& value) {
    const wchar_t* p = text;
    while (*p == L' ' || *p == L'\t')
        ++p;
    bool negative = *p == L'-';
    if (*p == L'-' || *p == L'+')
        ++p;
    if (!std::iswdigit(static_cast<wint_t>(*p)))
        return false;
    long long magnitude = 0;
    for (; std::iswdigit(static_cast<wint_t>(*p)); ++p) {
        magnitude = magnitude * 10 + (*p - L'0');
        // Stopping above 2^40 keeps the next multiplication by 10 far from overflow however many
        // digits follow, and still leaves room for every int and UINT limit passed in.
        if (magnitude > (1LL << 40))
            return false;
    }
    while (*p == L' ' || *p == L'\t')
        ++p;
    if (*p)
        return false;
    // The sign is applied before the range test, so "-5" fails against a minimum of 0 while "-0"
    // passes as 0.
    value = negative ? -magnitude : magnitude;
    return value >= minValue && value <= maxValue;
}

// Writing identical text would still raise EN_CHANGE and move the caret in an edit control, so an
// unchanged text is left alone.
void SetTextIfChanged(HWND control, LPCWSTR text) {
    CString current;
    CWnd::FromHandle(control)->GetWindowText(current);
    if (current != text)
        ::SetWindowTextW(control, text);
}

CString ControlText(HWND control) {
    CString text;
    CWnd::FromHandle(control)->GetWindowText(text);
    return text;
}

// The format has to match T, because value goes through a variable argument list that converts
// nothing.
template <class T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, long long minValue, long long maxValue,
                     LPCWSTR failure, LPCWSTR format) {
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long parsed = 0;
        if (!ParseInteger(ControlText(control), minValue, maxValue, parsed)) {
            AfxMessageBox(failure, MB_ICONEXCLAMATION);
            // Fail throws, so a rejected text leaves value as it was. The message box comes first
            // because closing it would otherwise take part in the focus change that Fail makes.
            pDX->Fail();
        }
        value = static_cast<T>(parsed);
    } else {
        CString text;
        text.Format(format, value);
        SetTextIfChanged(control, text);
    }
}

} // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    m_hWndLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND control = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears the flag for controls that have no text to select.
    m_bEditLastControl = TRUE;
    return control;
}

// Focus moves only on saving, with 0 and -1 selecting the whole text so that typing replaces it.
// The exception is thrown in either direction, even when the control was not found.
void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

// Only a user exception becomes FALSE; other types pass on to the caller. Nothing is rolled back:
// members exchanged before the failing one keep their new values.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // Exchanges run repeatedly over a dialog's life, so a control attached by an earlier one is
    // skipped in both directions.
    if (rControl.m_hWnd)
        return;
    HWND control = pDX->PrepareCtrl(nIDC);
    if (!control || !rControl.SubclassWindow(control))
        AfxThrowNotSupportedException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ControlText(control);
    else
        SetTextIfChanged(control, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    ExchangeInteger(pDX, nIDC, value, INT_MIN, INT_MAX, kParseInt, L"%d");
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
    ExchangeInteger(pDX, nIDC, value, INT_MIN, INT_MAX, kParseInt, L"%ld");
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    ExchangeInteger(pDX, nIDC, value, 0, UINT_MAX, kParseUInt, L"%u");
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0));
    } else {
        // The valid states are unchecked 0, checked 1 and indeterminate 2. Anything else is reset
        // in the caller's member too, since value is a reference.
        if (value < 0 || value > 2)
            value = 0;
        ::SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

// The radio buttons from nIDC to the next WS_GROUP control; value is the checked one's index or -1.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (HWND h = control; h; h = ::GetWindow(h, GW_HWNDNEXT), ++index) {
        // The first button normally carries WS_GROUP itself, so the style ends the walk only from
        // the second window on. With three buttons and the second checked, saving gives 1; loading
        // -1 matches no index and clears them all.
        if (h != control && (::GetWindowLongW(h, GWL_STYLE) & WS_GROUP))
            break;
        if (pDX->m_bSaveAndValidate) {
            if (::SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = index;
        } else {
            ::SendMessageW(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
}

// An index of -1 means no selection in both directions: CB_GETCURSEL returns it when nothing is
// selected, and CB_SETCURSEL clears the selection when given it.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(control, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(control, LB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value) {
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(control, SBM_GETPOS, 0, 0));
    else
        ::SendMessageW(control, SBM_SETPOS, static_cast<WPARAM>(value), TRUE);
}

// A text of exactly nChars passes. EM_LIMITTEXT restricts what the user types, not text set by the
// program, so the check on saving is still needed.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    if (pDX->m_bSaveAndValidate && value.GetLength() > nChars) {
        CString message;
        message.Format(kMaxChars, nChars);
        AfxMessageBox(message, MB_ICONEXCLAMATION);
        pDX->Fail();
    } else if (!pDX->m_bSaveAndValidate && pDX->m_hWndLastControl && pDX->m_bEditLastControl) {
        ::SendMessageW(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
    }
}

// Both limits are allowed values: with 1 and 10, 10 passes and 11 fails. Loading checks nothing,
// so an out-of-range member is still displayed.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal)) {
        CString message;
        message.Format(kIntRange, minVal, maxVal);
        AfxMessageBox(message, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

// Kept apart from the int version so that limits above INT_MAX compare and print as unsigned.
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal)) {
        CString message;
        message.Format(kUIntRange, minVal, maxVal);
        AfxMessageBox(message, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}
