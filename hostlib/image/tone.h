// Tone curves applied per channel through lookup tables, in place, for every type code: 24 and
// 32-bit pixels and 8-bit grey through 256-entry tables, palette images through their palettes,
// 16 greys through a table of nibble pairs, 16-bit colour through one table over all 65536 pixel
// values, and 16-bit samples through 65536-entry tables.
#pragma once

#include "hostlib/image/dibview.h"

#include <cstddef>
#include <memory>

namespace viz::img {

enum ToneChannel { kBlue = 0, kGreen = 1, kRed = 2, kGrey = 3 };

class ToneCurve {
public:
    virtual ~ToneCurve() = default;
    // The curve of one channel on [0, 1]; results outside [0, 1] are clamped.
    virtual double Map(int channel, double x) const = 0;
    // A curve that is the straight line scale * x + offset before clamping says so: its 8-bit tables
    // then come from the line (exact halves rounding up alike everywhere) and run as vector code.
    virtual bool Line(int, double* /*scale*/, double* /*offset*/) const { return false; }
};

// False only for an invalid view.
bool ApplyTone(const DibView& view, const ToneCurve& curve);

// 24-bit, 32-bit and 8-bit grey images: every pixel of `source` with the curve applied written to
// `target` (same type and size, may be the source), in one pass; false for other types or sizes.
bool IsByteType(int type);
bool ApplyToneInto(const DibView& source, const DibView& target, const ToneCurve& curve);

// A curve readied for rows of packed B, G, R bytes, chosen as ApplyTone chooses for 24-bit images,
// so the bytes equal the ones it gives.
class BgrToneRows {
public:
    explicit BgrToneRows(const ToneCurve& curve);
    ~BgrToneRows();
    // `count` pixels from `from` to `to` (which may be `from`).
    void Apply(const uint8_t* from, uint8_t* to, size_t count) const;

private:
    struct Kernel;
    std::unique_ptr<Kernel> m_kernel;
};

// The curve a type's table for 8 bits samples: round(clamp(Map(v / 255)) * 255), or for a line
// round(clamp(scale * v + offset * 255)), half away from zero.
void BuildTable8(const ToneCurve& curve, int channel, uint8_t* table);

} // namespace viz::img
