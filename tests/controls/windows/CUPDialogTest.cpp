// The progress window over a worker: what the worker reports shows in the
// window, the window ends with the worker's answer, Cancel only raises the
// flag the worker reads, and once the worker disabled Cancel neither the
// button nor Esc stops it.

#include "controls/windows/CUPDialog.h"

#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "tests/controls/windows/HelperWindowTest.h"
#include "tests/support/DeviceTargetWindow.h"
#include "tests/support/ScriptedDialog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <string>

namespace {

using ProgressTest = testsupport::HelperWindowTest;
using Window = testsupport::CScriptedDialog<CUPDialog>;

// A control that isn't found counts as disabled instead of being dereferenced as null.
bool IsEnabled(CWnd& dialog, int nId)
{
    CWnd* pItem = dialog.GetDlgItem(nId);
    return pItem != nullptr && pItem->IsWindowEnabled();
}

// Gives an empty string when the control is missing, which then fails the comparison with the
// expected text.
CString ItemText(CWnd& dialog, int nId)
{
    CString strText;
    if (CWnd* pItem = dialog.GetDlgItem(nId))
        pItem->GetWindowText(strText);
    return strText;
}

TEST_F(ProgressTest, ShowsWhatTheWorkerReportsAndEndsWithItsAnswer)
{
    for (const bool bAnswer : {true, false}) {
        SCOPED_TRACE(bAnswer);
        // Atomics, because worker and script run at the same time: the worker spins on bGo, which
        // the script sets while DoModal is still running.
        std::atomic<bool> bReported{false};
        std::atomic<bool> bGo{false};
        Window window(&parent_, [&](CUPDialogProgress& p) {
            p.SetText("Copying session 07.03.2024 09:05:04");
            p.SetPos(40);
            bReported = true;
            // Holds the worker back until the script has read the window; an earlier return could
            // let DoModal end before text and position are seen.
            while (!bGo)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return bAnswer;
        });
        // The window has no handle left once DoModal returns, so its values are kept in these
        // locals and compared afterwards.
        CString strCaption, strText;
        int nPos = -1;
        window.script = [&](Window& w) {
            EXPECT_TRUE(testsupport::PumpUntil([&] { return bReported.load() && w.GetPos() == 40; }));
            w.GetWindowText(strCaption);
            strText = ItemText(w, CUPDialog::IDC_UPD_TEXT);
            nPos = w.GetPos();
            w.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen((::testing::TempDir() + "progress_window.png").c_str()));
            // Reached even after a failed EXPECT, so the worker does not spin for ever.
            bGo = true;
        };
        EXPECT_EQ(window.DoModal(), bAnswer ? IDOK : IDCANCEL);
        EXPECT_EQ(strCaption, "Please Wait..");
        EXPECT_EQ(strText, "Copying session 07.03.2024 09:05:04");
        EXPECT_EQ(nPos, 40);
        EXPECT_EQ(window.GetSafeHwnd(), nullptr);
    }
}

TEST_F(ProgressTest, CancelRaisesTheFlagTheWorkerStopsOn)
{
    // Counts waits that ran out without a cancel; staying at 0 shows that the first Wait(60000)
    // already returned true.
    std::atomic<int> nRounds{0};
    Window window(&parent_, [&](CUPDialogProgress& p) {
        // A long wait the press cuts short.
        while (!p.Wait(60000))
            ++nRounds;
        // This answer gives IDCANCEL even without a press, so bFlag and nRounds are checked as
        // well as the result.
        return false;
    });
    bool bFlag = false;
    window.script = [&](Window& w) {
        EXPECT_TRUE(IsEnabled(w, IDCANCEL));
        ::SetFocus(::GetDlgItem(w.m_hWnd, IDCANCEL));
        CHeadlessDisplay::PressKey(VK_SPACE);
        EXPECT_TRUE(testsupport::PumpUntil([&] { return w.IsCancelled(); }));
        bFlag = w.IsCancelled();
    };
    EXPECT_EQ(window.DoModal(), IDCANCEL);
    EXPECT_TRUE(bFlag);
    EXPECT_EQ(nRounds, 0);
}

TEST_F(ProgressTest, AWorkerThatDisabledCancelIsNotStopped)
{
    std::atomic<bool> bDisabled{false};
    std::atomic<bool> bGo{false};
    std::atomic<bool> bSawCancel{false};
    Window window(&parent_, [&](CUPDialogProgress& p) {
        p.DisableCancel();
        bDisabled = true;
        while (!bGo)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Read only after bGo, so after both attempts to cancel; an earlier read would miss them.
        bSawCancel = p.IsCancelled();
        return true;
    });
    window.script = [&](Window& w) {
        EXPECT_TRUE(testsupport::PumpUntil([&] { return bDisabled.load() && !IsEnabled(w, IDCANCEL); }));
        CHeadlessDisplay::PressKey(VK_ESCAPE);
        // Lets Esc be handled while the worker is still held, not after it has answered.
        user::PumpMessagesUntilIdle();
        // Goes straight to the dialog, past the disabled button, and returns only once the command
        // was handled.
        w.SendMessage(WM_COMMAND, IDCANCEL);
        bGo = true;
    };
    EXPECT_EQ(window.DoModal(), IDOK);
    EXPECT_FALSE(bSawCancel);
}

}  // namespace
