// A canvas with a font selected, for the text tests: the font is deselected and deleted with it.
#pragma once

#include "tests/gdi/canvas.h"

#include <string>

struct TextCanvas : Canvas {
    HFONT font{};
    HGDIOBJ oldFont{};

    TextCanvas(int w, int h, int height, const wchar_t* face = L"MS Sans Serif", int weight = FW_NORMAL)
        : Canvas(w, h) {
        Use(CreateFontW(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face));
        SetBkMode(dc, TRANSPARENT);
    }
    ~TextCanvas() {
        SelectObject(dc, oldFont);
        DeleteObject(font);
    }
    // Replaces the canvas font by `f`, which the canvas then owns.
    void Use(HFONT f) {
        HGDIOBJ previous = SelectObject(dc, f);
        if (font)
            DeleteObject(font);
        else
            oldFont = previous;
        font = f;
    }
    SIZE Extent(const std::wstring& text) const {
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
        return size;
    }
    TEXTMETRICW Metrics() const {
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        return tm;
    }
    void Out(int x, int y, const std::wstring& text) { TextOutW(dc, x, y, text.c_str(), int(text.size())); }
};

inline RECT Offset(RECT r, int dx, int dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

inline bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}
