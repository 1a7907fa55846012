// TextOutW and ExtTextOutW: one run placed by the DC's text alignment. The reference point is the
// given point or, with TA_UPDATECP, the current position; alignment moves the run's cell so that the
// point lies on its left, centre or right and on its top, baseline or bottom.
#include "platform/gdi/text_run.h"

namespace gdi {
namespace {

POINT CellOrigin(const DcState& s, POINT device, int width, const TEXTMETRICW& tm) {
    UINT a = s.textAlign;
    if ((a & TA_CENTER) == TA_CENTER)
        device.x -= width / 2;
    else if (a & TA_RIGHT)
        device.x -= width;
    if ((a & TA_BASELINE) == TA_BASELINE)
        device.y -= tm.tmAscent;
    else if (a & TA_BOTTOM)
        device.y -= tm.tmHeight;
    return device;
}

// With TA_UPDATECP the current position moves past the run in the direction it was written.
void UpdatePosition(DcState& s, int width) {
    UINT horizontal = s.textAlign & TA_CENTER;
    int logical = LogicalLengthX(s, width);
    if (horizontal == TA_LEFT)
        s.position.x += logical;
    else if (horizontal == TA_RIGHT)
        s.position.x -= logical;
}

std::vector<int> DeviceAdvances(Dc& dc, RealizedFont& font, std::wstring_view text, const INT* dx) {
    if (!dx)
        return RunAdvances(dc, font, text);
    std::vector<int> advances(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        advances[i] = DeviceLengthX(dc.state, dx[i]);
    return advances;
}

} // namespace
} // namespace gdi

using namespace gdi;

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                 const INT* dx) {
    Dc* dc = FindDc(hdc);
    if (!dc || (count > 0 && !text) || count > 0x7FFFFFFF)
        return FALSE;
    std::wstring_view str(count ? text : L"", count);
    RealizedFont& font = FontOfDc(*dc);
    const TEXTMETRICW& tm = font.Metrics();
    std::vector<int> advances = DeviceAdvances(*dc, font, str, dx);
    int width = Sum(advances);
    DcState& s = dc->state;
    bool updateCp = s.textAlign & TA_UPDATECP;
    POINT cell = CellOrigin(s, ToDevice(s, updateCp ? s.position : POINT{x, y}), width, tm);

    RECT box{};
    if (rect)
        box = ToDeviceRect(s, *rect);
    {
        ClippedSink clipped(*dc, rect && (options & ETO_CLIPPED) ? &box : nullptr);
        Sink& sink = clipped.Get();
        if (rect && (options & ETO_OPAQUE))
            FillBackground(*dc, sink, box);
        if (s.bkMode == OPAQUE && width != 0)
            FillBackground(*dc, sink, RECT{cell.x, cell.y, cell.x + width, cell.y + tm.tmHeight});
        FontObject* f = FindFont(s.font);
        RunStyle style;
        style.underline = f && f->log.lfUnderline;
        style.strikeOut = f && f->log.lfStrikeOut;
        PaintRun(*dc, sink, font, cell, str, advances, style);
    }
    if (updateCp)
        UpdatePosition(s, width);
    return TRUE;
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count) {
    if (count < 0)
        return FALSE;
    return ExtTextOutW(hdc, x, y, 0, nullptr, text, UINT(count), nullptr);
}
