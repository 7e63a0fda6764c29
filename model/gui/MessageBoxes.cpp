/*
 * Passes messages and questions to the installed user-interface services and reads string-table
 * texts. The ById functions fetch their text and then call the text versions. String reads share
 * one static buffer that keeps its text between calls, so the result of GetResourceStringOrLast
 * can depend on the call before it.
 */
#include "model/gui/MessageBoxes.h"

#include "platform/base/LastError.h"
#include "platform/base/StringResource.h"
#include "platform/base/UiServices.h"

namespace {

// Both string readers load into this one buffer; the "OrLast" reader
// relies on it keeping the previous text.
CString& ResourceBuffer()
{
    static CString buffer;
    return buffer;
}

} // namespace

int ShowInfoMessage(LPCTSTR lpszText, CWnd* pParent, BOOL bModified)
{
    return AfxGetUiServices().InfoBox(CString(lpszText), pParent, bModified);
}

int ShowInfoMessageById(int nId, CWnd* pParent, BOOL bModified)
{
    const CString text = GetResourceString(nId);
    return ShowInfoMessage(text, pParent, bModified);
}

int AskQuestion(LPCTSTR lpszText, BOOL bShowNoToAll, BOOL bShowYesToAll, CWnd* pParent, BOOL bModified)
{
    // The caller cannot tell "Yes" from "Yes to all" by the result.
    switch (AfxGetUiServices().QuestionBox(CString(lpszText), bShowNoToAll, bShowYesToAll, pParent, bModified)) {
    case QuestionAnswer::Yes:
    case QuestionAnswer::YesToAll: return IDOK;
    case QuestionAnswer::NoToAll:
    case QuestionAnswer::No: break;
    }
    return IDCANCEL;
}

int AskQuestionById(int nId, BOOL bShowNoToAll, BOOL bShowYesToAll, CWnd* pParent, BOOL bModified)
{
    const CString text = GetResourceString(nId);
    return AskQuestion(text, bShowNoToAll, bShowYesToAll, pParent, bModified);
}

CString GetResourceString(int nId)
{
    CString& buffer = ResourceBuffer();
    // Emptying the buffer first is the whole difference between the two readers: with no text
    // found, the empty buffer is what comes back.
    buffer.Empty();
    return GetResourceStringOrLast(nId);
}

CString GetResourceStringOrLast(int nId)
{
    CString& buffer = ResourceBuffer();
    if (const AFX_STRING_RESOURCE* pText = AfxFindStringResource(static_cast<UINT>(nId)))
        buffer = CString(pText->lpszText, static_cast<int>(pText->nLength));
    return buffer;
}

void ShowLastErrorMessage()
{
    // The error code is read before anything else, since later calls could overwrite it.
    const DWORD dwError = GetLastError();
    if (dwError == ERROR_SUCCESS)
        return;
    CString text = AfxGetSystemErrorText(dwError);
    // A code the system has no text for is shown in hexadecimal, so 31 would appear as 0x1f.
    if (text.IsEmpty())
        text.Format("Error message 0x%lx not found", static_cast<unsigned long>(dwError));
    AfxGetUiServices().MessageBox(text, CString("Error"), MB_OK | MB_ICONINFORMATION);
}
