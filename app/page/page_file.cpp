/*
 * Saves a page to one archive and reads it back, checking sizes and places on the way in. Writing
 * builds the whole archive in memory and then replaces the file in one step. Reading loads the
 * file into memory and fills a local PageContent, handed to the caller only after everything has
 * been read. The helpers report damage by throwing, and the two public functions turn the
 * framework's exceptions into false. Store and the Load functions must keep to the same field
 * order.
 */
#include "app/page/page_file.h"

#include "app/page/page_layout.h"
#include "app/page/sheet_units.h"
#include "hostlib/common/lcc.h"
#include "platform/kernel/errors/syserror.h"
#include "platform/kernel/files/regularfile.h"
#include "platform/kernel/files/tempfiles.h"
#include "platform/windows.h"
#include "stamps/stampfile.h"

#include <cstring>
#include <optional>

namespace host {
namespace {

// Version 2 keeps places in sheet units. Version 1 kept the pixels of the window the page was shown
// in; they are read as laid out in the host's window at its first size, whose client area is
// 632 x 554.
constexpr DWORD kVersion = 2;
constexpr DWORD kWindowPixelsVersion = 1;
constexpr SIZE kWindowPixelsClient{632, 554};
// A type code, a rectangle and the least payload a stamp writes.
constexpr size_t kLeastStampBytes = 4 + 16 + 4;

// A stamp that is neither text nor a masked bitmap is written as a plain bitmap. The code chosen
// here decides which object CreateStampObject makes on reading.
DWORD TypeOf(const CUAO& stamp) {
    if (dynamic_cast<const CUAOTextStamp*>(&stamp))
        return STAMP_TYPE_TEXT;
    if (dynamic_cast<const CUAOBmpStampWithMask*>(&stamp))
        return STAMP_TYPE_BMPMASK;
    return STAMP_TYPE_BMP;
}

std::string BytesOf(CMemFile& file) {
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    // Writing leaves the position at the end, so without the rewind the read would return nothing.
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

void StoreImage(CArchive& ar, PViz* image) {
    HGLOBAL dib = image ? image->GetHandle() : nullptr;
    // This is the size of the memory block, which may be a little larger than the bitmap in it;
    // LoadImage reads back the same count.
    const SIZE_T size = dib ? GlobalSize(dib) : 0;
    ar << static_cast<DWORD>(size);
    if (size) {
        ar.Write(GlobalLock(dib), static_cast<UINT>(size));
        GlobalUnlock(dib);
    }
}

void Store(CArchive& ar, const CPageDocument& page) {
    ar << CString(kPageFileSignature) << kVersion;
    StoreImage(ar, page.Image());
    ar << static_cast<DWORD>(page.StampCount());
    for (size_t i = 0; i < page.StampCount(); ++i) {
        CUAO* stamp = page.Stamp(i);
        const CRect rect = stamp->GetPos();
        ar << TypeOf(*stamp) << rect.left << rect.top << rect.right << rect.bottom;
        stamp->Serialize(ar);
        if (auto* text = dynamic_cast<const CUAOTextStamp*>(stamp))
            ar << text->m_strText;
    }
}

// The image block, checked as a bitmap before the image takes it.
std::unique_ptr<PViz> LoadImage(CArchive& ar, size_t fileBytes) {
    DWORD size = 0;
    ar >> size;
    if (size == 0)
        return nullptr;
    // A block cannot be longer than the file holding it, so a damaged count is refused before it
    // turns into a huge allocation.
    if (size > fileBytes)
        AfxThrowFileException(CFileException::invalidFile);
    HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!dib)
        AfxThrowMemoryException();
    UINT read = 0;
    try {
        read = ar.Read(GlobalLock(dib), size);
    } catch (...) {
        // Nothing owns the block yet, so it is freed here before the exception goes on.
        GlobalUnlock(dib);
        GlobalFree(dib);
        throw;
    }
    GlobalUnlock(dib);
    auto image = std::make_unique<PViz>();
    LCCDIBINFO info{};
    // The image owns the block only once Attach succeeds; a short read, a bad bitmap or a refused
    // Attach all leave it to be freed here.
    if (read != size || !LCC_DibInfo(dib, &info) || !image->Attach(dib)) {
        GlobalFree(dib);
        AfxThrowFileException(CFileException::invalidFile);
    }
    return image;
}

CRect OnSheet(DWORD version, LONG left, LONG top, LONG right, LONG bottom) {
    if (version != kWindowPixelsVersion)
        return CRect(left, top, right, bottom);
    // For 632 x 554 the layout leaves room for 597 x 519, so the sheet is 519 high and 519 * 210 /
    // 297 = 366 wide, at {131, 16, 497, 535}. Old pixel places are converted from that rectangle.
    const SheetMapping shown(LayoutPage(kWindowPixelsClient.cx, kWindowPixelsClient.cy).page);
    const POINT a = shown.ToSheet(POINT{left, top}), b = shown.ToSheet(POINT{right, bottom});
    return CRect(a.x, a.y, b.x, b.y);
}

bool NearTheSheet(LONG left, LONG top, LONG right, LONG bottom) {
    // The limit itself is allowed: an edge at 1048576 passes and 1048577 does not. A rectangle of
    // no width or height passes too.
    for (LONG edge : {left, top, right, bottom})
        if (edge < -kMaxStampReach || edge > kMaxStampReach)
            return false;
    return left <= right && top <= bottom;
}

std::unique_ptr<CUAO> LoadStamp(CArchive& ar, DWORD version, PageFault* fault) {
    DWORD type = 0;
    LONG left = 0, top = 0, right = 0, bottom = 0;
    ar >> type >> left >> top >> right >> bottom;
    // Checked on the numbers as stored, before OnSheet does arithmetic on them. The fault is set
    // before the throw, since the exception does not carry it.
    if (!NearTheSheet(left, top, right, bottom)) {
        *fault = PageFault::StampOffSheet;
        AfxThrowFileException(CFileException::invalidFile);
    }
    std::unique_ptr<CUAO> stamp = stamps::CreateStampObject(type);
    if (!stamp)
        AfxThrowFileException(CFileException::invalidFile);
    stamp->Serialize(ar);
    if (auto* text = dynamic_cast<CUAOTextStamp*>(stamp.get()))
        ar >> text->m_strText;
    CRect rect = OnSheet(version, left, top, right, bottom);
    // Set after the payload is read, so the rectangle stored by the page is the one that stands.
    stamp->SetPos(&rect);
    return stamp;
}

void Load(CArchive& ar, size_t fileBytes, PageContent* content, PageFault* fault) {
    CString signature;
    DWORD version = 0;
    ar >> signature >> version;
    if (signature != kPageFileSignature || (version != kVersion && version != kWindowPixelsVersion))
        AfxThrowFileException(CFileException::invalidFile);
    content->image = LoadImage(ar, fileBytes);
    DWORD count = 0;
    ar >> count;
    // Each stamp takes at least 24 bytes, so a file of 2400 bytes can claim no more than 100.
    if (count > fileBytes / kLeastStampBytes)
        AfxThrowFileException(CFileException::invalidFile);
    for (DWORD i = 0; i < count; ++i)
        content->stamps.push_back(LoadStamp(ar, version, fault));
}

// Through the platform's reader of regular files, so a FIFO in the page's place never blocks.
bool ReadBytes(const std::wstring& path, std::string* bytes) {
    // One byte more than the limit is asked for, so that a file of exactly the largest size can be
    // told from a longer one.
    std::optional<std::string> read =
        kernel::ReadRegularFile(kernel::NativePath(path.c_str()), kMaxPageFileBytes + 1);
    if (!read || read->empty() || read->size() > kMaxPageFileBytes)
        return false;
    *bytes = std::move(*read);
    return true;
}

} // namespace

bool WritePageFile(const CPageDocument& page, const std::wstring& path) {
    std::string bytes;
    try {
        CMemFile file(64 * 1024);
        CArchive ar(&file, CArchive::store, stamps::kArchiveBufferSize);
        Store(ar, page);
        // Closing flushes the archive's buffer into the memory file; taken earlier, the bytes
        // could lack the end of the page.
        ar.Close();
        bytes = BytesOf(file);
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    return kernel::ReplaceFileAtomically(path, bytes);
}

bool ReadPageFile(const std::wstring& path, PageContent* content, PageFault* fault) {
    PageFault ignored = PageFault::None;
    // A caller that passes no fault gets a local one, so the code below can write to it freely.
    // Unreadable is set in advance and stands for every failure that does not name its own.
    fault = fault ? fault : &ignored;
    *fault = PageFault::Unreadable;
    std::string bytes;
    if (!ReadBytes(path, &bytes))
        return false;
    PageContent read;
    try {
        // The memory file reads straight from `bytes` without copying, so that string has to
        // outlive both it and the archive.
        CMemFile file(reinterpret_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load, stamps::kArchiveBufferSize);
        Load(ar, bytes.size(), &read, fault);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    *content = std::move(read);
    *fault = PageFault::None;
    return true;
}

} // namespace host
