// ChooseFontW: checks the caller's structure, runs the dialog and records how it ended.
#include "platform/comdlg/font/font_dialog.h"

using namespace comdlg::font;

// Checks the caller's structure, copies its font and colour into a FontDialogState and runs the
// modal dialog on that copy. The state can live on this stack frame because the call returns only
// once the dialog has closed. Each failed check records its own error.
BOOL ChooseFontW(LPCHOOSEFONTW lpcf) {
    if (!lpcf || lpcf->lStructSize != sizeof(CHOOSEFONTW)) {
        comdlg::SetExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (!lpcf->lpLogFont) {
        comdlg::SetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    FontDialogState state;
    state.cf = lpcf;
    state.families = Families();
    // The dialog falls back on the first family, so it can't start without one.
    if (state.families.empty()) {
        comdlg::SetExtendedError(CFERR_NOFONTS);
        return FALSE;
    }
    if (lpcf->Flags & CF_INITTOLOGFONTSTRUCT)
        state.lf = *lpcf->lpLogFont;
    else
        state.lf.lfWeight = FW_NORMAL;
    state.lf.lfCharSet = DEFAULT_CHARSET;
    state.effects = (lpcf->Flags & CF_EFFECTS) != 0;
    state.color = lpcf->rgbColors;
    if (!RegisterSampleClass()) {
        comdlg::SetExtendedError(CDERR_DIALOGFAILURE);
        return FALSE;
    }
    INT_PTR result = DialogBoxIndirectParamW(nullptr, &FontDialogTemplate(), lpcf->hwndOwner, FontDialogProc,
                                             reinterpret_cast<LPARAM>(&state));
    // Cancel gives FALSE with error 0.
    comdlg::SetExtendedError(result == -1 ? CDERR_DIALOGFAILURE : 0);
    return result == IDOK;
}
