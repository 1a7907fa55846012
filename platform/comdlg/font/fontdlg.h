// The font dialog: ChooseFontW runs a modal dialog of the installed families, their styles, the usual
// sizes (or a typed one), the strike-out and underline effects, sixteen colours and a live sample.
#pragma once

#include "platform/comdlg/commdlg.h"
#include "platform/gdi/gdi.h"

// Flags of CHOOSEFONTW
#define CF_SCREENFONTS 0x00000001L
#define CF_PRINTERFONTS 0x00000002L
#define CF_BOTH (CF_SCREENFONTS | CF_PRINTERFONTS)
#define CF_SHOWHELP 0x00000004L
#define CF_ENABLEHOOK 0x00000008L
#define CF_ENABLETEMPLATE 0x00000010L
#define CF_INITTOLOGFONTSTRUCT 0x00000040L
#define CF_USESTYLE 0x00000080L
#define CF_EFFECTS 0x00000100L
#define CF_LIMITSIZE 0x00002000L
#define CF_NOSCRIPTSEL 0x00800000L

// nFontType bits
#define BOLD_FONTTYPE 0x0100
#define ITALIC_FONTTYPE 0x0200
#define REGULAR_FONTTYPE 0x0400
#define SCREEN_FONTTYPE 0x2000

typedef UINT_PTR(CALLBACK* LPCFHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

struct CHOOSEFONTW {
    DWORD lStructSize;
    HWND hwndOwner;
    HDC hDC;
    LPLOGFONTW lpLogFont;
    INT iPointSize; // tenths of a point, written back
    DWORD Flags;
    COLORREF rgbColors;
    LPARAM lCustData;
    LPCFHOOKPROC lpfnHook; // accepted, never called
    LPCWSTR lpTemplateName;
    HINSTANCE hInstance;
    LPWSTR lpszStyle;
    WORD nFontType;
    INT nSizeMin;
    INT nSizeMax;
};
typedef CHOOSEFONTW* LPCHOOSEFONTW;
typedef CHOOSEFONTW CHOOSEFONT;
typedef LPCHOOSEFONTW LPCHOOSEFONT;

// TRUE after OK, with *lpLogFont (height as the negative character height at 96 dpi, weight,
// italic, underline, strike-out, the family as face name), iPointSize, rgbColors (with CF_EFFECTS)
// and nFontType written. FALSE after Cancel or a failure, with nothing written; CommDlgExtendedError
// tells which (0 for Cancel).
BOOL ChooseFontW(LPCHOOSEFONTW lpcf);
#define ChooseFont ChooseFontW
