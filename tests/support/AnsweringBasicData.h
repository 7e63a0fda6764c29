#pragma once
// The person basic-data dialog as a test answers it: OK makes the rider's
// file (the test says how) and a person naming it, as the real dialog does;
// Cancel makes nothing.

#include "session/CMOPFL_Person.h"
#include "session/CPersonBasicDataDialog.h"

#include <functional>

namespace testsupport {

// A person that tells when it goes.
class CCountedPerson : public CMOPFL_MoPerson {
public:
    explicit CCountedPerson(bool& bGone) : m_bGone(bGone) {}
    ~CCountedPerson() override { m_bGone = true; }

private:
    bool& m_bGone;
};

class CAnsweringBasicData : public CPersonBasicDataDialog {
public:
    std::function<CString()> makeFile;
    // The rider's names as the dialog's pages would set them; empty: none.
    CString strLastName, strFirstName;
    int nAnswer = IDOK;
    // With Cancel, a person the dialog had made goes with the list.
    bool* pCancelledPersonGone = nullptr;

    int nRuns = 0;
    CString strSubDeviceType;
    COleDateTime dtFiles;
    bool bListInstalled = false;

    int Run(LPCTSTR lpszSubDeviceType, const COleDateTime& dtDate, CNewMonitorPersons& persons) override
    {
        ++nRuns;
        strSubDeviceType = lpszSubDeviceType;
        dtFiles = dtDate;
        bListInstalled = CMonitorPersonList::Get() == &persons;
        if (nAnswer == IDOK) {
            auto* pPerson = new CMOPFL_MoPerson;
            const CString strPath = makeFile();
            pPerson->SetValueById(PFLPERSON_FILENAME, &strPath, FALSE);
            if (!strLastName.IsEmpty())
                pPerson->SetValueById(PFLPERSON_LASTNAME, &strLastName, FALSE);
            if (!strFirstName.IsEmpty())
                pPerson->SetValueById(PFLPERSON_FIRSTNAME, &strFirstName, FALSE);
            persons.Add(pPerson);
        } else if (pCancelledPersonGone != nullptr) {
            persons.Add(new CCountedPerson(*pCancelledPersonGone));
        }
        return nAnswer;
    }
};

} // namespace testsupport
