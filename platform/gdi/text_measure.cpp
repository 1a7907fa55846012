// Measuring text: metrics, extents and character widths, in the DC's logical units. Extents are sums
// of the same whole-pixel advances TextOutW moves the pen by, so a measured string paints exactly
// as wide as it measured.
#include "platform/gdi/text_run.h"

#include <algorithm>

namespace gdi {
namespace {

TEXTMETRICW LogicalMetrics(const DcState& s, TEXTMETRICW tm) {
    if (s.mapMode == MM_TEXT)
        return tm;
    for (LONG* v : {&tm.tmHeight, &tm.tmAscent, &tm.tmDescent, &tm.tmInternalLeading, &tm.tmExternalLeading})
        *v = LogicalLengthY(s, *v);
    for (LONG* v : {&tm.tmAveCharWidth, &tm.tmMaxCharWidth, &tm.tmOverhang})
        *v = LogicalLengthX(s, *v);
    return tm;
}

} // namespace
} // namespace gdi

using namespace gdi;

BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW metrics) {
    Dc* dc = FindDc(hdc);
    if (!dc || !metrics)
        return FALSE;
    *metrics = LogicalMetrics(dc->state, FontOfDc(*dc).Metrics());
    return TRUE;
}

// The family of the face actually drawn, which for a name the system lacks is the face it maps to.
int GetTextFaceW(HDC hdc, int count, LPWSTR faceName) {
    Dc* dc = FindDc(hdc);
    if (!dc)
        return 0;
    const std::wstring& name = FontOfDc(*dc).FaceName();
    if (!faceName)
        return int(name.size()) + 1;
    if (count <= 0)
        return 0;
    size_t n = std::min(name.size(), size_t(count - 1));
    std::copy_n(name.data(), n, faceName);
    faceName[n] = L'\0';
    return int(n) + 1;
}

BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int count, int maxExtent, LPINT fit, LPINT dx,
                           LPSIZE size) {
    Dc* dc = FindDc(hdc);
    if (!dc || count < 0 || (count > 0 && !text))
        return FALSE;
    RealizedFont& font = FontOfDc(*dc);
    std::vector<int> advances = RunAdvances(*dc, font, std::wstring_view(count ? text : L"", size_t(count)));
    long long device = 0;
    int fitted = 0;
    for (int i = 0; i < count; ++i) {
        device += advances[size_t(i)];
        int logical = LogicalLengthX(dc->state, int(device));
        if (dx)
            dx[i] = logical;
        if (logical <= maxExtent && fitted == i)
            fitted = i + 1;
    }
    if (fit)
        *fit = fitted;
    if (size)
        *size =
            SIZE{LogicalLengthX(dc->state, int(device)), LogicalLengthY(dc->state, font.Metrics().tmHeight)};
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, LPSIZE size) {
    if (!size)
        return FALSE;
    return GetTextExtentExPointW(hdc, text, count, 0, nullptr, nullptr, size);
}

BOOL GetCharWidth32W(HDC hdc, UINT first, UINT last, LPINT widths) {
    Dc* dc = FindDc(hdc);
    if (!dc || !widths || last < first || last > 0x10FFFF)
        return FALSE;
    RealizedFont& font = FontOfDc(*dc);
    for (UINT c = first; c <= last; ++c)
        widths[c - first] = LogicalLengthX(dc->state, font.Advance(char32_t(c)));
    return TRUE;
}
