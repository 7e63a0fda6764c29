#include "dialogs/files/CMorvexFilePropertiesDialogs.h"

#include "dialogs/files/CDlgMAI_Properties.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CWinApp.h"

BOOL CMorvexFilePropertiesDialogs::ChooseFile(const CString& filter, const CString& title, CString& path)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_EXPLORER | OFN_FILEMUSTEXIST, filter,
                       AfxGetMainWnd());
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    path = dialog.GetPathName();
    return !path.IsEmpty();
}

INT_PTR CMorvexFilePropertiesDialogs::ShowProperties(int nKind, CMorvexObj* pPerson, int nDisplayValue)
{
    CDlgMAI_Properties dialog(nKind, pPerson, nDisplayValue, AfxGetMainWnd());
    return dialog.DoModal();
}

CMorvexFilePropertiesDialogs& InstallMorvexFilePropertiesDialogs()
{
    static CMorvexFilePropertiesDialogs dialogs;
    CFilePropertiesDialogs::Set(&dialogs);
    return dialogs;
}
