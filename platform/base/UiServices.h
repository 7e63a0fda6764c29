#pragma once
// The few user-interface services that code below the window layer needs:
// message and question boxes, a progress display, the wait cursor and the
// trash. The framework installs the real ones at start-up; until then (and
// in tests) a recording implementation answers and remembers every call.

#include "platform/base/CString.h"

#include <deque>
#include <memory>
#include <vector>

class CWnd;

// How the program's question box was answered.
enum class QuestionAnswer { Yes, YesToAll, NoToAll, No };

class CUiServices {
public:
    virtual ~CUiServices() = default;

    // A system-style box: caption, text and MB_* style; returns IDOK, IDYES, ...
    virtual int MessageBox(const CString& text, const CString& caption, UINT type) = 0;
    // The program's information box (one "OK").
    virtual int InfoBox(const CString& text, CWnd* pParent, BOOL modified) = 0;
    // The program's question box ("Yes", "Yes to all", "No to all", "No").
    virtual QuestionAnswer QuestionBox(const CString& text, BOOL showNoToAll, BOOL showYesToAll,
                                       CWnd* pParent, BOOL modified) = 0;

    // widthPercent: the share of the status bar the bar may take.
    virtual void ProgressBegin(const CString& text, int maximum, int widthPercent = 20) = 0;
    virtual void ProgressSetPos(int pos) = 0;
    virtual void ProgressStep() = 0;
    virtual void ProgressSetText(const CString& text) = 0;
    virtual void ProgressEnd() = 0;

    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;

    // Moves a file or folder to the user's trash. On failure the file stays
    // where it is and the reason is returned in error.
    virtual BOOL MoveToTrash(const CString& path, CString& error) = 0;
};

// Returns the installed services, or the recording default.
CUiServices& AfxGetUiServices();
// Installs services (nullptr restores the recording default); returns the previous ones.
CUiServices* AfxSetUiServices(CUiServices* pServices);

// Records every call and answers from queues that tests fill.
class CRecordingUiServices : public CUiServices {
public:
    enum class Kind { MessageBox, InfoBox, QuestionBox, ProgressBegin, ProgressSetPos, ProgressStep,
                      ProgressSetText, ProgressEnd, BeginWaitCursor, EndWaitCursor, MoveToTrash };
    struct Call {
        Kind kind = Kind::MessageBox;
        CString text;
        CString caption;
        UINT type = 0;     // MB_* style, or the progress value
        BOOL modified = FALSE;
        BOOL showNoToAll = FALSE;
        BOOL showYesToAll = FALSE;
    };

    int MessageBox(const CString& text, const CString& caption, UINT type) override;
    int InfoBox(const CString& text, CWnd* pParent, BOOL modified) override;
    QuestionAnswer QuestionBox(const CString& text, BOOL showNoToAll, BOOL showYesToAll,
                               CWnd* pParent, BOOL modified) override;
    void ProgressBegin(const CString& text, int maximum, int widthPercent = 20) override;
    void ProgressSetPos(int pos) override;
    void ProgressStep() override;
    void ProgressSetText(const CString& text) override;
    void ProgressEnd() override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    BOOL MoveToTrash(const CString& path, CString& error) override;

    // Answers used in turn; when a queue is empty a box answers with its
    // first button (IDOK / IDYES / Yes) and the trash refuses.
    std::deque<int> messageBoxAnswers;
    std::deque<QuestionAnswer> questionAnswers;
    std::deque<BOOL> trashAnswers;

    std::vector<Call> calls;
    int waitCursorDepth = 0;

    std::vector<Call> CallsOf(Kind kind) const;
    void Clear();
};

// Sets the wait cursor for the life of the object.
class CWaitCursor {
public:
    CWaitCursor() { AfxGetUiServices().BeginWaitCursor(); }
    ~CWaitCursor() { AfxGetUiServices().EndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// The framework's message box calls, routed through the services.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = UINT(-1));
