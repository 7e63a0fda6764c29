#pragma once
// The person basic-data dialog as the code below the dialogs reaches it: a
// logger transfer asks it for the rider of the new personal file. The
// dialogs install the real dialog; without one installed there is no
// dialog to ask, and the caller ends as if cancelled.

#include "platform/base/COleDateTime.h"
#include "platform/base/WinTypes.h"
#include "session/CMOPFL_Monitor.h"

#include <vector>

// The riders one run of the dialog chose, lent to the monitor file that is
// made for them. The list owns its persons until a file's Init takes them
// into its tree; whatever is still its own when it goes is deleted with it.
class CNewMonitorPersons : public CMonitorPersonList {
public:
    CNewMonitorPersons() = default;
    ~CNewMonitorPersons() override;
    CNewMonitorPersons(const CNewMonitorPersons&) = delete;
    CNewMonitorPersons& operator=(const CNewMonitorPersons&) = delete;

    int GetPersonCount() const override { return static_cast<int>(m_persons.size()); }
    CMOPFL_Person* GetPersonAt(int nIndex) const override;

    // Takes the person; a null one is ignored.
    void Add(CMOPFL_Person* pPerson);
    // Drops the persons a tree has taken (they have a parent now). Call it
    // before that tree may go, so the list never holds a freed person.
    void ForgetAdopted();

private:
    std::vector<CMOPFL_Person*> m_persons;
};

class CPersonBasicDataDialog {
public:
    virtual ~CPersonBasicDataDialog() = default;

    // Runs the dialog for the sub-device type (a [SUBDEVICES] key). The new
    // files are dated dtFiles (the start of the session they are made for).
    // IDOK: the dialog made each rider's personal file from the template,
    // registered it, and added a person naming that file to pPersons.
    // IDCANCEL: nothing was made.
    virtual int Run(LPCTSTR lpszSubDeviceType, const COleDateTime& dtFiles, CNewMonitorPersons& persons) = 0;

    // The installed dialog, or null.
    static CPersonBasicDataDialog* Get();
    // Installs (or with null removes) the dialog; returns the previous one.
    static CPersonBasicDataDialog* Set(CPersonBasicDataDialog* pDialog);
};
