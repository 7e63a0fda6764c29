#pragma once
// The user-interface services shown with windows: message and information
// boxes and the question box through the message window, the wait cursor
// through SetCursor, the trash through AfxMoveToTrash and the progress
// display forwarded to whoever shows it (the status bar installs a sink).

#include "platform/base/CString.h"
#include "platform/base/UiServices.h"
#include "platform/user/UserTypes.h"

// Shows progress (the status bar's progress pane, later).
class CProgressSink {
public:
    virtual ~CProgressSink() = default;
    virtual void ProgressBegin(const CString& text, int maximum, int widthPercent) = 0;
    virtual void ProgressSetPos(int pos) = 0;
    virtual void ProgressStep() = 0;
    virtual void ProgressSetText(const CString& text) = 0;
    virtual void ProgressEnd() = 0;
};

class CWindowUiServices : public CUiServices {
public:
    // An empty caption (MessageBox with no caption, InfoBox, QuestionBox)
    // becomes this caption; until SetCaption it is the profile's
    // application name (AfxGetProfileAppName).
    int MessageBox(const CString& text, const CString& caption, UINT type) override;
    // One "OK" with the information icon.
    int InfoBox(const CString& text, CWnd* pParent, BOOL modified) override;
    // "Yes", "Yes to all" (when asked), "No to all" (when asked), "No", with
    // the question icon; Esc and the close button answer No. The program's
    // own question dialog replaces this one later.
    QuestionAnswer QuestionBox(const CString& text, BOOL showNoToAll, BOOL showYesToAll,
                               CWnd* pParent, BOOL modified) override;

    // Forwarded to the sink; nothing is shown without one.
    void ProgressBegin(const CString& text, int maximum, int widthPercent = 20) override;
    void ProgressSetPos(int pos) override;
    void ProgressStep() override;
    void ProgressSetText(const CString& text) override;
    void ProgressEnd() override;

    // Nested: the first Begin sets IDC_WAIT and keeps the cursor it
    // replaced, the last End puts that back.
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    int WaitCursorDepth() const { return m_waitDepth; }

    BOOL MoveToTrash(const CString& path, CString& error) override;

    void SetCaption(const CString& caption) { m_caption = caption; m_captionSet = true; }
    CString GetCaption() const;
    // Returns the previous sink; null removes it.
    CProgressSink* SetProgressSink(CProgressSink* pSink);

private:
    HWND OwnerWindow() const;

    CString m_caption;
    bool m_captionSet = false;
    CProgressSink* m_pProgressSink = nullptr;
    int m_waitDepth = 0;
    HCURSOR m_cursorBeforeWait = nullptr;
};

namespace user {
// Installs the process's window services into AfxSetUiServices and
// returns them.
CWindowUiServices& InstallWindowUiServices();
}  // namespace user
