// How the file dialog opens an image for its information and thumbnail: the header now, the pixels
// only at reduced scale when the thumbnail is made, never the whole image decoded.
#pragma once

#include "hostlib/image/pviz.h"

BOOL OpenImageHeaderForPreview(LPCWSTR lpszPath, PViz* pImage);
