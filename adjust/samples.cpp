/*
 * Makes the pictures that the adjustment dialogs preview: copies of a block or of the whole image,
 * tinted or enhanced, and the set of enhanced thumbnails. Sources are passed as const and the work
 * is done on new images owned by the returned pointers; a null pointer means that no picture could
 * be made. ApplyTint and ApplyEnhancement change the image they are given.
 */
#include "adjust/samples.h"

#include "hostlib/image/vizfuncs.h"

#include <thread>
#include <vector>

std::unique_ptr<PViz> CopyImageBlock(const PViz* pImage, const RECT* pRect) {
    if (!pImage || pImage->IsEmpty())
        return nullptr;
    auto block = std::make_unique<PViz>();
    if (!pRect)
        return block->GenerateImageW(pImage, 15, 0, 0) ? std::move(block) : nullptr;
    int width = pRect->right - pRect->left, height = pRect->bottom - pRect->top;
    if (width <= 0 || height <= 0 || !block->CreateImage(pImage->GetBI(), width, height, 11, 15, 0, 0))
        return nullptr;
    block->CopyRect(pImage, nullptr, pRect, 0);
    return block;
}

BOOL ApplyTint(PViz* pImage, short nRed, short nGreen, short nBlue) {
    // The library writes its result to a new block, so the image gives up its own first. On
    // success the old block is freed; on failure it is attached again.
    HGLOBAL in = pImage ? pImage->Detach() : nullptr;
    if (!in)
        return FALSE;
    HGLOBAL out = nullptr;
    if (!VIZ_ColorTintAddByRGB(&in, &out, nRed, nGreen, nBlue, 0, 0, 100) || !pImage->Attach(out)) {
        if (out)
            GlobalFree(out);
        pImage->Attach(in);
        return FALSE;
    }
    GlobalFree(in);
    return TRUE;
}

float EnhancementLevel(int nVariant) {
    // Variant 0 gives 0.125, variant 3 gives 0.5 and variant 7 gives 1.0.
    return float(nVariant + 1) * 0.125f;
}

BOOL ApplyEnhancement(const PViz* pReference, PViz* pImage, int nVariant) {
    return VIZ_AutoEnhancement(pReference, pImage, EnhancementLevel(nVariant), 0, 0, 0, 0);
}

std::unique_ptr<PViz> EnhancedBlock(const PViz* pImage, const RECT* pRect, int nVariant) {
    if (pRect && pImage && !pImage->IsEmpty()) {
        auto block = std::make_unique<PViz>();
        return VIZ_AutoEnhancementBlock(pImage, pRect, block.get(), EnhancementLevel(nVariant))
                   ? std::move(block)
                   : nullptr;
    }
    std::unique_ptr<PViz> block = CopyImageBlock(pImage, pRect);
    if (block)
        ApplyEnhancement(pImage, block.get(), nVariant);
    return block;
}

std::unique_ptr<PViz> TintedBlock(const PViz* pImage, const RECT* pRect, short nRed, short nGreen,
                                  short nBlue) {
    if (pRect && pImage && !pImage->IsEmpty()) {
        auto block = std::make_unique<PViz>();
        // Failure is not final here, unlike in EnhancedBlock: the copy below is tinted instead.
        if (VIZ_ColorTintBlock(pImage, pRect, block.get(), nRed, nGreen, nBlue, 100))
            return block;
    }
    // A grey image tinted in colour becomes a colour one, which a description cannot hold.
    std::unique_ptr<PViz> block = CopyImageBlock(pImage, pRect);
    if (block && !ApplyTint(block.get(), nRed, nGreen, nBlue))
        return nullptr;
    return block;
}

namespace {

std::unique_ptr<PViz> MakeVariant(const PViz* pThumb, int nVariant) {
    auto variant = std::make_unique<PViz>();
    // Working on a copy leaves pThumb unchanged as the reference the variants share.
    if (!variant->GenerateImageW(pThumb, 15, 0, 0))
        return nullptr;
    ApplyEnhancement(pThumb, variant.get(), nVariant);
    return variant;
}

} // namespace

VariantImages ComputeVariants(const PViz* pThumb, VariantRun run) {
    VariantImages variants;
    if (!pThumb || pThumb->IsEmpty())
        return variants;
    // The thumbnail is decoded once here, so the threads below only read it.
    pThumb->GetHandle();
    if (run == VariantRun::Serial) {
        for (int i = 0; i < kVariantCount; ++i)
            variants[size_t(i)] = MakeVariant(pThumb, i);
        return variants;
    }
    std::vector<std::thread> workers;
    // Each thread writes only its own slot, so no lock is needed. The joins must come before the
    // return, as the threads hold a reference to the local array.
    for (int i = 0; i < kVariantCount; ++i)
        workers.emplace_back([&variants, pThumb, i] { variants[size_t(i)] = MakeVariant(pThumb, i); });
    for (std::thread& worker : workers)
        worker.join();
    return variants;
}
