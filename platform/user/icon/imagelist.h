// The image list record behind an HIMAGELIST.
#pragma once

#include "platform/user/icon/icon_image.h"

struct _IMAGELIST {
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    int grow = 0;
    COLORREF background = CLR_NONE;
    std::vector<user::icon::Picture> images;
};

namespace user::icon {

// The live list of a handle, or NULL for a destroyed or forged one.
_IMAGELIST* FindList(HIMAGELIST list);

} // namespace user::icon
