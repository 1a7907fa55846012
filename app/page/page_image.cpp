#include "app/page/page_image.h"

#include "app/page/page_document.h"
#include "app/page/page_view.h"
#include "hostlib/image/vizfuncs.h"

#include <memory>

namespace host {

bool ShowImageOnPage(HWND pageView, LPCWSTR path) {
    CPageDocument* document = PageDocumentOf(pageView);
    auto image = std::make_unique<PViz>();
    // The page draws the pixels at every paint, so a file whose pixels do not decode is refused here.
    if (!document || !VIZ_OpenImage2VIZ(path, image.get(), 15, 0) || !image->GetHandle())
        return false;
    document->SetImage(std::move(image));
    return true;
}

bool PageHasImage(HWND pageView) {
    CPageDocument* document = PageDocumentOf(pageView);
    return document && document->Image();
}

} // namespace host
