#include "filedlg/imageheader.h"

BOOL OpenImageHeaderForPreview(LPCWSTR lpszPath, PViz* pImage) {
    if (!lpszPath || !pImage)
        return FALSE;
    return pImage->OpenDeferred(lpszPath);
}
