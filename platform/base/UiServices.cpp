/*
 * Routes message boxes, progress, wait cursor and trash requests to the installed services, or to
 * a built-in recorder when none are installed. The recorder shows nothing: each request is
 * appended to calls, and the boxes and the trash take their answer from the front of their own
 * queue or fall back to a fixed one. The AfxMessageBox overloads look up the current services on
 * each call, so installing others takes effect at once.
 */
#include "platform/base/UiServices.h"

namespace {

// Built on first use, so it is ready even for a call made while other static objects are still
// being constructed.
CRecordingUiServices& DefaultServices()
{
    static CRecordingUiServices services;
    return services;
}

// Not owned: whoever installs services keeps them alive until others are installed.
CUiServices* g_pServices = nullptr;

CRecordingUiServices::Call MakeCall(CRecordingUiServices::Kind kind, const CString& text = CString(),
                                    const CString& caption = CString(), UINT type = 0)
{
    CRecordingUiServices::Call call;
    call.kind = kind;
    call.text = text;
    call.caption = caption;
    call.type = type;
    return call;
}

} // namespace

CUiServices& AfxGetUiServices()
{
    return g_pServices != nullptr ? *g_pServices : DefaultServices();
}

// The result can be handed back later to restore the earlier state; nullptr then means the
// recorder was in use.
CUiServices* AfxSetUiServices(CUiServices* pServices)
{
    CUiServices* previous = g_pServices;
    g_pServices = pServices;
    return previous;
}

int CRecordingUiServices::MessageBox(const CString& text, const CString& caption, UINT type)
{
    calls.push_back(MakeCall(Kind::MessageBox, text, caption, type));
    if (!messageBoxAnswers.empty()) {
        const int answer = messageBoxAnswers.front();
        messageBoxAnswers.pop_front();
        return answer;
    }
    // The mask drops icon and default-button bits: MB_YESNO | MB_ICONQUESTION is 0x24, which
    // leaves 4 and answers IDYES. MB_OKCANCEL falls to the default, IDOK.
    switch (type & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
    }
}

// The parent window is not recorded, here or in QuestionBox.
int CRecordingUiServices::InfoBox(const CString& text, CWnd*, BOOL modified)
{
    Call call = MakeCall(Kind::InfoBox, text);
    call.modified = modified;
    calls.push_back(call);
    return IDOK;
}

QuestionAnswer CRecordingUiServices::QuestionBox(const CString& text, BOOL showNoToAll, BOOL showYesToAll,
                                                 CWnd*, BOOL modified)
{
    Call call = MakeCall(Kind::QuestionBox, text);
    call.modified = modified;
    call.showNoToAll = showNoToAll;
    call.showYesToAll = showYesToAll;
    calls.push_back(call);
    if (questionAnswers.empty())
        return QuestionAnswer::Yes;
    const QuestionAnswer answer = questionAnswers.front();
    questionAnswers.pop_front();
    return answer;
}

// The maximum is kept in the call's type field; the width is dropped.
void CRecordingUiServices::ProgressBegin(const CString& text, int maximum, int)
{
    calls.push_back(MakeCall(Kind::ProgressBegin, text, CString(), static_cast<UINT>(maximum)));
}

void CRecordingUiServices::ProgressSetPos(int pos)
{
    calls.push_back(MakeCall(Kind::ProgressSetPos, CString(), CString(), static_cast<UINT>(pos)));
}

void CRecordingUiServices::ProgressStep()
{
    calls.push_back(MakeCall(Kind::ProgressStep));
}

void CRecordingUiServices::ProgressSetText(const CString& text)
{
    calls.push_back(MakeCall(Kind::ProgressSetText, text));
}

void CRecordingUiServices::ProgressEnd()
{
    calls.push_back(MakeCall(Kind::ProgressEnd));
}

void CRecordingUiServices::BeginWaitCursor()
{
    ++waitCursorDepth;
    calls.push_back(MakeCall(Kind::BeginWaitCursor));
}

void CRecordingUiServices::EndWaitCursor()
{
    // An end without a begin leaves the depth at 0, but is still recorded, so a test can find it
    // in calls.
    if (waitCursorDepth > 0)
        --waitCursorDepth;
    calls.push_back(MakeCall(Kind::EndWaitCursor));
}

BOOL CRecordingUiServices::MoveToTrash(const CString& path, CString& error)
{
    calls.push_back(MakeCall(Kind::MoveToTrash, path));
    BOOL done = FALSE;
    if (!trashAnswers.empty()) {
        done = trashAnswers.front();
        trashAnswers.pop_front();
    }
    // error is written only on refusal; on success the caller's text stays as it was.
    if (!done)
        error = "No trash is available.";
    return done;
}

// Returns copies in the order of the calls, which stay valid after Clear.
std::vector<CRecordingUiServices::Call> CRecordingUiServices::CallsOf(Kind kind) const
{
    std::vector<Call> result;
    for (const Call& call : calls) {
        if (call.kind == kind)
            result.push_back(call);
    }
    return result;
}

// Drops unused answers as well as recorded calls, so nothing carries over into the next test.
void CRecordingUiServices::Clear()
{
    calls.clear();
    messageBoxAnswers.clear();
    questionAnswers.clear();
    trashAnswers.clear();
    waitCursorDepth = 0;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    // A null text becomes an empty one. The help argument of both overloads is ignored.
    return AfxGetUiServices().MessageBox(CString(lpszText != nullptr ? lpszText : ""), CString(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT)
{
    CString text;
    text.LoadString(nIDPrompt);
    return AfxGetUiServices().MessageBox(text, CString(), nType);
}
