// The text stamp editor as a user drives it: captions by mode, the OK rule, the length limits of
// every constructor, the placeholders, the font dialog and the live preview.
#include "annotation/dialogtextstamp.h"
#include "annotation/uaopreviewwnd.h"
#include "hostlib/annot/stamp_font.h"
#include "platform/comdlg/font/font_dialog.h"
#include "tests/annotation/module_fixture.h"

#include <functional>
#include <memory>

namespace {

using namespace moduletest;

// Runs the text stamp editor as a real modal dialog and checks what it shows, accepts and hands
// back. Each test queues a script with m_scripts.Then before it calls DoModal; the script runs
// while the dialog is open, copies what it sees into the test's locals and closes the dialog with
// OK or Escape, since DoModal returns only then. The checks mostly follow that return. Stamp
// builds both the stamps the editor opens on and the expected results, with the placeholders in
// its text already formatted.
CUAOTextStamp Stamp(const wchar_t* raw) {
    LOGFONTW lf{};
    lf.lfHeight = -16;
    lf.lfWeight = FW_BOLD;
    wcscpy(lf.lfFaceName, L"DejaVu Sans");
    CString text(raw);
    CUAOTextStamp stamp(&lf, &text, RGB(200, 0, 0), 0);
    stamp.FormatText(0);
    return stamp;
}

bool Enabled(HWND dialog, int id) {
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

// FromHandlePermanent finds only an object already attached to the window and makes no temporary
// wrapper, so the cast reaches the dialog's own preview object and its state. The result is null
// if the control has no such object.
CUAOPreviewWnd* PreviewOf(HWND dialog) {
    return dynamic_cast<CUAOPreviewWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, IDC_STAMP_PREVIEW)));
}

using TextStampEditor = ModuleTest;

TEST_F(TextStampEditor, CaptionsAndControlTextsComeFromTheTextFile) {
    CUAOTextStamp stamp = Stamp(L"Paid");
    CString name(L"Paid");
    struct Case {
        UINT mode;
        const wchar_t* caption;
    };
    // 7 is none of the named modes; the dialog must still open then, with an empty caption.
    const Case cases[] = {{kTextStampModeNew, L"Add Text Stamp"},
                          {kTextStampModeModifyText, L"Modify Text Stamp"},
                          {kTextStampModeModifyBmp, L"Modify Image Stamp"},
                          {7, L""}};
    for (const Case& c : cases) {
        CDialogTextStamp dialog(&stamp, name, c.mode, nullptr);
        std::wstring caption, label, help;
        // The script captures by reference and runs inside DoModal, so the strings it fills must
        // be declared before it and outlive the call.
        m_scripts.Then([&](HWND hwnd) {
            caption = WindowText(hwnd);
            label = ItemText(hwnd, IDC_STATIC_NAME);
            ::SendMessageW(hwnd, WM_COMMAND, ID_HELP_COMMAND, 0);
            present::PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(caption, c.caption) << "mode " << c.mode;
        EXPECT_EQ(label, L"Name:") << "the key's text, not the template's \"Name :\"";
    }
    // Each pass sends the help command once, so there is one request per case. Only the first is
    // compared in full.
    ASSERT_EQ(m_app.requests.size(), std::size(cases));
    EXPECT_EQ(m_app.requests[0], std::make_pair(DWORD_PTR(0x203EC), UINT(HELP_CONTEXT)));
}

TEST_F(TextStampEditor, OkNeedsANameWithACharacterAndAnyText) {
    struct Case {
        const wchar_t* name;
        const wchar_t* text;
        bool ok;
    };
    // The two fields follow different rules: a name of three spaces keeps OK disabled, while a
    // text of three spaces is enough. The name "  Paid" passes because one character other than a
    // space is enough, and its leading spaces must survive.
    const Case cases[] = {
        {L"", L"", false},       {L"Paid", L"", false},   {L"   ", L"Paid", false},
        {L"Paid", L"   ", true}, {L"  Paid", L"x", true}, {L"Paid", L"Paid %d", true},
    };
    for (const Case& c : cases) {
        CDialogTextStamp dialog(nullptr);
        // okAtStart begins as true, the value the test rejects, so a script that never ran cannot
        // pass for a disabled button.
        bool okAtStart = true, ok = false;
        m_scripts.Then([&](HWND hwnd) {
            okAtStart = Enabled(hwnd, IDOK);
            TypeInto(hwnd, IDC_EDIT_NAME, c.name);
            TypeInto(hwnd, IDC_EDIT_STAMPTEXT, c.text);
            ok = Enabled(hwnd, IDOK);
            // A disabled OK could not close the dialog, so the refused cases leave by Escape;
            // otherwise DoModal would not return.
            if (ok)
                ClickItem(hwnd, IDOK);
            else
                present::PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(dialog.DoModal(), c.ok ? IDOK : IDCANCEL);
        EXPECT_FALSE(okAtStart) << "a new stamp starts with OK disabled";
        EXPECT_EQ(ok, c.ok) << "case " << (&c - cases);
        if (c.ok) {
            EXPECT_EQ(dialog.m_strName, c.name) << "the name comes back untrimmed";
            EXPECT_EQ(dialog.m_uao.m_strRawText, c.text);
        }
    }
}

TEST_F(TextStampEditor, NoConstructorLetsTheUserTypeMoreThanTwentyAndFifty) {
    CUAOTextStamp stamp = Stamp(L"Paid");
    CString name(L"Paid");
    // Factories rather than finished dialogs, so that each one is built just before its own run.
    // The last three refer to stamp and name, which must outlive the loop.
    std::vector<std::function<std::unique_ptr<CDialogTextStamp>()>> makers = {
        [] { return std::make_unique<CDialogTextStamp>(nullptr); },
        [&] { return std::make_unique<CDialogTextStamp>(&stamp, nullptr); },
        [&] { return std::make_unique<CDialogTextStamp>(&stamp, name, nullptr); },
        [&] { return std::make_unique<CDialogTextStamp>(&stamp, name, kTextStampModeModifyText, nullptr); },
    };
    for (size_t i = 0; i < makers.size(); ++i) {
        std::unique_ptr<CDialogTextStamp> dialog = makers[i]();
        m_scripts.Then([&](HWND hwnd) {
            // 26 letters against a limit of 20, and below 60 against 50, so both fields must cut
            // the input. OK then shows that the cut values are what the caller receives.
            TypeInto(hwnd, IDC_EDIT_NAME, L"abcdefghijklmnopqrstuvwxyz");
            TypeInto(hwnd, IDC_EDIT_STAMPTEXT, std::wstring(60, L'x').c_str());
            ClickItem(hwnd, IDOK);
        });
        EXPECT_EQ(dialog->DoModal(), IDOK) << "constructor " << i;
        EXPECT_EQ(dialog->m_strName.GetLength(), 20) << "constructor " << i;
        EXPECT_EQ(dialog->m_uao.m_strRawText.GetLength(), 50) << "constructor " << i;
    }
}

TEST_F(TextStampEditor, OpenedOnAStampWithoutANameShowsItsRawText) {
    // Stamp has already formatted its text, so raw and shown text differ here: the fields must
    // show the %d itself, not the date that replaces it.
    CUAOTextStamp stamp = Stamp(L"Received %d");
    CDialogTextStamp dialog(&stamp, nullptr);
    std::wstring name, text;
    m_scripts.Then([&](HWND hwnd) {
        name = ItemText(hwnd, IDC_EDIT_NAME);
        text = ItemText(hwnd, IDC_EDIT_STAMPTEXT);
        present::PressKey(VK_ESCAPE);
    });
    dialog.DoModal();
    EXPECT_EQ(name, L"Received %d");
    EXPECT_EQ(text, L"Received %d") << "the text survives the name's change notification";
}

// Date and Time insert their placeholder only when it fits whole within the 50 characters.
TEST_F(TextStampEditor, PlaceholdersGoInWhereTheyFitWhole) {
    struct Case {
        const char* story;
        int length;
        int selected; // characters selected at the end
        const wchar_t* button;
        bool inserted;
    };
    // A placeholder is two characters and replaces the selection: 48 + 2 = 50 fits, 49 - 1 + 2 =
    // 50 fits, 49 + 2 = 51 does not. The last case would come to 50 - 2 + 2 = 50 and is still
    // refused, so a full text is turned away whatever is selected.
    const Case cases[] = {
        {"48 characters take the date", 48, 0, L"date", true},
        {"49 characters and one selected take the time", 49, 1, L"time", true},
        {"49 characters leave no room for both of the placeholder's characters", 49, 0, L"date", false},
        {"50 characters are too long", 50, 0, L"date", false},
        {"50 characters are too long even with a selection", 50, 2, L"time", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        // The message log outlasts a single dialog, so it is emptied for the counts below to cover
        // this case alone.
        Messages().clear();
        CDialogTextStamp dialog(nullptr);
        std::wstring text;
        HWND dialogWindow = nullptr;
        m_scripts.Then([&](HWND hwnd) {
            dialogWindow = hwnd;
            TypeInto(hwnd, IDC_EDIT_STAMPTEXT, std::wstring(size_t(c.length), L'a').c_str());
            ::SendDlgItemMessageW(hwnd, IDC_EDIT_STAMPTEXT, EM_SETSEL, c.length - c.selected, c.length);
            ClickItem(hwnd, c.button[0] == L'd' ? IDC_DATE : IDC_TIME);
            text = ItemText(hwnd, IDC_EDIT_STAMPTEXT);
            present::PressKey(VK_ESCAPE);
        });
        dialog.DoModal();
        // On insertion the selected characters give way to the placeholder: 49 with one selected
        // becomes 48 letters and %t. On refusal the whole text stays, the selected part included.
        std::wstring expected(size_t(c.length - (c.inserted ? c.selected : 0)), L'a');
        if (c.inserted)
            expected += c.button[0] == L'd' ? L"%d" : L"%t";
        EXPECT_EQ(text, expected);
        if (c.inserted) {
            EXPECT_TRUE(Messages().empty());
        } else {
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_EQ(Messages()[0].text, L"The stamp text is too long. No more characters can be added.");
            EXPECT_EQ(Messages()[0].style, UINT(MB_ICONEXCLAMATION));
            EXPECT_EQ(Messages()[0].owner, dialogWindow);
        }
    }
}

TEST_F(TextStampEditor, TooLongMessageHasItsOwnTextWhenTheKeyIsEmpty) {
    // The key is present but empty, which must lead to the dialog's built-in wording rather than a
    // blank message box.
    UseTexts("[DODezOzi]\nIDS_LONG_STAMPTEXT=\n");
    CDialogTextStamp dialog(nullptr);
    m_scripts.Then([&](HWND hwnd) {
        TypeInto(hwnd, IDC_EDIT_STAMPTEXT, std::wstring(50, L'a').c_str());
        ClickItem(hwnd, IDC_TIME);
        present::PressKey(VK_ESCAPE);
    });
    dialog.DoModal();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, L"The length of Stamp Text is too long.");
}

TEST_F(TextStampEditor, DateReplacesTheSelectionAndThePreviewShowsTheDate) {
    CUAOTextStamp stamp = Stamp(L"Paid on DAY");
    CString name(L"Paid");
    CDialogTextStamp dialog(&stamp, name, nullptr);
    std::wstring text;
    CString shown;
    m_scripts.Then([&](HWND hwnd) {
        ::SendDlgItemMessageW(hwnd, IDC_EDIT_STAMPTEXT, EM_SETSEL, 8, 11);
        // The selection from 8 to 11 covers exactly "DAY", because "Paid on " is 8 characters long
        // and the end position is exclusive.
        ClickItem(hwnd, IDC_DATE);
        text = ItemText(hwnd, IDC_EDIT_STAMPTEXT);
        // Read while the dialog is still open, because the preview control goes away with it.
        shown = PreviewOf(hwnd)->m_uaoTextStamp.m_strText;
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(hwnd, IDC_EDIT_STAMPTEXT)) << "the text keeps the focus";
        ClickItem(hwnd, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(text, L"Paid on %d");
    // The expected text is formatted from the same raw text instead of being written out, as the
    // date changes from day to day.
    CUAOTextStamp expected = Stamp(L"Paid on %d");
    EXPECT_EQ(shown, expected.m_strText) << "the preview shows the date in the placeholder's place";
    EXPECT_EQ(dialog.m_uao.m_strText, expected.m_strText) << "the caller gets the formatted text";
    EXPECT_EQ(stamp.m_strRawText, L"Paid on DAY") << "the caller's stamp is not touched";
}

TEST_F(TextStampEditor, FontButtonTakesTheChosenFontAndCancelStillRefreshesThePreview) {
    CUAOTextStamp stamp = Stamp(L"Void");
    CString name(L"Void");
    CDialogTextStamp dialog(&stamp, name, kTextStampModeModifyText, nullptr);
    CUAO* afterCancel = nullptr;
    LONG heightAfterCancel = 0, heightAfterOk = 0;
    HWND editor = nullptr;
    // Scripts are used in the order dialogs open. The first is still running, inside its click on
    // the font button, when the second and third serve the two font dialogs: one cancelled, one
    // accepted.
    m_scripts
        .Then([&](HWND hwnd) {
            editor = hwnd;
            ::SendDlgItemMessageW(hwnd, IDC_STAMP_PREVIEW, WM_UAOPREVIEW_SETDATA, 0, 0);
            // The preview has just been sent a null stamp, so a non-null m_pUAO after the
            // cancelled font dialog can only come from the editor sending its stamp again.
            ClickItem(hwnd, IDC_FONT);
            afterCancel = PreviewOf(hwnd)->m_pUAO;
            heightAfterCancel = dialog.m_uao.m_lf.lfHeight;
            ClickItem(hwnd, IDC_FONT);
            heightAfterOk = PreviewOf(hwnd)->m_uaoTextStamp.m_lf.lfHeight;
            ClickItem(hwnd, IDOK);
        })
        .Then([&](HWND font) {
            EXPECT_EQ(ItemText(font, comdlg::font::IDC_FONT_FACE_EDIT), L"DejaVu Sans");
            EXPECT_EQ(::GetWindow(font, GW_OWNER), editor) << "the editor is the font dialog's owner";
            EXPECT_FALSE(::IsWindowEnabled(editor)) << "and takes no input meanwhile";
            present::PressKey(VK_ESCAPE);
        })
        .Then([&](HWND font) {
            TypeInto(font, comdlg::font::IDC_FONT_SIZE_EDIT, L"20");
            ::SetFocus(::GetDlgItem(font, comdlg::font::IDC_FONT_COLOR));
            present::PressKey(VK_UP); // from the caller's own colour, listed last, to white
            ClickItem(font, IDOK);
        });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_NE(afterCancel, nullptr) << "the preview got the stamp again after the cancelled font dialog";
    EXPECT_EQ(heightAfterCancel, -16);
    // 20 points at 96 dpi are 20 * 96 / 72 = 26.7, rounded to 27 pixels; the minus sign marks a
    // character height, as in LOGFONT generally.
    EXPECT_EQ(heightAfterOk, -27) << "20 points reach the preview";
    EXPECT_EQ(dialog.m_uao.m_lf.lfHeight, -27);
    EXPECT_EQ(dialog.m_uao.m_crText, RGB(255, 255, 255));
    // The editor works on its own copy, so the caller's stamp keeps its height even after OK.
    EXPECT_EQ(stamp.m_lf.lfHeight, -16);
}

// A size beyond what a stamp file keeps is brought down to the largest at once, so the preview shows
// the stamp as it will read back.
TEST_F(TextStampEditor, AFontLargerThanAStampTakesComesDownToTheLargest) {
    CUAOTextStamp stamp = Stamp(L"Huge");
    CString name(L"Huge");
    CDialogTextStamp dialog(&stamp, name, kTextStampModeModifyText, nullptr);
    LONG previewed = 0;
    m_scripts
        .Then([&](HWND hwnd) {
            ClickItem(hwnd, IDC_FONT);
            // Taken before OK is clicked, so the limit must be applied when the font dialog
            // returns, not when the editor closes.
            previewed = PreviewOf(hwnd)->m_uaoTextStamp.m_lf.lfHeight;
            ClickItem(hwnd, IDOK);
        })
        .Then([&](HWND font) {
            // 1000 points are about 1333 pixels at 96 dpi, beyond the largest height a stamp
            // keeps.
            TypeInto(font, comdlg::font::IDC_FONT_SIZE_EDIT, L"1000");
            ClickItem(font, IDOK);
        });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_uao.m_lf.lfHeight, -annot::kMaxStampFontPixels);
    EXPECT_EQ(previewed, -annot::kMaxStampFontPixels);
}

} // namespace
