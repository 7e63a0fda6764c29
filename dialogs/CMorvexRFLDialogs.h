#pragma once
// The program's own dialogs behind the race pages' dialog seam. A dialog
// that is not part of the program yet answers as the pages do with no
// dialogs installed: the command ends as cancelled.

#include "race/CRFLDialogs.h"

class CMorvexRFLDialogs : public CRFLDialogs {
public:
    INT_PTR RunComment(CString& strText, LPCTSTR lpszTitle, CWnd* pParent) override;
    INT_PTR RunEditRaceModules(CMorvexObj* pModulesCopy, LPCTSTR lpszSubDeviceType, CWnd* pParent) override;
    INT_PTR RunExportRacers(CMORFL*, CWnd*) override { return IDCANCEL; }
    INT_PTR RunResultBoard(int nMode, CWnd* pRaceView) override;
    INT_PTR OpenRaceSetup(CMORFL* pRaceFile, UINT nStartPage, DWORD& dwChanges) override;
};

// The program's instance, installed at start-up.
CMorvexRFLDialogs& InstallMorvexRFLDialogs();
