// The image functions: opening, drawing, thumbnails, rescaling, saving and the adjustments.
// Sizes passed by address are box sizes on entry and receive the size produced.
#pragma once

#include "hostlib/image/pviz.h"

// Opens the file's first image into pImage (replacing what it held); nonzero only when its pixels
// decoded. On failure pImage is unchanged and the last error says whether the image was beyond the
// decode budget (ERROR_NOT_ENOUGH_MEMORY) or could not be read. nFlags and nPage are accepted.
BOOL VIZ_OpenImage2VIZ(LPCWSTR lpszPath, PViz* pImage, int nFlags, int nPage);
// The image library's own deferred open, for callers that need only the header facts and a thumbnail
// (the file dialog's information and thumbnail step): nonzero when the header describes an image the
// codecs read; the pixels are decoded on first use, and a thumbnail decodes at reduced scale without
// ever holding the full image (see PViz). A file whose pixel data turns out broken fails at that first
// use instead, so a broken body shows as no thumbnail. Arguments as for VIZ_OpenImage2VIZ.
BOOL VIZ_OpenImageDeferred(LPCWSTR lpszPath, PViz* pImage, int nFlags, int nPage);

// A new image owned by the caller from the module's bitmap resource nResID, or NULL. The resource
// (of type RT_BITMAP, else RT_RCDATA) holds either a packed DIB without file header, as bitmap
// resources do on the platform, or the bytes of an image file (BMP, PNG, ...) decoded by the codecs.
PViz* VIZ_GetVizFromResource(HINSTANCE hInstance, UINT nResID);

// Draws the image into lpDest through the DIB blit, starting at image pixel ptOrigin. nZoom 1 (and
// -1) is actual size, n >= 2 magnifies n times (each pixel an n x n block), n <= -2 reduces 1:n
// (each screen pixel the average of an n x n block), 0 stretches the whole image over lpDest.
// Only the part of lpDest that the image covers is painted, unless repeat is enabled on the image:
// then the image tiles the whole rectangle and the repeat is reset. hWnd is accepted.
BOOL VIZ_DrawImage(HDC hDC, PViz* pImage, POINT ptOrigin, HWND hWnd, const RECT* lpDest, int nZoom);
// The same for a DIB block that stays the caller's.
BOOL VIZ_DrawDib(HDC hDC, HGLOBAL* phDib, POINT ptOrigin, HWND hWnd, const RECT* lpDest, int nZoom);

// *phThumb receives a new block (the caller's) with the image reduced to fit *pnWidth x *pnHeight
// keeping its aspect ratio, never enlarged; a block already in *phThumb is released first. The
// sizes receive the thumbnail's. The image is averaged over integer boxes first, then by area.
BOOL VIZ_CreateThumbnailFromVIZ(const PViz* pImage, HGLOBAL* phThumb, int* pnWidth, int* pnHeight);
// pOut receives the source fitted into *pnWidth x *pnHeight keeping the aspect ratio; a source that
// already fits is copied unchanged, never enlarged. The sizes receive the result's.
BOOL VIZ_RescaleFromVIZ2VIZ(const PViz* pSource, PViz* pOut, int* pnWidth, int* pnHeight);
BOOL VIZ_RescaleFromDIB2VIZ(const HGLOBAL* phDib, PViz* pOut, int* pnWidth, int* pnHeight);

// Writes the DIB as a BMP file. nFormat and nFlags are accepted.
BOOL VIZ_SAVEDIB(const HGLOBAL* phDib, int nFormat, int nFlags, LPCWSTR lpszPath);

// Enhances pImage in place from the statistics of pReference (which may be pImage itself and is
// not changed): per-channel levels from the 0.5 and 99.5 percentiles, then a per-channel gamma that
// brings the channel means together (grey world). fLevel from 0.125 to 1.0 blends the original
// with that full correction; values outside are clamped to 0 (no change) and 1. The reference's
// statistics are kept under its revision (see PViz), so repeated calls with an unchanged reference
// (a preview's blocks, the variants of one thumbnail) measure it once and give the same result.
BOOL VIZ_AutoEnhancement(const PViz* pReference, PViz* pImage, float fLevel, int, int, int, int);

// pResult receives the rectangle of pSource enhanced at fLevel from the whole source's statistics,
// described as VIZ_CBEnhancementBlock describes its block: the same pixels as copying the rectangle
// into a blank image of the source's format and enhancing it with pSource as the reference.
BOOL VIZ_AutoEnhancementBlock(const PViz* pSource, const RECT* pRect, PViz* pResult, float fLevel);

// pResult receives pSource with contrast and brightness (each -100 to 100) applied. Entries 0, 1
// and 2 of each array act on red, green and blue, entry 3 (the master) on grey images; a caller
// that wants one value everywhere puts it in all four. Brightness adds value/100 of full scale
// (+100 turns everything white); contrast scales around the middle grey by 1 + value/100 below 0
// and 1 / (1 - value/100) above (+100 is a threshold). Nonzero on success.
BOOL VIZ_CBEnhancement(const PViz* pSource, PViz* pResult, const int* pnContrast, const int* pnBright, int,
                       int, int);

// pResult receives the rectangle of pSource (right and bottom excluded; its part outside the source
// blank) with contrast and brightness applied as above: the same pixels as copying the rectangle
// into a blank image of the source's format and applying VIZ_CBEnhancement to it in place. The block
// is described, not made: it is made when its pixels are first needed, and a reduced drawing of a
// 24 or 32-bit one reads the source through the curve instead, so a preview of a block as large as
// the image costs no copy of it. pSource must stay alive and unchanged while pResult (or an exact
// copy of it) is pending; once it has changed, making the block fails. Nonzero on success.
BOOL VIZ_CBEnhancementBlock(const PViz* pSource, const RECT* pRect, PViz* pResult, const int* pnContrast,
                            const int* pnBright);

// *phOut receives a new block (the caller's; whatever it held is not released) with red, green and
// blue added to each pixel's channels in 8-bit steps, scaled by nStrength percent, clamped to the
// range. Grey images come out as 24-bit (48-bit for 16-bit grey) unless the three values are equal.
BOOL VIZ_ColorTintAddByRGB(const HGLOBAL* phIn, HGLOBAL* phOut, short nRed, short nGreen, short nBlue, int,
                           int, int nStrength);

// pResult receives the rectangle of pSource tinted as above, described as VIZ_CBEnhancementBlock
// describes its block. FALSE for a grey source with unequal values, whose block would change type.
BOOL VIZ_ColorTintBlock(const PViz* pSource, const RECT* pRect, PViz* pResult, short nRed, short nGreen,
                        short nBlue, int nStrength);
