#include "dialogs/EscapeOnlyPreTranslateMessage.h"

BOOL EscapeOnlyPreTranslateMessage(CDialog* pDialog, MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_ESCAPE)
            pDialog->EndDialog(IDCANCEL);
        return TRUE;
    }
    // Not virtual: the dialogs call this from their own PreTranslateMessage.
    return pDialog->CDialog::PreTranslateMessage(pMsg);
}
