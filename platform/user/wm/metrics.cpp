// System metrics with the classic values at 96 dots per inch. The screen is 1920 x 1080 unless a
// presenter shows windows on a real one; the metrics that follow from its size come from it.
#include "platform/user/presenter.h"
#include "platform/user/wm/internal.h"

namespace {

struct Metric {
    int index;
    int value;
};

constexpr Metric kMetrics[] = {
    {SM_CXVSCROLL, 16},     {SM_CYHSCROLL, 16},    {SM_CYCAPTION, 19},   {SM_CXBORDER, 1},
    {SM_CYBORDER, 1},       {SM_CXDLGFRAME, 3},    {SM_CYDLGFRAME, 3},   {SM_CYVTHUMB, 16},
    {SM_CXHTHUMB, 16},      {SM_CXICON, 32},       {SM_CYICON, 32},      {SM_CXCURSOR, 32},
    {SM_CYCURSOR, 32},      {SM_CYMENU, 19},       {SM_MOUSEPRESENT, 1}, {SM_CYVSCROLL, 16},
    {SM_CXHSCROLL, 16},     {SM_CXMIN, 112},       {SM_CYMIN, 27},       {SM_CXSIZE, 18},
    {SM_CYSIZE, 18},        {SM_CXFRAME, 4},       {SM_CYFRAME, 4},      {SM_CXMINTRACK, 112},
    {SM_CYMINTRACK, 27},    {SM_CXDOUBLECLK, 4},   {SM_CYDOUBLECLK, 4},  {SM_CXICONSPACING, 75},
    {SM_CYICONSPACING, 75}, {SM_CMOUSEBUTTONS, 3}, {SM_CXEDGE, 2},       {SM_CYEDGE, 2},
    {SM_CXMINSPACING, 160}, {SM_CYMINSPACING, 24}, {SM_CXSMICON, 16},    {SM_CYSMICON, 16},
    {SM_CYSMCAPTION, 15},   {SM_CXSMSIZE, 12},     {SM_CYSMSIZE, 14},    {SM_CXMENUSIZE, 18},
    {SM_CYMENUSIZE, 18},    {SM_CXMINIMIZED, 160}, {SM_CYMINIMIZED, 24}, {SM_CXDRAG, 4},
    {SM_CYDRAG, 4},         {SM_CXMENUCHECK, 13},  {SM_CYMENUCHECK, 13}, {SM_MOUSEWHEELPRESENT, 1},
    {SM_CMONITORS, 1},
};

SIZE& screen() {
    static SIZE s{1920, 1080};
    return s;
}

// The metrics that follow from the screen's size: the frame of a maximized or tracked window
// reaches past the screen by a sizing border on each side.
bool ScreenMetric(int index, int* value) {
    const SIZE s = screen();
    int frame = 2 * 4;
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN:
        *value = s.cx;
        return true;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
        *value = s.cy;
        return true;
    case SM_CYFULLSCREEN:
        *value = s.cy - 19;
        return true;
    case SM_CXMAXIMIZED:
        *value = s.cx + frame;
        return true;
    case SM_CYMAXIMIZED:
        *value = s.cy + frame;
        return true;
    case SM_CXMAXTRACK:
        *value = s.cx + frame + 4;
        return true;
    case SM_CYMAXTRACK:
        *value = s.cy + frame + 4;
        return true;
    }
    return false;
}

} // namespace

namespace user {
void SetScreenSize(int width, int height) {
    if (width > 0 && height > 0)
        screen() = SIZE{width, height};
}
} // namespace user

int GetSystemMetrics(int index) {
    if (int value = 0; ScreenMetric(index, &value))
        return value;
    for (const Metric& m : kMetrics)
        if (m.index == index)
            return m.value;
    return 0;
}
