// The host's page file as File > Open and the start-up restore read it. A page that reads has its
// stamps drawn onto a small sheet (a stamp far off it must cost nothing), is saved and read again: it
// must come back the same page, and a second save must give the same bytes.
#include "app/page/page_document.h"
#include "app/page/page_file.h"
#include "fuzz/scratch_profile.h"
#include "fuzz/stamps/fuzz_archive.h"
#include "platform/afx/gdi/dc.h"
#include "platform/windows.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace {

std::wstring Path(const char* name) {
    std::string path = (fuzzing::ScratchProfile::Get().Root() / name).string();
    return std::wstring(path.begin(), path.end());
}

std::string Bytes(const std::wstring& path) {
    return fuzzing::FileBytes(std::string(path.begin(), path.end()));
}

void DrawStamps(host::CPageDocument& page) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(64, 64, 1, 32, nullptr);
    HGDIOBJ previous = SelectObject(hdc, bitmap);
    CDC dc;
    dc.Attach(hdc);
    for (size_t i = 0; i < page.StampCount(); ++i)
        page.Stamp(i)->Draw(&dc, nullptr);
    dc.Detach();
    SelectObject(hdc, previous);
    DeleteObject(bitmap);
    DeleteDC(hdc);
}

std::string ImageBytes(const host::CPageDocument& page) {
    HGLOBAL dib = page.Image() ? page.Image()->GetHandle() : nullptr;
    if (!dib)
        return {};
    std::string bytes(static_cast<const char*>(GlobalLock(dib)), GlobalSize(dib));
    GlobalUnlock(dib);
    return bytes;
}

bool SamePage(const host::CPageDocument& a, const host::CPageDocument& b) {
    if (a.StampCount() != b.StampCount() || ImageBytes(a) != ImageBytes(b))
        return false;
    for (size_t i = 0; i < a.StampCount(); ++i) {
        CUAO &x = *a.Stamp(i), &y = *b.Stamp(i);
        if (typeid(x) != typeid(y) || x.GetPos() != y.GetPos())
            return false;
    }
    return true;
}

bool Read(const std::wstring& path, host::CPageDocument* page) {
    host::PageContent content;
    if (!host::ReadPageFile(path, &content))
        return false;
    page->Reset(std::move(content));
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    stampsfuzz::BlockLeakCheck leaks;
    const std::wstring in = Path("in.dodpage"), once = Path("once.dodpage"), twice = Path("twice.dodpage");
    fuzzing::WriteBytes(std::string(in.begin(), in.end()), data, size);
    host::CPageDocument page, again;
    if (!Read(in, &page))
        return 0;
    DrawStamps(page); // a text stamp sizes its place to its text here, as on the screen
    if (!host::WritePageFile(page, once) || !Read(once, &again) || !SamePage(page, again))
        __builtin_trap(); // a page that reads saves, and reads back as the same page
    if (!host::WritePageFile(again, twice) || Bytes(twice) != Bytes(once))
        __builtin_trap(); // a second save gives the same bytes
    return 0;
}
