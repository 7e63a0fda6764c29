/*
 * Runs the person dialog for callers that want only its result. The persons it makes sit in a
 * local array that deletes them on every way out, unless the caller's list takes them first.
 */
#include "dialogs/persons/CPersonBasicDataEntry.h"

#include "dialogs/persons/CDlgPFL_BasicData.h"
#include "model/MorvexGlobals.h"
#include "session/CMOPFL_Person.h"

#include <vector>

namespace {

// The dialog's persons, deleted unless taken.
struct PersonArray {
    std::vector<CMOPFL_Person*> persons;
    ~PersonArray()
    {
        for (CMOPFL_Person* pPerson : persons)
            delete pPerson;
    }
};

}  // namespace

int CPersonBasicDataEntry::Run(LPCTSTR lpszSubDeviceType, const COleDateTime& dtFiles, CNewMonitorPersons& persons)
{
    PersonArray made;
    CDlgPFL_BasicData dialog(lpszSubDeviceType, &made.persons, nullptr, &dtFiles, CDlgPFL_BasicData::ModeCreateFiles,
                             m_pParent);
    if (dialog.DoModal() != IDOK)
        return IDCANCEL;
    // Taken by reference so that the slot can be nulled once the list has the pointer; otherwise
    // the array's destructor would delete a person still in use.
    for (CMOPFL_Person*& pPerson : made.persons) {
        const CString strPath = PersonalFilesDirectory + pPerson->GetFileName();
        pPerson->SetValueById(PFLPERSON_FILENAME, &strPath, FALSE);
        persons.Add(pPerson);
        pPerson = nullptr;
    }
    return IDOK;
}

BOOL CPersonBasicDataEntry::RunForNewFile(LPCTSTR lpszSubDeviceType, int nMode, CString& strNewFile, CWnd* pParent)
{
    strNewFile.Empty();
    PersonArray made;
    CDlgPFL_BasicData dialog(lpszSubDeviceType, &made.persons, nullptr, nullptr, nMode, pParent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // Mode 0 makes no files, so the path then stays empty although the result is TRUE.
    if (nMode == CDlgPFL_BasicData::ModeCreateFiles && !made.persons.empty())
        strNewFile = PersonalFilesDirectory + made.persons.front()->GetFileName();
    return TRUE;
}
