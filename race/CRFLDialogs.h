#pragma once
// The dialogs the race pages open: the comment editor, the race-modules
// editor, the racer export, the result board and the setup dialog at its
// race page. The dialogs' own layer installs an implementation; with none
// installed, or a dialog not part of the program yet, the command ends as
// if cancelled.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CMORFL;
class CMorvexObj;
class CWnd;

class CRFLDialogs {
public:
    virtual ~CRFLDialogs() = default;

    // The comment editor: IDOK with the edited text in strText.
    virtual INT_PTR RunComment(CString& strText, LPCTSTR lpszTitle, CWnd* pParent) = 0;
    // The race-modules editor on a detached copy of a racer's module list
    // for the sub-device type key: IDOK when the copy is to be taken.
    virtual INT_PTR RunEditRaceModules(CMorvexObj* pModulesCopy, LPCTSTR lpszSubDeviceType, CWnd* pParent) = 0;
    // The export of racers of the race file into races of their own.
    virtual INT_PTR RunExportRacers(CMORFL* pRaceFile, CWnd* pParent) = 0;
    // The result board (mode 1) over the race page that owns it.
    virtual INT_PTR RunResultBoard(int nMode, CWnd* pRaceView) = 0;
    // The setup dialog opened at the page of that id; IDOK with the change
    // bits (SetupChanged... of views/CPFLDialogs.h) in dwChanges.
    virtual INT_PTR OpenRaceSetup(CMORFL* pRaceFile, UINT nStartPage, DWORD& dwChanges) = 0;

    // The installed dialogs, or null.
    static CRFLDialogs* Get();
    // Installs (null removes) and answers the previous one.
    static CRFLDialogs* Set(CRFLDialogs* pDialogs);
};
