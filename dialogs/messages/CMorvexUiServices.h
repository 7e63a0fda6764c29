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

// Installs the process's services into AfxSetUiServices at start-up and
// returns them.
CMorvexUiServices& InstallMorvexUiServices();
