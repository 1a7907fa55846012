// The thumbnail view every adjustment dialog embeds, set up the same way in each: the two buttons
// attached, the sample in block-image mode, the original showing its own copy of the image, the
// thumbnail cursors and the sample's zoom bitmaps.
#pragma once

#include "platform/afx/afx.h"
#include "thumb/thumbview.h"

#include <functional>
#include <memory>

// The host's cursors (a magnifier over the picture, an open hand for dragging) and the zoom
// buttons' bitmaps.
inline constexpr UINT kThumbCursorZoom = 249;
inline constexpr UINT kThumbCursorDrag = 247;
inline constexpr UINT kZoomInUp = 2016, kZoomOutUp = 2014, kZoomInDown = 2017, kZoomOutDown = 2015;

// Nothing happens unless the dialog has both controls. bDropSample FALSE leaves the sample's image
// to the caller.
void SetUpThumbView(CWnd* pDialog, CThumbView& view, UINT nOriginal, UINT nSample, PViz* pImage,
                    BOOL bDropSample);

// Answers the sample's request for a block (NULL for the whole image) with the image `make` gives,
// handed to the sample to keep. An empty block, which a thin strip reduced below one pixel asks for,
// has nothing to show and is answered without an image. FALSE when the image cannot be made.
BOOL AnswerSampleRequest(CThumbView& view, UINT nSample, const RECT* pRect,
                         const std::function<std::unique_ptr<PViz>(const RECT*)>& make);
