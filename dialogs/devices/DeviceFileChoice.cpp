#include "dialogs/devices/DeviceFileChoice.h"

#include "model/gui/MessageBoxes.h"
#include "platform/afx/CFileDialog.h"
#include "platform/base/UiServices.h"

#include <cstdlib>

BOOL ChooseDeviceFile(CWnd* pOwner, UINT nFilterId, UINT nTitleId, CString& strPath)
{
    CWaitCursor wait;
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       GetResourceString(nFilterId), pOwner);
    const CString strTitle = GetResourceString(nTitleId);
    dialog.m_ofn.lpstrTitle = strTitle;
    const char* pszHome = std::getenv("HOME");
    const CString strHome = pszHome != nullptr && *pszHome != '\0' ? CString(pszHome) : CString("/");
    dialog.m_ofn.lpstrInitialDir = strHome;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    strPath = dialog.GetPathName();
    return TRUE;
}
