// The adjustment dialogs run as the host runs them: the module loaded, a generated photo, the
// dialog modal with scripts acting through the real input path, and the platform's counters
// compared before and after.
#pragma once

#include "hostlib/image/pviz.h"
#include "platform/present/driver.h"
#include "thumb/thumbbutton.h"
#include "thumb/thumbdefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace adjusttest {

class AdjustDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Saves a window as <test name>_<name>.png in the screenshot folder, so a person can look.
    void Screenshot(HWND hwnd, const std::string& name);
    static std::wstring TextOf(HWND dialog, int id);

    HMODULE m_module = nullptr;
    std::unique_ptr<PViz> m_photo;
    present::Counters m_before;
    HCURSOR m_classCursorBefore = nullptr;
};

// An adjustment dialog that counts the sample's requests and keeps every block it asks for, so a
// test can hold the sample to the whole image; a request without a block (the fitted sample) is
// counted only. Block requests the dialog did not answer are counted too.
template <class Dialog> class CBlockProbe : public Dialog {
public:
    using Dialog::Dialog;
    std::vector<RECT> m_blocks;
    int m_nRequests = 0;
    int m_nRefused = 0;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        auto* record = reinterpret_cast<NMTHUMBBUTTON*>(lParam);
        const bool request = record && record->code == TMBN_NEEDIMAGE;
        if (request) {
            ++m_nRequests;
            if (record->lParam)
                m_blocks.push_back(*reinterpret_cast<const RECT*>(record->lParam));
        }
        const BOOL answered = Dialog::OnNotify(wParam, lParam, pResult);
        if (request && record->lParam && !answered)
            ++m_nRefused;
        return answered;
    }
};

// The sample zoomed to reductions down to 1:5, each drawn and compared on screen with `whole` (the
// whole image adjusted) cut at the sample's last block, grown by `grow` pixels to the right and
// bottom as the dialog grows it, and drawn where the drawing object lays the block out.
void ExpectReducedSampleShows(CThumbButton* sample, const std::vector<RECT>& blocks, const PViz& whole,
                              int grow);

// The dialog class's cursor as it stands.
HCURSOR DialogClassCursor();

} // namespace adjusttest
