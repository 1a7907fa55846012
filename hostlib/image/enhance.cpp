// Automatic enhancement and brightness/contrast: curves built from statistics or values, applied
// through the tone tables.
#include "hostlib/image/vizfuncs.h"

#include "hostlib/image/histogram.h"
#include "hostlib/image/pendingtone.h"
#include "hostlib/image/tone.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

using namespace viz::img;

namespace {

int Percentile(const std::vector<uint64_t>& bins, uint64_t total, double fraction) {
    uint64_t want = uint64_t(std::ceil(total * fraction)), running = 0;
    for (int v = 0; v < 256; ++v) {
        running += bins[size_t(v)];
        if (running >= std::max<uint64_t>(want, 1))
            return v;
    }
    return 255;
}

// Full correction of one channel: levels stretched from [low, high] to [0, 1], then a gamma.
struct Levels {
    double low = 0, high = 1, gamma = 1;
    double Full(double x) const { return std::pow(std::clamp((x - low) / (high - low), 0.0, 1.0), gamma); }
};

Levels StretchOf(const std::vector<uint64_t>& bins, uint64_t total) {
    Levels levels;
    int low = Percentile(bins, total, 0.005), high = Percentile(bins, total, 0.995);
    if (high > low)
        levels.low = low / 255.0, levels.high = high / 255.0;
    return levels;
}

double MeanAfter(const Levels& levels, const std::vector<uint64_t>& bins, uint64_t total) {
    double sum = 0;
    for (int v = 0; v < 256; ++v)
        sum += double(bins[size_t(v)]) * levels.Full(v / 255.0);
    return sum / double(total);
}

// The gamma that moves the channel's mean to `target`, by bisection on its logarithm.
double GammaFor(Levels levels, const std::vector<uint64_t>& bins, uint64_t total, double target) {
    double lo = std::log(0.25), hi = std::log(4.0);
    for (int i = 0; i < 40; ++i) {
        levels.gamma = std::exp((lo + hi) / 2);
        if (MeanAfter(levels, bins, total) > target)
            lo = std::log(levels.gamma); // a larger gamma darkens
        else
            hi = std::log(levels.gamma);
    }
    return std::exp((lo + hi) / 2);
}

// The corrections a reference's statistics give its channels, before the level scales them.
struct AutoLevels {
    Levels channel[4];
    explicit AutoLevels(const Histograms& h) {
        for (int c = 0; c < 4; ++c)
            channel[c] = StretchOf(h.bins[c], h.total);
        double means[3], target = 0;
        for (int c = 0; c < 3; ++c)
            target += (means[c] = MeanAfter(channel[c], h.bins[c], h.total)) / 3;
        for (int c = 0; c < 3; ++c)
            if (means[c] > 0 && means[c] < 1)
                channel[c].gamma = GammaFor(channel[c], h.bins[c], h.total, target);
    }
};

// The levels of the last few references, by revision: a dialog's sample enhances every block from
// the same photo, and its eight variants share one thumbnail. Measuring happens under the lock, so
// threads asking for the same reference at once measure it once.
class LevelsCache {
public:
    std::shared_ptr<const AutoLevels> Get(const PViz& reference, const DibView& view, bool withLuma) {
        uint64_t revision = reference.Revision();
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const Entry& e : m_entries)
            if (e.levels && e.revision == revision && e.withLuma == withLuma)
                return e.levels;
        Entry& slot = m_entries[m_next++ % m_entries.size()];
        slot = {revision, withLuma, std::make_shared<const AutoLevels>(MeasureHistograms(view, withLuma))};
        return slot.levels;
    }

private:
    struct Entry {
        uint64_t revision = 0;
        bool withLuma = false;
        std::shared_ptr<const AutoLevels> levels;
    };
    std::mutex m_mutex;
    std::array<Entry, 4> m_entries;
    size_t m_next = 0;
};

LevelsCache& Levels() {
    static LevelsCache cache;
    return cache;
}

class AutoCurve : public ToneCurve {
public:
    AutoCurve(std::shared_ptr<const AutoLevels> levels, double level)
        : m_levels(std::move(levels)), m_level(level) {}
    double Map(int channel, double x) const override {
        return x + m_level * (m_levels->channel[channel].Full(x) - x);
    }

private:
    std::shared_ptr<const AutoLevels> m_levels;
    double m_level;
};

class ContrastBrightnessCurve : public ToneCurve {
public:
    ContrastBrightnessCurve(const int* contrast, const int* bright) {
        // Tone channels are B, G, R, grey; the arrays are red, green, blue, master.
        static const int entry[4] = {2, 1, 0, 3};
        for (int c = 0; c < 4; ++c) {
            double k = std::clamp(contrast[entry[c]], -100, 100) / 100.0;
            m_factor[c] = k <= 0 ? 1 + k : (k >= 1 ? 1e6 : 1 / (1 - k));
            m_shift[c] = std::clamp(bright[entry[c]], -100, 100) / 100.0;
        }
    }
    double Map(int channel, double x) const override {
        return (x - 0.5) * m_factor[channel] + 0.5 + m_shift[channel];
    }
    bool Line(int channel, double* scale, double* offset) const override {
        *scale = m_factor[channel];
        *offset = 0.5 - 0.5 * m_factor[channel] + m_shift[channel];
        return true;
    }

private:
    double m_factor[4], m_shift[4];
};

// The source's block with the curve applied, made in one pass: header, palette, row padding and any
// bytes after the rows are copied, the pixels written through the curve. NULL on failure.
HGLOBAL AdjustedCopy(HGLOBAL sourceBlock, const DibView& source, const ToneCurve& curve) {
    size_t size = GlobalSize(sourceBlock);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    auto* base = static_cast<BYTE*>(block ? GlobalLock(block) : nullptr);
    if (!base)
        return nullptr;
    const BYTE* from = reinterpret_cast<const BYTE*>(source.header);
    size_t head = size_t(source.bits - from), rows = source.stride * size_t(source.height);
    std::memcpy(base, from, head);
    std::memcpy(base + head + rows, from + head + rows, size - head - rows);
    GlobalUnlock(block);
    DibView target;
    if (!ViewBlock(block, &target) || !ApplyToneInto(source, target, curve)) {
        GlobalFree(block);
        return nullptr;
    }
    size_t used = (size_t(source.width) * BitsForType(source.type) + 7) / 8;
    for (int y = 0; y < source.height; ++y)
        std::memcpy(target.Row(y) + used, source.Row(y) + used, source.stride - used);
    return block;
}

} // namespace

BOOL VIZ_AutoEnhancement(const PViz* pReference, PViz* pImage, float fLevel, int, int, int, int) {
    DibView reference, image;
    if (!pReference || !pImage || !ViewBlock(pReference->ReadHandle(), &reference) ||
        !ViewBlock(pImage->ReadHandle(), &image))
        return FALSE;
    double level = std::clamp(double(fLevel), 0.0, 1.0);
    if (level == 0)
        return TRUE;
    // The levels are taken before the image is revised, so that an image that is its own reference
    // does not keep them under the revision of its enhanced pixels.
    AutoCurve curve(Levels().Get(*pReference, reference, IsGreyType(image.type)), level);
    pImage->GetHandle();
    return ApplyTone(image, curve) ? TRUE : FALSE;
}

BOOL VIZ_AutoEnhancementBlock(const PViz* pSource, const RECT* pRect, PViz* pResult, float fLevel) {
    DibView source;
    if (!pSource || !ViewBlock(pSource->ReadHandle(), &source))
        return FALSE;
    double level = std::clamp(double(fLevel), 0.0, 1.0);
    auto curve = std::make_shared<AutoCurve>(Levels().Get(*pSource, source, IsGreyType(source.type)), level);
    return DescribeToneBlock(pSource, pRect, pResult, std::move(curve)) ? TRUE : FALSE;
}

BOOL VIZ_CBEnhancement(const PViz* pSource, PViz* pResult, const int* pnContrast, const int* pnBright, int,
                       int, int) {
    if (!pSource || !pResult || !pnContrast || !pnBright || pSource->IsEmpty())
        return FALSE;
    ContrastBrightnessCurve curve(pnContrast, pnBright);
    DibView source;
    if (pResult != pSource && ViewBlock(pSource->GetHandle(), &source) && IsByteType(source.type)) {
        HGLOBAL block = AdjustedCopy(pSource->GetHandle(), source, curve);
        return block && pResult->Attach(block) ? TRUE : FALSE;
    }
    if (pResult != pSource && !pResult->GenerateImageW(pSource, 15, 0, 0))
        return FALSE;
    DibView result;
    if (!ViewBlock(pResult->GetHandle(), &result))
        return FALSE;
    return ApplyTone(result, curve) ? TRUE : FALSE;
}

BOOL VIZ_CBEnhancementBlock(const PViz* pSource, const RECT* pRect, PViz* pResult, const int* pnContrast,
                            const int* pnBright) {
    if (!pnContrast || !pnBright)
        return FALSE;
    return DescribeToneBlock(pSource, pRect, pResult,
                             std::make_shared<ContrastBrightnessCurve>(pnContrast, pnBright))
               ? TRUE
               : FALSE;
}
