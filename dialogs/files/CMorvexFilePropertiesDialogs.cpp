#include "dialogs/files/CMorvexFilePropertiesDialogs.h"

#include "dialogs/files/CDlgMAI_Properties.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CWinApp.h"

namespace {

// The window the rider works in: a dialog in front of the main window (the
// find dialog editing a file) owns what opens from it, so that it comes
// back in front and stays modal over the frame when that closes.
CWnd* ModalParent()
{
    CWnd* pActive = CWnd::GetActiveWindow();
    if (pActive != nullptr && pActive->IsWindowVisible() && pActive->IsWindowEnabled())
        return pActive;
    return AfxGetMainWnd();
}

}  // namespace

BOOL CMorvexFilePropertiesDialogs::ChooseFile(const CString& filter, const CString& title, CString& path)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_EXPLORER | OFN_FILEMUSTEXIST, filter,
                       ModalParent());
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    path = dialog.GetPathName();
    return !path.IsEmpty();
}

INT_PTR CMorvexFilePropertiesDialogs::ShowProperties(int nKind, CMorvexObj* pPerson, int nDisplayValue)
{
    CDlgMAI_Properties dialog(nKind, pPerson, nDisplayValue, ModalParent());
    return dialog.DoModal();
}

CMorvexFilePropertiesDialogs& InstallMorvexFilePropertiesDialogs()
{
    static CMorvexFilePropertiesDialogs dialogs;
    CFilePropertiesDialogs::Set(&dialogs);
    return dialogs;
}
