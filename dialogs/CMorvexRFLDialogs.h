#pragma once
// The program's own dialogs behind the race pages' dialog seam.

#include "race/CRFLDialogs.h"

class CMorvexRFLDialogs : public CRFLDialogs {
public:
    INT_PTR RunComment(CString& strText, LPCTSTR lpszTitle, CWnd* pParent) override;
    INT_PTR RunEditRaceModules(CMorvexObj* pModulesCopy, LPCTSTR lpszSubDeviceType, CWnd* pParent) override;
    INT_PTR RunExportRacers(CMORFL* pRaceFile, CWnd* pParent) override;
    INT_PTR RunResultBoard(int nMode, CWnd* pRaceView) override;
    INT_PTR OpenRaceSetup(CMORFL* pRaceFile, UINT nStartPage, DWORD& dwChanges) override;
};

// The program's instance, installed at start-up.
CMorvexRFLDialogs& InstallMorvexRFLDialogs();
