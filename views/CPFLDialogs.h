#pragma once
// The dialogs the person-file pages open: moving signals, going to a time,
// the setup pages, and the device's calibration and remote dialogs. The
// dialogs' own layer installs an implementation; with none installed a
// command that needs one ends as if cancelled.

#include "platform/base/WinTypes.h"

class CComHelper;
class CMOPFL;
class CWnd;

class CPFLDialogs {
public:
    virtual ~CPFLDialogs() = default;

    // The signals' display offsets on the page; TRUE when something changed.
    virtual BOOL RunMoveSignals(ULONGLONG nDocumentKind, CMOPFL* pFile, CWnd* pView) = 0;
    // Moves the page to a chosen time.
    virtual void RunGoTo(CWnd* pView) = 0;
    // The setup dialog opened at the page of that id.
    virtual void RunSetup(UINT nPageId) = 0;
    // Sensor calibration (mode 0) or check (mode 1) with its dialog template.
    virtual void RunCalibration(int nMode, UINT nTemplate, CComHelper* pHelper, CMOPFL* pFile) = 0;
    virtual void RunRemote(CComHelper* pHelper) = 0;

    // The installed dialogs, or null.
    static CPFLDialogs* Get();
    // Installs (null removes) and answers the previous one.
    static CPFLDialogs* Set(CPFLDialogs* pDialogs);
};
