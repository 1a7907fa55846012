// CDib: a device-independent bitmap held as a packed DIB block, with its size.
//
// Ownership: a CDib owns its block and releases it in its destructor or when it loads another.
// Assignment and copy construction copy the five fields, except that the target receives its own
// duplicate of the source's block (so each block is released exactly once) and no palette.
// The palette field stays NULL: this library builds no framework palette objects, and the
// callers only draw the bitmap.
#pragma once

#include "platform/kernel/memory/globalmem.h"

class CPalette;

class CDib {
public:
    CDib();
    // Loads a bitmap file (any format the codecs read); empty when it cannot.
    explicit CDib(LPCWSTR lpszPath);
    // Loads the module's bitmap resource (see VIZ_GetVizFromResource); empty when it cannot.
    CDib(HINSTANCE hInstance, UINT nResID);
    CDib(const CDib& other);
    CDib& operator=(const CDib& other);
    virtual ~CDib();

    // Takes over a valid DIB block, releasing the one held; FALSE leaves the block with the caller.
    BOOL Load(HGLOBAL hDib);

    HGLOBAL GetHandle() const { return m_hDib; }
    CPalette* GetPalette() const { return m_pPalette; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

protected:
    void Release();

    UINT_PTR m_uUnused = 0;
    HGLOBAL m_hDib = nullptr;
    CPalette* m_pPalette = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
