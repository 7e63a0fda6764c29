#include "dialogs/messages/CMorvexUiServices.h"

#include "db/CMorvexDB.h"
#include "dialogs/errors/CDlgMAI_Errors.h"
#include "dialogs/messages/CDlgMAI_Info.h"
#include "dialogs/messages/CDlgMAI_Question.h"

int CMorvexUiServices::InfoBox(const CString& text, CWnd* pParent, BOOL modified)
{
    CDlgMAI_Info dlg(text, pParent, modified);
    return static_cast<int>(dlg.DoModal());
}

QuestionAnswer CMorvexUiServices::QuestionBox(const CString& text, BOOL showNoToAll, BOOL showYesToAll,
                                              CWnd* pParent, BOOL modified)
{
    CDlgMAI_Question dlg(text, showNoToAll, showYesToAll, pParent, modified);
    if (dlg.DoModal() == -1)
        return QuestionAnswer::No;
    return dlg.GetAnswer();
}

void PresentErrorsDialog()
{
    // Over the program's window in front (the dialog whose check found
    // them), else over the main window.
    CDlgMAI_Errors dlg(CWnd::FromHandlePermanent(::GetActiveWindow()));
    dlg.DoModal();
}

CMorvexUiServices& InstallMorvexUiServices()
{
    static CMorvexUiServices services;
    AfxSetUiServices(&services);
    SetErrorsDialogPresenter(&PresentErrorsDialog);
    return services;
}
