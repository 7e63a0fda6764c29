// The comment editor of a recalled file in the real main frame with the
// program's own dialogs: F6 on the signals page opens it on the rider's
// comment, its tool bar pastes what it copied, and OK stores the text in
// the person of the file.

#include "dialogs/CMorvexPFLDialogs.h"
#include "dialogs/comment/CDlgMAI_Comment.h"
#include "platform/afx/CWinApp.h"
#include "session/CMOPFL_Person.h"
#include "tests/app/ModalDialogProbe.h"
#include "tests/app/RecordedHourFixture.h"
#include "views/pages/signals/CPFL_View_Signals_Recall.h"

namespace {

using CCommentProbe = testsupport::CModalDialogProbe<CDlgMAI_Comment>;

class CommentEditorEndToEndTest : public RecordedHourTest {};

TEST_F(CommentEditorEndToEndTest, F6OpensThePersonsCommentAndOkStoresTheEditedText)
{
    testsupport::RecordRideHour("Hour.pdb", {});
    auto* pFrame = OpenByKeys("Hour.pdb");
    ASSERT_NE(pFrame, nullptr);
    auto* pPage = dynamic_cast<CPFL_View_Signals_Recall*>(pFrame->GetSignalsView());
    ASSERT_NE(pPage, nullptr);
    const CMOID persons(3460, 9);
    auto* pPerson = dynamic_cast<CMOPFL_Person*>(pPage->m_pFileObject->FindDescendant(&persons));
    ASSERT_NE(pPerson, nullptr);
    pPerson->m_strComment = "Windy";

    CCommentProbe probe;
    ASSERT_TRUE(probe.Create());
    probe.endCommand = IDOK;
    CString strTitle;
    probe.probe = [&](CDlgMAI_Comment& d) {
        d.GetWindowText(strTitle);
        user::AdvanceMessageClock(100);
        Pump();
        EXPECT_EQ(::GetFocus(), d.edit.GetSafeHwnd());
        CString strText;
        d.edit.GetWindowText(strText);
        EXPECT_EQ(strText, "Windy");
        d.edit.SetSel(0, -1);
        d.SendMessage(WM_COMMAND, ID_MAI_COMMENT_COPY);
        d.edit.SetSel(5, 5);
        CHeadlessDisplay::TypeText(", ");
        Pump();
        d.SendMessage(WM_COMMAND, ID_MAI_COMMENT_PASTE);
        d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen((::testing::TempDir() + "comment_e2e.png").c_str()));
    };
    CMorvexPFLDialogs dialogs;
    CPFLDialogs* pPrevious = CPFLDialogs::Set(&dialogs);
    pPage->SetFocus();
    Pump();
    // F6 through the program's own translation of a key message, at once:
    // the probe polls with posted messages, which a queue hands out before
    // any input.
    probe.Arm();
    MSG msg{};
    msg.hwnd = pPage->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F6;
    msg.lParam = 1;
    EXPECT_TRUE(AfxPreTranslateMessage(&msg)) << "F6 is an accelerator of the frame";
    Pump();
    CPFLDialogs::Set(pPrevious);
    EXPECT_TRUE(probe.bRan);
    EXPECT_EQ(strTitle, "Personal file comment");
    EXPECT_EQ(pPerson->m_strComment, "Windy, Windy");
    EXPECT_TRUE(pPage->m_pFileObject->IsModified(TRUE));
    probe.DestroyWindow();
}

} // namespace
