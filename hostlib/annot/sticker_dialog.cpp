/*
 * Hands the dialog template's number and the parent window to CDialog.
 */
#include "hostlib/annot/sticker_dialog.h"

CDialogSticker::CDialogSticker(CWnd* pParent) : CDialog(IDD, pParent) {}
