// The processed pixels the adjustment dialogs preview and the host applies. Every effect here acts
// on each pixel through tables built from the settings (and, for the enhancement, from the whole
// source's statistics), so a block taken out of the source and processed equals, bit for bit, the
// same region of the whole image processed with the same settings.
#pragma once

#include "hostlib/image/pviz.h"

#include <array>
#include <memory>

// A new image holding the source's rectangle in the source's format (its palette and resolution),
// or a full copy when pRect is NULL. Pixels of the rectangle outside the source stay blank. NULL
// when the rectangle is empty or the image cannot be made.
std::unique_ptr<PViz> CopyImageBlock(const PViz* pImage, const RECT* pRect);

// The image's pixels with the tint added (red, green, blue from -100 to 100) at full strength, in
// place; the image's previous block is released. FALSE leaves the image unchanged.
BOOL ApplyTint(PViz* pImage, short nRed, short nGreen, short nBlue);

// The automatic enhancement level of variant 0 to 7: 0.125 to 1.0.
float EnhancementLevel(int nVariant);
// The image enhanced in place at variant nVariant's level from the statistics of pReference.
BOOL ApplyEnhancement(const PViz* pReference, PViz* pImage, int nVariant);

// A sample's block (the whole image for NULL) with the effect applied, NULL when it cannot be
// made. A block is described rather than made where the image library can describe it: the sample
// keeps as large a block as most of the photo at a reduction, and drawing it then reads the photo
// through the effect's tables, so the dialog holds no copy of it. The image must stay unchanged
// while the block is shown.
std::unique_ptr<PViz> EnhancedBlock(const PViz* pImage, const RECT* pRect, int nVariant);
std::unique_ptr<PViz> TintedBlock(const PViz* pImage, const RECT* pRect, short nRed, short nGreen,
                                  short nBlue);

inline constexpr int kVariantCount = 8;
using VariantImages = std::array<std::unique_ptr<PViz>, kVariantCount>;
enum class VariantRun { Serial, Parallel };
// The eight variants of a thumbnail: each an exact copy enhanced at its level with the thumbnail as
// the reference. The parallel run computes them on the machine's cores and gives the same pixels. A
// variant that cannot be made stays NULL.
VariantImages ComputeVariants(const PViz* pThumb, VariantRun run);
