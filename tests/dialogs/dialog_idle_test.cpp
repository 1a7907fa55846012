// WM_ENTERIDLE from the modal loop: the owner hears once each time the dialog's queue runs empty, in
// order with the dialog's own messages, and not at all with DS_NOIDLEMSG.
#include "tests/dialogs/dialog_fixture.h"

#include "platform/present/headless.h"

#include <string>
#include <vector>

namespace dlgtest {
namespace {

const user::DialogItem kItems[] = {
    {IDOK, kTestButton, L"OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 10, 70, 50, 14},
};

constexpr UINT kPosted = WM_APP + 1;
constexpr UINT_PTR kTimer = 1;

// The owner's answer to WM_ENTERIDLE, installed over the fixture's owner for one test.
class IdleTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        current_ = this;
        previous_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(Owner(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&IdleTest::OwnerProc)));
    }
    void TearDown() override {
        SetWindowLongPtrW(Owner(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        current_ = nullptr;
        DialogTest::TearDown();
    }

    std::vector<std::string> log;
    std::function<void(HWND dialog)> onIdle;

private:
    static LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_ENTERIDLE) {
            current_->log.push_back(wParam == MSGF_DIALOGBOX ? "idle" : "idle for something else");
            if (current_->onIdle)
                current_->onIdle(reinterpret_cast<HWND>(lParam));
            return 0;
        }
        return CallWindowProcW(current_->previous_, hwnd, msg, wParam, lParam);
    }
    static inline IdleTest* current_ = nullptr;
    WNDPROC previous_ = nullptr;
};

TEST_F(IdleTest, OwnerHearsOnceEachTimeTheQueueRunsEmpty) {
    HWND dialog = nullptr;
    std::vector<HWND> idleDialogs;
    onIdle = [&](HWND d) {
        idleDialogs.push_back(d);
        if (idleDialogs.size() == 1)
            PostMessageW(d, kPosted, 0, 0); // more work: the loop must take it before idling again
        else
            EndDialog(d, 5);
    };
    INT_PTR result =
        RunModal(MakeTemplate(kItems), Owner(), [&](HWND d, UINT msg, WPARAM, LPARAM) -> INT_PTR {
            if (msg == WM_INITDIALOG) {
                dialog = d;
                PostMessageW(d, kPosted, 0, 0); // queued before the loop starts: no idle before it
            }
            if (msg != kPosted)
                return 0;
            log.push_back("posted");
            return TRUE;
        });
    EXPECT_EQ(result, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"posted", "idle", "posted", "idle"}));
    EXPECT_EQ(idleDialogs, (std::vector<HWND>{dialog, dialog})) << "lParam names the dialog";
}

TEST_F(IdleTest, NoIdleMessageStyleKeepsTheOwnerOutWhileTheLoopWaits) {
    present::ScopedHeadless presenter; // lets the loop wait for the timer
    onIdle = [](HWND d) { EndDialog(d, 99); };
    user::DialogTemplate t =
        MakeTemplate(kItems, 200, 100, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | DS_NOIDLEMSG);
    INT_PTR result = RunModal(t, Owner(), [](HWND d, UINT msg, WPARAM, LPARAM) -> INT_PTR {
        if (msg == WM_INITDIALOG)
            SetTimer(d, kTimer, 5, nullptr);
        if (msg != WM_TIMER)
            return 0;
        KillTimer(d, kTimer);
        EndDialog(d, 6);
        return TRUE;
    });
    EXPECT_EQ(result, 6) << "the owner's idle handler ended the dialog";
    EXPECT_TRUE(log.empty());
}

} // namespace
} // namespace dlgtest
