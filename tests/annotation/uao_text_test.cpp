// Text annotations: bounded text setting, the compact font record, vertical lines, and the in-place
// editor's life.
#include "hostlib/annot/myedit.h"
#include "hostlib/annot/sticker_dialog.h"
#include "hostlib/annot/trackers.h"
#include "hostlib/annot/uao_text.h"
#include "platform/afx/gdi/dc.h"
#include "platform/user/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <memory>

namespace {

// Covers the text of annotation objects, from plain storage to editing in a window. Text goes in
// through SetText, bounded by a count, and fonts go in as the compact WLOGFONT or as a LOGFONTW.
// For editing, CreateTextEdit opens an editor window, and ToEdit takes its text back and closes
// it; destroying the object or its tracker closes the editor too. The editor tests need a real
// page window, which they destroy only after the editor has gone.
TEST(TextObject, SetTextTakesAtMostTheCountAndNeverReadsPastTheText) {
    struct Case {
        const wchar_t* text;
        int count;
        const wchar_t* expected;
    } cases[] = {{L"abcdef", 3, L"abc"},
                 {L"abcdef", 6, L"abcdef"},
                 {L"ab", 10, L"ab"},
                 {L"abc", 0, L""},
                 {L"abc", -2, L""}};
    // The shorter of the count and the text wins: 10 characters of "ab" give "ab", and a count of
    // zero or below gives an empty string.
    for (const Case& c : cases) {
        CUAOText text;
        std::wstring buffer(c.text);
        text.SetText(buffer.data(), c.count);
        EXPECT_EQ(text.GetText(), c.expected) << c.count;
        EXPECT_EQ(text.GetText().GetLength(), static_cast<int>(std::wcslen(c.expected)));
    }
    // A counted buffer without a terminator, exactly n characters long on the heap, so that
    // AddressSanitizer sees any read past it.
    auto counted = std::make_unique<wchar_t[]>(3);
    std::copy_n(L"xyz", 3, counted.get());
    CUAOText text;
    text.SetText(counted.get(), 3);
    EXPECT_EQ(text.GetText(), L"xyz");
}

TEST(TextObject, CompactFontWidensWithoutSignAndCutsTheFace) {
    WLOGFONT w{};
    w.lfHeight = static_cast<WORD>(-12);
    w.lfWeight = 700;
    w.lfClipPrecision = 2;
    w.lfOutPrecision = 3;
    w.lfPitchAndFamily = 0x22;
    for (int i = 0; i < LF_FACESIZE; ++i)
        w.lfFaceName[i] = static_cast<WORD>(L'A' + i % 26); // no terminator
    CUAOText text;
    text.SetFont(&w);
    LOGFONTW lf{};
    text.GetFont(&lf);
    // The height was stored in 16 unsigned bits, so -12 became 65536 - 12 = 65524, and widening it
    // does not bring the sign back.
    EXPECT_EQ(lf.lfHeight, 65524);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfClipPrecision, 2);
    EXPECT_EQ(lf.lfOutPrecision, 3);
    EXPECT_EQ(lf.lfPitchAndFamily, 0x22);
    // All 32 units of the face were filled, so the last place goes to the terminator and 31
    // characters remain. The last one kept, at index 30, is 'A' + 4, an 'E'.
    EXPECT_EQ(std::wcslen(lf.lfFaceName), 31u);
    EXPECT_EQ(lf.lfFaceName[30], static_cast<wchar_t>(L'A' + 30 % 26));

    WLOGFONT shortFace{};
    // The record's face holds 16-bit units, which char16_t matches whatever the width of wchar_t.
    // The copy up to std::end includes the terminator.
    const char16_t face[] = u"Sans";
    std::copy(std::begin(face), std::end(face), shortFace.lfFaceName);
    text.SetFont(&shortFace);
    text.GetFont(&lf);
    EXPECT_STREQ(lf.lfFaceName, L"Sans");
}

TEST(TextObject, CopiesStartWithoutEditorAndKeepKind) {
    CUAOText text;
    text.m_strText = L"note";
    CUAOText copy(text);
    EXPECT_EQ(copy.m_nType, 3);
    EXPECT_EQ(copy.m_pEdit, nullptr);
    EXPECT_FALSE(copy.HasTextEdit());
    EXPECT_EQ(copy.GetText(), L"note");
    // The second argument set to 1 ignores case, so "NO" is found in "note"; with 0 the case must
    // match.
    EXPECT_TRUE(copy.Find(L"NO", 1));
    EXPECT_FALSE(copy.Find(L"NO", 0));
}

TEST(VerticalText, LinesAndTheirCopy) {
    CUAOVText text;
    EXPECT_EQ(text.m_nType, 11);
    text.SetText(L"one\ntwo\n");
    CStringArray lines;
    // This entry must be gone afterwards: the call replaces the array's contents, giving 3 lines
    // and not 4. The break at the end of the text starts a last, empty line.
    lines.Add(L"stale");
    ASSERT_EQ(text.GetTextArray(lines), 3);
    EXPECT_EQ(lines[0], L"one");
    EXPECT_EQ(lines[1], L"two");
    EXPECT_EQ(lines[2], L"");
    CUAOVText assigned;
    assigned = text;
    EXPECT_EQ(assigned.GetTextArray(lines), 3);
    EXPECT_EQ(assigned.m_nType, 11);
}

TEST(StickerDialog, AutoAdjustIsTheNotesChoice) {
    CDialogSticker dialog;
    EXPECT_TRUE(dialog.GetAutoAdjust());
    dialog.SetAutoAdjust(FALSE);
    EXPECT_FALSE(dialog.m_sticker.m_bAutoAdjust);
    EXPECT_EQ(dialog.m_sticker.m_nType, 2);
}

// The editor opens over the text in the DC's window, reports its emptiness, hands its text back and
// goes with its object.
TEST(InPlaceEditor, OpensEditsAndClosesWithItsText) {
    CWnd page;
    ASSERT_TRUE(page.CreateEx(0, AfxRegisterWndClass(0), L"page", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200),
                              nullptr, 0));
    // Counted once the page exists, so the differences below come from editor windows alone.
    const size_t windowsBefore = user::LiveWindowCount();
    {
        CUAOText text;
        text.m_strText = L"";
        text.m_rcPos = CRect(10, 10, 200, 60);
        CClientDC dc(&page);
        text.CreateTextEdit(&dc);
        ASSERT_TRUE(text.HasTextEdit());
        EXPECT_TRUE(text.m_pEdit->IsEmpty());
        text.m_pEdit->SetWindowText(L"typed");
        EXPECT_FALSE(text.m_pEdit->IsEmpty());
        LOGFONTW lf{};
        lf.lfHeight = -20;
        text.SetFont(&lf);
        text.ToEdit(&dc);
        EXPECT_FALSE(text.HasTextEdit());
        EXPECT_EQ(text.GetText(), L"typed");
        // Opened again and left open on purpose: the object's destructor has to close it, which
        // brings the count back after the scope.
        text.CreateTextEdit(&dc);
        EXPECT_EQ(user::LiveWindowCount(), windowsBefore + 1);
    }
    EXPECT_EQ(user::LiveWindowCount(), windowsBefore);
    page.DestroyWindow();
}

TEST(InPlaceEditor, TrackerEndsTheEditing) {
    CWnd page;
    ASSERT_TRUE(page.CreateEx(0, AfxRegisterWndClass(0), L"page", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200),
                              nullptr, 0));
    CUAOText text;
    text.m_rcPos = CRect(0, 0, 100, 30);
    CClientDC dc(&page);
    text.CreateTextEdit(&dc);
    std::unique_ptr<CUAORectTracker> tracker(text.MakeTracker(&page));
    EXPECT_NE(dynamic_cast<CTextTracker*>(tracker.get()), nullptr);
    // Destroying the tracker ends the editing while the text object itself lives on.
    tracker.reset();
    EXPECT_FALSE(text.HasTextEdit());
    page.DestroyWindow();
}

} // namespace
