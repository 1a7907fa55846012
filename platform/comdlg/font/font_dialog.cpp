// The font dialog's procedure. The three name boxes and their lists stay in step: picking in a list
// writes its box, typing in a box selects the matching list item; every change repaints the sample.
// OK checks a typed family and size before it writes the caller's structure.
#include "platform/comdlg/font/font_dialog.h"
#include "platform/user/window_text.h"

#include <cwchar>
#include <string>

namespace comdlg::font {
namespace {

// Runs the dialog on the FontDialogState that ChooseFontW passes in. WM_INITDIALOG stores its
// pointer in the window and fills the controls; after that, WM_COMMAND goes through OnCommand to
// the handlers for lists, boxes and effects. These change only the working font and colour in the
// state, which the sample control is given as well. The caller's structure is written by WriteBack
// alone, after Validate has accepted the boxes.
FontDialogState* StateOf(HWND dialog) {
    return reinterpret_cast<FontDialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

std::wstring TextOf(HWND dialog, int id) {
    return user::WindowText(GetDlgItem(dialog, id));
}

// Setting the text sends EN_CHANGE before the call returns. The flag makes OnCommand ignore it;
// otherwise writing a box after a list pick would run OnBoxTyped as if the user had typed.
void SetText(FontDialogState& s, HWND dialog, int id, const std::wstring& text) {
    s.updating = true;
    SetDlgItemTextW(dialog, id, text.c_str());
    s.updating = false;
}

int Selected(HWND dialog, int listId) {
    return int(SendDlgItemMessageW(dialog, listId, LB_GETCURSEL, 0, 0));
}

void Select(HWND dialog, int listId, int index) {
    SendDlgItemMessageW(dialog, listId, LB_SETCURSEL, WPARAM(index), 0);
}

// Starting at -1 searches the whole list. The match is on the full text without regard to case,
// and a miss gives a negative result, which Select takes as no selection.
int FindExact(HWND dialog, int listId, const std::wstring& text) {
    return int(SendDlgItemMessageW(dialog, listId, LB_FINDSTRINGEXACT, WPARAM(-1),
                                   reinterpret_cast<LPARAM>(text.c_str())));
}

void RepaintSample(HWND dialog) {
    InvalidateRect(GetDlgItem(dialog, IDC_FONT_SAMPLE), nullptr, TRUE);
}

// The styles of the current family, keeping the chosen style's place when the family has it.
void FillStyles(FontDialogState& s, HWND dialog) {
    s.styles = StylesOf(s.lf.lfFaceName);
    SendDlgItemMessageW(dialog, IDC_FONT_STYLE_LIST, LB_RESETCONTENT, 0, 0);
    // The first style is the fallback, which needs s.styles to hold at least one; StylesOf gives
    // four.
    int chosen = 0;
    for (size_t i = 0; i < s.styles.size(); ++i) {
        SendDlgItemMessageW(dialog, IDC_FONT_STYLE_LIST, LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(s.styles[i].label.c_str()));
        // Compares bold or not and italic or not, never the exact weight. A font of weight 700
        // stays bold in a family whose bold face has 800, and takes over the 800 below.
        if ((s.styles[i].weight >= 600) == (s.lf.lfWeight >= 600) &&
            s.styles[i].italic == (s.lf.lfItalic != 0))
            chosen = int(i);
    }
    Select(dialog, IDC_FONT_STYLE_LIST, chosen);
    s.lf.lfWeight = s.styles[chosen].weight;
    s.lf.lfItalic = s.styles[chosen].italic;
    SetText(s, dialog, IDC_FONT_STYLE_EDIT, s.styles[chosen].label);
}

void SetFamily(FontDialogState& s, HWND dialog, const std::wstring& family) {
    wcsncpy(s.lf.lfFaceName, family.c_str(), LF_FACESIZE - 1);
    // wcsncpy leaves no terminator when the name fills the space, so the last character is set by
    // hand.
    s.lf.lfFaceName[LF_FACESIZE - 1] = 0;
    // Has to follow the copy, since FillStyles reads the family from lfFaceName.
    FillStyles(s, dialog);
}

// The caller's family when it is installed, else the family the font engine draws that font with.
std::wstring InitialFamily(const FontDialogState& s) {
    // The order counts: the requested name is tried against the whole list before the font
    // engine's substitute. Returning the list's own spelling lets FindExact and the box agree with
    // it.
    for (const std::wstring& name : {std::wstring(s.lf.lfFaceName), MatchedFamily(s.lf)})
        for (const std::wstring& family : s.families)
            if (!name.empty() && wcscasecmp(family.c_str(), name.c_str()) == 0)
                return family;
    // Needs a list that isn't empty, which ChooseFontW checks before it opens the dialog.
    return s.families.front();
}

void FillColors(FontDialogState& s, HWND dialog) {
    HWND combo = GetDlgItem(dialog, IDC_FONT_COLOR);
    int chosen = -1;
    for (const NamedColor& c : ClassicColors()) {
        int index = int(SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.name)));
        // The colour travels with the item, so OnEffect reads it back from there and needs no
        // lookup by name or row.
        SendMessageW(combo, CB_SETITEMDATA, WPARAM(index), LPARAM(c.color));
        if (c.color == s.color)
            chosen = index;
    }
    // A colour of the caller's that is none of the sixteen stays on offer, so OK keeps it.
    if (chosen < 0) {
        chosen = int(SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Custom")));
        SendMessageW(combo, CB_SETITEMDATA, WPARAM(chosen), LPARAM(s.color));
    }
    SendMessageW(combo, CB_SETCURSEL, WPARAM(chosen), 0);
}

// Used without CF_EFFECTS. Strikeout and underline then keep the values the state began with, and
// WriteBack leaves the caller's colour alone.
void HideEffects(HWND dialog) {
    for (int id :
         {IDC_FONT_EFFECTS, IDC_FONT_STRIKEOUT, IDC_FONT_UNDERLINE, IDC_FONT_COLOR_LABEL, IDC_FONT_COLOR})
        ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
}

// Fills the controls from the state and also settles the state itself, so that OK without any
// change returns the font the dialog shows.
void OnInit(FontDialogState& s, HWND dialog) {
    for (const std::wstring& family : s.families)
        SendDlgItemMessageW(dialog, IDC_FONT_FACE_LIST, LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(family.c_str()));
    std::wstring family = InitialFamily(s);
    Select(dialog, IDC_FONT_FACE_LIST, FindExact(dialog, IDC_FONT_FACE_LIST, family));
    SetText(s, dialog, IDC_FONT_FACE_EDIT, family);
    SetFamily(s, dialog, family);

    int points = PointsFromHeight(s.lf.lfHeight);
    for (int size : UsualSizes())
        SendDlgItemMessageW(dialog, IDC_FONT_SIZE_LIST, LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(std::to_wstring(size).c_str()));
    SetText(s, dialog, IDC_FONT_SIZE_EDIT, std::to_wstring(points));
    // A size outside the usual ones shows in the box with no list row selected.
    Select(dialog, IDC_FONT_SIZE_LIST, FindExact(dialog, IDC_FONT_SIZE_LIST, std::to_wstring(points)));
    // Written back from the rounded points, so the font matches the number shown: a height of -18
    // shows as 14 points and becomes -19.
    s.lf.lfHeight = HeightFromPoints(points);
    // A width of 0 lets the font engine choose one that suits the new height.
    s.lf.lfWidth = 0;

    if (s.effects) {
        CheckDlgButton(dialog, IDC_FONT_STRIKEOUT, s.lf.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dialog, IDC_FONT_UNDERLINE, s.lf.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
        FillColors(s, dialog);
    } else {
        HideEffects(dialog);
    }
    // The pointer stays valid for the dialog's life, as ChooseFontW holds the state until the
    // modal call returns.
    SetWindowLongPtrW(GetDlgItem(dialog, IDC_FONT_SAMPLE), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&s));
}

void OnListPick(FontDialogState& s, HWND dialog, int listId) {
    int index = Selected(dialog, listId);
    // No row is selected, so there is nothing to take over.
    if (index < 0)
        return;
    if (listId == IDC_FONT_FACE_LIST) {
        // The row is used directly as an index, which holds as long as the list keeps the order in
        // which OnInit added the families.
        SetText(s, dialog, IDC_FONT_FACE_EDIT, s.families[size_t(index)]);
        SetFamily(s, dialog, s.families[size_t(index)]);
    } else if (listId == IDC_FONT_STYLE_LIST) {
        s.lf.lfWeight = s.styles[size_t(index)].weight;
        s.lf.lfItalic = s.styles[size_t(index)].italic;
        SetText(s, dialog, IDC_FONT_STYLE_EDIT, s.styles[size_t(index)].label);
    } else {
        // Any other list id is taken as the size list; OnCommand passes in only the three lists.
        std::wstring size = std::to_wstring(UsualSizes()[size_t(index)]);
        SetText(s, dialog, IDC_FONT_SIZE_EDIT, size);
        s.lf.lfHeight = HeightFromPoints(UsualSizes()[size_t(index)]);
    }
    RepaintSample(dialog);
}

// Typing selects what the box names; a name or size the lists lack leaves them without a selection
// and the sample as it was, until OK refuses it.
void OnBoxTyped(FontDialogState& s, HWND dialog, int editId) {
    std::wstring text = TextOf(dialog, editId);
    if (editId == IDC_FONT_FACE_EDIT) {
        int index = FindExact(dialog, IDC_FONT_FACE_LIST, text);
        Select(dialog, IDC_FONT_FACE_LIST, index);
        // Takes the list's spelling into the font but leaves the box alone, so the user's typing
        // and caret aren't disturbed.
        if (index >= 0)
            SetFamily(s, dialog, s.families[size_t(index)]);
    } else {
        Select(dialog, IDC_FONT_SIZE_LIST, FindExact(dialog, IDC_FONT_SIZE_LIST, text));
        // Applies at each keystroke: typing "12" sets 1 point and then 12, so heights of -1 and
        // -16.
        if (int points = ParsePoints(text); points > 0)
            s.lf.lfHeight = HeightFromPoints(points);
    }
    RepaintSample(dialog);
}

void OnEffect(FontDialogState& s, HWND dialog) {
    s.lf.lfStrikeOut = IsDlgButtonChecked(dialog, IDC_FONT_STRIKEOUT) == BST_CHECKED;
    s.lf.lfUnderline = IsDlgButtonChecked(dialog, IDC_FONT_UNDERLINE) == BST_CHECKED;
    LRESULT index = SendDlgItemMessageW(dialog, IDC_FONT_COLOR, CB_GETCURSEL, 0, 0);
    // With no colour selected the index is negative and the current colour stays.
    if (index >= 0)
        s.color = COLORREF(SendDlgItemMessageW(dialog, IDC_FONT_COLOR, CB_GETITEMDATA, WPARAM(index), 0));
    RepaintSample(dialog);
}

// Puts the focus on the offending box with its text selected, ready to be typed over. The result
// is always false, so Validate can return it directly.
bool Refuse(HWND dialog, int focusId, const wchar_t* text) {
    MessageBoxW(dialog, text, L"Font", MB_OK | MB_ICONEXCLAMATION);
    HWND box = GetDlgItem(dialog, focusId);
    SetFocus(box);
    SendMessageW(box, EM_SETSEL, 0, -1);
    return false;
}

// Reads the boxes and not the state, because the state keeps the last family and size that were
// valid while the box may show something else.
bool Validate(HWND dialog) {
    if (FindExact(dialog, IDC_FONT_FACE_LIST, TextOf(dialog, IDC_FONT_FACE_EDIT)) < 0)
        return Refuse(dialog, IDC_FONT_FACE_EDIT,
                      L"There is no font with that name.\nChoose a font from the list of fonts.");
    if (ParsePoints(TextOf(dialog, IDC_FONT_SIZE_EDIT)) < 0)
        return Refuse(dialog, IDC_FONT_SIZE_EDIT, L"Size must be a number between 1 and 1638.");
    return true;
}

void WriteBack(const FontDialogState& s) {
    CHOOSEFONTW& cf = *s.cf;
    *cf.lpLogFont = s.lf;
    // Given in tenths of a point: a height of -16 is 12 points and gives 120.
    cf.iPointSize = PointsFromHeight(s.lf.lfHeight) * 10;
    if (s.effects)
        cf.rgbColors = s.color;
    cf.nFontType = WORD(SCREEN_FONTTYPE | (s.lf.lfWeight >= 600 ? BOLD_FONTTYPE : REGULAR_FONTTYPE) |
                        (s.lf.lfItalic ? ITALIC_FONTTYPE : 0));
}

// Routes the commands of the controls.
void OnCommand(FontDialogState& s, HWND dialog, int id, UINT code) {
    // The text is being set by SetText, not by the user.
    if (s.updating)
        return;
    switch (id) {
    case IDOK:
        // If a box is refused the dialog stays open and nothing has been written yet.
        if (Validate(dialog)) {
            WriteBack(s);
            EndDialog(dialog, IDOK);
        }
        return;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return;
    case IDC_FONT_FACE_LIST:
    case IDC_FONT_STYLE_LIST:
    case IDC_FONT_SIZE_LIST:
        // Lists and boxes send other notifications too, such as for focus; only a change of
        // selection or text matters here.
        if (code == LBN_SELCHANGE)
            OnListPick(s, dialog, id);
        return;
    case IDC_FONT_FACE_EDIT:
    case IDC_FONT_SIZE_EDIT:
        if (code == EN_CHANGE)
            OnBoxTyped(s, dialog, id);
        return;
    case IDC_FONT_STRIKEOUT:
    case IDC_FONT_UNDERLINE:
        OnEffect(s, dialog);
        return;
    case IDC_FONT_COLOR:
        if (code == CBN_SELCHANGE)
            OnEffect(s, dialog);
        return;
    }
}

} // namespace

INT_PTR CALLBACK FontDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        auto* s = reinterpret_cast<FontDialogState*>(lParam);
        // Later messages find the state through this value.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        OnInit(*s, dialog);
        return TRUE;
    }
    FontDialogState* s = StateOf(dialog);
    // Messages sent before WM_INITDIALOG find no state yet and get the default handling.
    if (s && msg == WM_COMMAND) {
        OnCommand(*s, dialog, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

} // namespace comdlg::font
