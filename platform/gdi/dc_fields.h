// Reading and replacing single fields of a DC's state, for the attribute calls that do nothing else.
#pragma once

#include "platform/gdi/dc.h"

namespace gdi {

// Sets one field of the DC state and returns the previous value, or `failed` for a bad handle or a
// value outside [low, high].
template <class T, class V> T Exchange(HDC hdc, T DcState::*field, V value, T failed, V low, V high) {
    Dc* dc = FindDc(hdc);
    if (!dc || value < low || value > high)
        return failed;
    T previous = dc->state.*field;
    dc->state.*field = T(value);
    return previous;
}

// The field's value, or `failed` for a bad handle.
template <class T> T Read(HDC hdc, T DcState::*field, T failed) {
    Dc* dc = FindDc(hdc);
    return dc ? dc->state.*field : failed;
}

// Copies the field out; FALSE for a bad handle or a NULL destination.
template <class T> BOOL ReadInto(HDC hdc, T* out, T DcState::*field) {
    Dc* dc = FindDc(hdc);
    if (!dc || !out)
        return FALSE;
    *out = dc->state.*field;
    return TRUE;
}

// Sets a point field, storing the previous point where `previous` is not NULL.
inline BOOL ReplacePoint(HDC hdc, POINT DcState::*field, POINT value, LPPOINT previous) {
    Dc* dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->state.*field;
    dc->state.*field = value;
    return TRUE;
}

} // namespace gdi
