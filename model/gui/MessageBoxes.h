#pragma once
// The program's own boxes for every message and question: an information
// box with "OK" and a question box with "Yes", "Yes to all", "No to all"
// and "No". They run through the user-interface services, which the
// dialogs install at start-up. bModified set makes closing the box
// announce a settings change (broadcast code 10).

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CWnd;

// IDOK.
int ShowInfoMessage(LPCTSTR lpszText, CWnd* pParent, BOOL bModified);
// An id without text shows an empty box.
int ShowInfoMessageById(int nId, CWnd* pParent, BOOL bModified);
// IDOK for "Yes" and "Yes to all", IDCANCEL for "No", "No to all" or a
// closed box. The show flags hide or show the two "to all" buttons.
int AskQuestion(LPCTSTR lpszText, BOOL bShowNoToAll, BOOL bShowYesToAll, CWnd* pParent, BOOL bModified);
int AskQuestionById(int nId, BOOL bShowNoToAll, BOOL bShowYesToAll, CWnd* pParent, BOOL bModified);

// The string-table text of an id through one shared buffer: empty for an
// id without text. The "OrLast" form keeps the buffer, so an id without
// text gives the previous call's text.
CString GetResourceString(int nId);
CString GetResourceStringOrLast(int nId);

// Shows the system's text of the thread's last error in a message box
// titled "Error"; nothing when the last error is 0.
void ShowLastErrorMessage();
