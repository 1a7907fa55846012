// Loading the module as the host does: its entry runs on attach and detach, and its resources become
// findable through the resource chain with no explicit handle.
#include "platform/afx/afx.h"
#include "platform/gdi/surface.h"

#include <gtest/gtest.h>

namespace {

// A null name stands for the executable of the running process.
HINSTANCE ApplicationHandle() {
    return ::GetModuleHandleW(nullptr);
}

TEST(ModuleLoad, EntryRecordsTheHandleAndJoinsTheResourceChain) {
    // Sets a known starting point: lookups that find nothing fall back to the current handle, and
    // the load must leave that handle alone.
    AfxSetResourceHandle(ApplicationHandle());
    LPCWSTR textIcon = MAKEINTRESOURCEW(1006), imageIcon = MAKEINTRESOURCEW(1007);
    // Getting the current handle back here means that no module in the chain has the icon, not
    // that the application has one.
    ASSERT_EQ(AfxFindResourceHandle(textIcon, RT_GROUP_ICON), ApplicationHandle()) << "not before loading";

    HMODULE module = ::LoadLibraryW(L"DODezOzi.dll");
    ASSERT_NE(module, nullptr);
    // For an exported variable GetProcAddress returns its address, so the result is a pointer to
    // the handle. It may be read only until FreeLibrary.
    auto* instance = reinterpret_cast<HINSTANCE*>(::GetProcAddress(module, "g_hAnoSetInstance"));
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(*instance, module) << "the entry point stores its instance handle";
    EXPECT_EQ(AfxFindResourceHandle(textIcon, RT_GROUP_ICON), module);
    EXPECT_EQ(AfxFindResourceHandle(imageIcon, RT_GROUP_ICON), module);
    EXPECT_EQ(AfxGetResourceHandle(), ApplicationHandle()) << "loading does not switch the current handle";

    ASSERT_TRUE(::FreeLibrary(module));
    EXPECT_EQ(AfxFindResourceHandle(textIcon, RT_GROUP_ICON), ApplicationHandle())
        << "detach leaves the chain";
}

// The icons are ours and drawn as generated: sample pixels of each through the whole loading path.
TEST(ModuleLoad, StampIconsLoadAndShowTheirArtwork) {
    HMODULE module = ::LoadLibraryW(L"DODezOzi.dll");
    ASSERT_NE(module, nullptr);
    // One sample: the icon's id, a point inside its 16 x 16 area, and the exact colour expected
    // there.
    struct Case {
        int id;
        POINT at;
        COLORREF expected;
        const char* what;
    } cases[] = {
        {1006, {1, 1}, RGB(200, 30, 30), "the text stamp's red frame"},
        {1006, {4, 4}, RGB(170, 20, 20), "the top of the letter A"},
        {1006, {2, 2}, RGB(255, 250, 240), "the paper"},
        {1007, {11, 5}, RGB(250, 210, 40), "the image stamp's sun"},
        {1007, {13, 13}, RGB(70, 160, 60), "its meadow"},
        {1007, {5, 11}, RGB(40, 120, 40), "its hill"},
    };
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    // With 32 bits a pixel no colour is rounded, so GetPixel can be compared for equality.
    bitmap.CreateBitmap(16, 16, 1, 32, nullptr);
    CBitmap* previous = dc.SelectObject(&bitmap);
    for (const Case& c : cases) {
        LPCWSTR name = MAKEINTRESOURCEW(c.id);
        HICON icon = ::LoadIconW(AfxFindResourceHandle(name, RT_GROUP_ICON), name);
        ASSERT_NE(icon, nullptr) << c.id;
        // Blue is none of the expected colours. A pixel the icon does not paint therefore fails
        // the sample check, and the same blue at the corner proves transparency. Refilling also
        // removes the icon drawn before.
        dc.FillSolidRect(0, 0, 16, 16, RGB(0, 0, 255));
        ::DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
        EXPECT_EQ(dc.GetPixel(c.at.x, c.at.y), c.expected) << c.what;
        EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 255)) << "the outer ring is transparent";
        ::DestroyIcon(icon);
    }
    // The bitmap is destroyed before the DC when the scope ends, and GDI does not delete a bitmap
    // that is still selected.
    dc.SelectObject(previous);
    ::FreeLibrary(module);
}

} // namespace
