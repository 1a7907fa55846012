// PViz: one raster image held as a packed DIB in global memory, in the layout of its type code
// (0 black and white, 1 24-bit, 2 16 colours, 3 256 colours, 4 16 greys, 5 256 greys, 6 5-5-5,
// 7 5-6-5, 8 32-bit, 9 48-bit, 10 16-bit grey; see hostlib/image/codec/codec.h).
//
// Ownership: an image owns the block it holds and releases it when it is destroyed or given another
// one. Copy construction and assignment duplicate the block, so the copy and its source each own a
// block of their own and every block is released exactly once. Attach takes a block over; Detach
// hands it back to the caller, who then releases it (GlobalFree) or attaches it elsewhere.
//
// Conventions: coordinates count from the top-left pixel; rectangles exclude right and bottom.
// Colours passed as numbers are 0x00RRGGBB. A mask is an 8-bit grey image whose value 255 marks a
// pixel as set and 0 as clear; values between mix proportionally.
//
// Many members take numeric arguments that the host library used as flags. Those whose meaning the
// callers rely on are described with the member; the others are accepted and ignored, and the
// progress callbacks are accepted and never called (every operation runs to its end).
//
// Deferred decoding: an image opened from a file (OpenDeferred) knows its size, type and
// resolution from the file's header and decodes its pixels on the first access to its block
// (GetHandle, GetBI, GetBIH, Detach and every operation that reads or writes pixels). Thumbnails
// and fitted copies of such an image decode the file at reduced scale instead and leave it pending,
// so the full-size image is never held for them. When decoding fails (the file was removed or
// changed since it was opened) the operation fails, and a failed full decode leaves the image empty.
//
// Described blocks: an image may hold, in place of its block, the description of another image's
// block through a tone curve (AttachPending, VIZ_CBEnhancementBlock). Like a pending file it is made
// on the first access to the pixels; a reduced drawing reads the source through the curve instead.
//
// Revision: a number, unique in the process, that an image takes whenever its pixels may change
// (a new block, an operation that writes into it, and every handing out of the block through
// GetHandle or Detach, since the caller may write through it). Results derived from an image's
// pixels (the enhancement's statistics) are kept under its revision and reused while it stays.
#pragma once

#include "hostlib/image/codec/codec.h"
#include "platform/kernel/memory/globalmem.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace viz::img {
struct PendingFile;
struct PendingTone;
} // namespace viz::img

typedef BOOL(CALLBACK* VIZPROGRESSPROC)(int nPercent, LPARAM lParam);

class PViz {
public:
    PViz();
    PViz(const PViz& other);
    PViz& operator=(const PViz& other);
    virtual ~PViz();

    // 0 for an empty image; type -1.
    int GetImageWidth() const;
    int GetImageHeight() const;
    int GetImageType() const;
    // The header and colour table at the start of the held block: valid until the block changes.
    BITMAPINFO* GetBI() const;
    BITMAPINFOHEADER* GetBIH() const;
    LONG GetDpmX() const;
    LONG GetDpmY() const;
    BOOL IsEmpty() const { return m_hDib == nullptr && !m_pPending && !m_pTone; }
    // The held block, still owned by the image (decoded first when the image is pending). The caller
    // may change the pixels through it, so the image takes a new revision.
    HGLOBAL GetHandle() const;
    // The same block for reading only: its pixels must not be changed through it.
    HGLOBAL ReadHandle() const { return Block(); }
    uint64_t Revision() const { return m_nRevision.load(std::memory_order_relaxed); }

    // Reads the file's header and keeps the path; FALSE (the image unchanged) when the header does
    // not describe an image the codecs accept.
    BOOL OpenDeferred(const std::wstring& path);
    // The file whose pixels are not decoded yet, NULL when the image holds its block or nothing.
    const viz::img::PendingFile* PendingSource() const { return m_pPending.get(); }

    // Takes a described block of another image through a tone curve (pendingtone.h) in place of a
    // block: it is made on the first access to the pixels, and an exact copy stays described too.
    void AttachPending(std::shared_ptr<const viz::img::PendingTone> pTone);
    // The described block, NULL when the image holds its block or nothing.
    const viz::img::PendingTone* PendingAdjustment() const { return m_pTone.get(); }

    // A blank (zeroed) image of the type and size. pPalette with nColors entries sets the palette of
    // types 0, 2 and 3 (nColors 0 takes the type's full count); without one they get black and white,
    // the 16 standard colours or a colour cube. The other arguments are accepted.
    BOOL CreateImage(int nType, int nWidth, int nHeight, int nReserved1, const RGBQUAD* pPalette, int nColors,
                     int nReserved2, int nFlags, int nReserved3, int nReserved4);
    // A blank image in the format of `pInfo` (its palette and resolution) at the given size. nType 0
    // to 10 asks for that type instead (the palette is kept only when the type matches); any other
    // value (the callers pass 11) takes the type of `pInfo`.
    BOOL CreateImage(const BITMAPINFO* pInfo, int nWidth, int nHeight, int nType, int nFlags, int nReserved1,
                     int nReserved2);

    // nMode with bit 8 set (the callers pass 15): an exact copy of the source. Otherwise (7): the
    // source resampled to nWidth x nHeight, averaging the covered area on a reduced axis and
    // interpolating bilinearly on an enlarged one. A resampled copy keeps the type when it can hold
    // mixed colours (24, 32, 48-bit, 8-bit and 16-bit grey); other colour types become 24-bit and
    // the 16-grey and black-and-white types 8-bit grey.
    BOOL GenerateImageW(const PViz* pSource, int nMode, int nWidth, int nHeight);

    // This image receives the source converted to this image's type (its size becomes the source's).
    // Palette targets get the source's colours when there are few enough, else a median-cut palette;
    // black and white is a threshold at half brightness. nDither nonzero diffuses the error
    // (Floyd-Steinberg) for targets with a palette. Deep samples round to 8 bits as
    // (v * 255 + 32767) / 65535; grey takes the luma weights 0.299, 0.587, 0.114.
    BOOL ConvertImage(const PViz* pSource, int nDither, int nReserved1, int nReserved2,
                      VIZPROGRESSPROC pProgress, LPARAM lParam, int nPercent);
    BOOL ConvertTo256Gray(VIZPROGRESSPROC pProgress, LPARAM lParam, int nPercent);

    // The source's rectangle (the whole source for NULL) is copied to pDest (this image's origin for
    // NULL). Only the part inside both images is copied; the rest of this image stays.
    BOOL CopyRect(const PViz* pSource, const POINT* pDest, const RECT* pRect, int nFlags);
    // The rectangle (the whole image for NULL), clipped to the image, filled with rgb 0x00RRGGBB;
    // palette images take their nearest entry, grey images the colour's luma.
    BOOL FillRect(const RECT* pRect, ULONGLONG rgb);
    // pMask becomes an 8-bit grey image of this size: 255 where this pixel's colour lies within
    // nTolerance of rgb (0x00RRGGBB) on every channel, 0 elsewhere.
    BOOL GenerateImageMask(PViz* pMask, int nTolerance, DWORD rgb);
    // Where the mask is set this image keeps its pixel, where it is clear it takes the source's, and
    // values between mix; nStrength (percent, 100 full) scales how much of the source comes in. The
    // source and the mask are laid with their origin at pOffset (NULL for (0, 0)); only pixels
    // inside pRect of this image (NULL for all) that both cover are touched. The mask may be of any
    // type; its brightness is its value.
    BOOL CombineImage(const PViz* pSource, const PViz* pMask, const POINT* pOffset, const RECT* pRect,
                      VIZPROGRESSPROC pProgress, LPARAM lParam, int nStrength);

    // The next drawing of this image tiles it over the whole destination; the drawing resets it.
    void EnableRepeat(BOOL bEnable) { m_bRepeat = bEnable; }
    BOOL IsRepeatEnabled() const { return m_bRepeat; }

    // Takes over a valid DIB block (releasing the one held); FALSE leaves the block with the caller.
    BOOL Attach(HGLOBAL hDib);
    HGLOBAL Detach();

private:
    void Replace(HGLOBAL hDib);
    // The pixels may change: a new revision.
    void Revise() const;
    // The block, decoding a pending file first; NULL when there is none or decoding failed.
    HGLOBAL Block() const;

    mutable HGLOBAL m_hDib = nullptr;
    // Shared by copies: a pending file is only read, never changed.
    mutable std::shared_ptr<const viz::img::PendingFile> m_pPending;
    // Shared by copies likewise: a description is never changed.
    mutable std::shared_ptr<const viz::img::PendingTone> m_pTone;
    BOOL m_bRepeat = FALSE;
    mutable std::atomic<uint64_t> m_nRevision;
};
