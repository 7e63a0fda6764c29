/*
 * Implements the program's user-interface services on top of windows. Boxes take the active window
 * as owner and fall back on a common caption, progress calls pass through to a replaceable sink,
 * and the wait cursor is counted so that calls can nest. The object holds this state without a
 * lock.
 */
#include "platform/user/CWindowUiServices.h"

#include "platform/base/Profile.h"
#include "platform/base/Trash.h"
#include "platform/user/Input.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Windows.h"

#include <vector>

namespace {

// Arbitrary results for the question box's buttons, outside the ID* range.
enum : int { kYes = 100, kYesToAll, kNoToAll, kNo };

}  // namespace

// The flag decides, not the text: after SetCaption with an empty string the caption stays empty
// instead of returning to the application name.
CString CWindowUiServices::GetCaption() const
{
    return m_captionSet ? m_caption : AfxGetProfileAppName();
}

// The boxes belong to whatever window the user works in.
HWND CWindowUiServices::OwnerWindow() const
{
    return GetActiveWindow();
}

int CWindowUiServices::MessageBox(const CString& text, const CString& caption, UINT type)
{
    const CString shown = caption.IsEmpty() ? GetCaption() : caption;
    // The leading :: picks the global function; without it the name would find this class's own
    // method.
    return ::MessageBox(OwnerWindow(), text, shown, type);
}

int CWindowUiServices::InfoBox(const CString& text, CWnd*, BOOL)
{
    const int result = user::ShowMessageWindow(OwnerWindow(), text, GetCaption(), user::MessageIcon::Information,
                                               {user::MessageButton{"OK", IDOK}}, 0, {false, false, MB_ICONINFORMATION});
    // A result of 0, with no button chosen, is reported as IDOK, so callers see a nonzero answer.
    return result != 0 ? result : IDOK;
}

QuestionAnswer CWindowUiServices::QuestionBox(const CString& text, BOOL showNoToAll, BOOL showYesToAll, CWnd*, BOOL)
{
    std::vector<user::MessageButton> buttons{{"Yes", kYes}};
    if (showYesToAll)
        buttons.push_back({"Yes to all", kYesToAll});
    if (showNoToAll)
        buttons.push_back({"No to all", kNoToAll});
    // IDCANCEL makes Esc and the close button answer No.
    buttons.push_back({"No", IDCANCEL});
    const int result = user::ShowMessageWindow(OwnerWindow(), text, GetCaption(), user::MessageIcon::Question,
                                               buttons, 0, {false, false, MB_ICONQUESTION});
    // Anything but the three listed ids counts as No, including IDCANCEL and a 0 result.
    switch (result) {
    case kYes: return QuestionAnswer::Yes;
    case kYesToAll: return QuestionAnswer::YesToAll;
    case kNoToAll: return QuestionAnswer::NoToAll;
    default: return QuestionAnswer::No;
    }
}

void CWindowUiServices::ProgressBegin(const CString& text, int maximum, int widthPercent)
{
    if (m_pProgressSink != nullptr)
        m_pProgressSink->ProgressBegin(text, maximum, widthPercent);
}

void CWindowUiServices::ProgressSetPos(int pos)
{
    if (m_pProgressSink != nullptr)
        m_pProgressSink->ProgressSetPos(pos);
}

void CWindowUiServices::ProgressStep()
{
    if (m_pProgressSink != nullptr)
        m_pProgressSink->ProgressStep();
}

void CWindowUiServices::ProgressSetText(const CString& text)
{
    if (m_pProgressSink != nullptr)
        m_pProgressSink->ProgressSetText(text);
}

void CWindowUiServices::ProgressEnd()
{
    if (m_pProgressSink != nullptr)
        m_pProgressSink->ProgressEnd();
}

// The caller can put the returned sink back later. The sink is not owned here, so it must be
// removed before it is destroyed.
CProgressSink* CWindowUiServices::SetProgressSink(CProgressSink* pSink)
{
    CProgressSink* previous = m_pProgressSink;
    m_pProgressSink = pSink;
    return previous;
}

// Only the step from 0 to 1 saves the old cursor. A nested call sets the wait cursor again but
// must not save, or the wait cursor itself would be restored at the end.
void CWindowUiServices::BeginWaitCursor()
{
    if (m_waitDepth++ == 0)
        m_cursorBeforeWait = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    else
        SetCursor(LoadCursor(nullptr, IDC_WAIT));
}

void CWindowUiServices::EndWaitCursor()
{
    // An End without a Begin is ignored, which keeps the depth from going negative.
    if (m_waitDepth == 0)
        return;
    if (--m_waitDepth == 0) {
        SetCursor(m_cursorBeforeWait);
        m_cursorBeforeWait = nullptr;
    }
}

BOOL CWindowUiServices::MoveToTrash(const CString& path, CString& error)
{
    return AfxMoveToTrash(path, error);
}

namespace user {

// The object is built on the first call; later calls install and return the same one.
CWindowUiServices& InstallWindowUiServices()
{
    static CWindowUiServices services;
    AfxSetUiServices(&services);
    return services;
}

}  // namespace user
