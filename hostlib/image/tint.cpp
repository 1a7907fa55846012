// The colour tint: signed amounts added to each channel through the tone tables.
#include "hostlib/image/vizfuncs.h"

#include "hostlib/image/convert.h"
#include "hostlib/image/pendingtone.h"
#include "hostlib/image/tone.h"

#include <algorithm>
#include <memory>

using namespace viz::img;

namespace {

// A constant added per channel on the 0 to 1 scale; sums may leave that range, since the table
// builders clamp.
class TintCurve : public ToneCurve {
public:
    TintCurve(int red, int green, int blue, int strength) {
        // Strength is a percentage, and dividing by 255 brings 8-bit steps to the curve's scale:
        // red 50 at strength 50 becomes 25 / 255, so an 8-bit red of 100 comes out as 125.
        double scale = std::clamp(strength, 0, 100) / 100.0 / 255.0;
        m_add[kBlue] = blue * scale, m_add[kGreen] = green * scale, m_add[kRed] = red * scale;
        m_add[kGrey] = m_add[kGreen]; // only used when all three are equal
    }
    double Map(int channel, double x) const override { return x + m_add[channel]; }
    bool Line(int channel, double* scale, double* offset) const override {
        *scale = 1;
        *offset = m_add[channel];
        return true;
    }

private:
    double m_add[4];
};

} // namespace

BOOL VIZ_ColorTintAddByRGB(const HGLOBAL* phIn, HGLOBAL* phOut, short nRed, short nGreen, short nBlue, int,
                           int, int nStrength) {
    DibView in;
    if (!phIn || !phOut || !ViewBlock(*phIn, &in))
        return FALSE;
    bool neutral = nRed == nGreen && nGreen == nBlue;
    // A grey pixel has one value and cannot hold unequal amounts, so it is widened first; other
    // input is copied and stays untouched.
    HGLOBAL out =
        IsGreyType(in.type) && !neutral
            ? ConvertBlock(in, in.type == viz::kImage16BitGrey ? viz::kImage48Bit : viz::kImageTrueColor,
                           false)
            : DuplicateBlock(*phIn);
    DibView view;
    // *phOut is assigned only after this check, so a failure leaves it as it was.
    if (!ViewBlock(out, &view)) {
        GlobalFree(out);
        return FALSE;
    }
    ApplyTone(view, TintCurve(nRed, nGreen, nBlue, nStrength));
    *phOut = out;
    return TRUE;
}

BOOL VIZ_ColorTintBlock(const PViz* pSource, const RECT* pRect, PViz* pResult, short nRed, short nGreen,
                        short nBlue, int nStrength) {
    bool neutral = nRed == nGreen && nGreen == nBlue;
    if (!pSource || (IsGreyType(pSource->GetImageType()) && !neutral))
        return FALSE;
    // The curve is shared because the block is only described here and may be made after this call
    // returns.
    return DescribeToneBlock(pSource, pRect, pResult,
                             std::make_shared<TintCurve>(nRed, nGreen, nBlue, nStrength))
               ? TRUE
               : FALSE;
}
