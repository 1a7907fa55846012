#include "filedlg/imageheader.h"

#include "hostlib/image/vizfuncs.h"

// The image library's own deferred open serves exactly this: header facts now, pixels on first use.
BOOL OpenImageHeaderForPreview(LPCWSTR lpszPath, PViz* pImage) {
    return VIZ_OpenImageDeferred(lpszPath, pImage, 0, 0);
}
