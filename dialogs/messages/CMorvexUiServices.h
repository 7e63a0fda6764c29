#pragma once
// The window services with the program's own information and question
// boxes in place of the generic message windows.

#include "platform/user/CWindowUiServices.h"

class CMorvexUiServices : public CWindowUiServices {
public:
    // CDlgMAI_Info; modified: closing the box announces a settings change.
    int InfoBox(const CString& text, CWnd* pParent, BOOL modified) override;
    // CDlgMAI_Question; a box that could not be shown answers No.
    QuestionAnswer QuestionBox(const CString& text, BOOL showNoToAll, BOOL showYesToAll, CWnd* pParent,
                               BOOL modified) override;
};

// Runs the errors dialog over the active window on the program's error
// list (which it empties).
void PresentErrorsDialog();

// Installs the process's services into AfxSetUiServices at start-up, with
// the errors dialog as the presenter of every check's findings, and returns
// them.
CMorvexUiServices& InstallMorvexUiServices();
