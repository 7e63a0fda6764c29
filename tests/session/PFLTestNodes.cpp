/*
 * Makes personal files for tests from the staged template and opens them through the program's own
 * file classes. A file is copied, given one [General] row and closed again before any node works
 * with it. Opening takes the same steps for monitor and stored files: create the object by its
 * type number, insert it below the caller's list, then Init and Load. A monitor file is also given
 * a rider, offered through the program-wide CMonitorPersonList, which is set just around these
 * steps.
 */
#include "tests/session/PFLTestNodes.h"

#include "model/COpenFileHelper.h"
#include "model/MorvexGlobals.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/COleVariant.h"
#include "session/CMOPFL_SignalContainer.h"

#include <filesystem>

IMPLEMENT_DYNCREATE(CPFLTestLiveSession, CMOSession)
IMPLEMENT_DYNCREATE(CPFLTestListNode, CMorvexObj)

CString MakePersonalFileFromTemplate(const std::filesystem::path& root, const char* name, const char* subDeviceType,
                                     const char* lastName, const char* firstName, int nGroup)
{
    const CString path = PersonalFilesDirectory + name;
    // copy_file throws when the target exists, so a test must give each of its files a new name.
    std::filesystem::copy_file(root / "PersonalFiles/Template/PersonalFileTemplate.pdb", path.GetString());
    CDaoDatabase file;
    file.Open(path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
    // Rows that come with the template go first, which leaves the new row as the only one.
    file.Execute("DELETE FROM [General]");
    file.Execute("INSERT INTO [General] (LastName, FirstName, Date, SubDeviceType, [Group]) VALUES (?1, ?2, ?3, ?4, ?5)",
                 {COleVariant(lastName), COleVariant(firstName), COleVariant(COleDateTime(2024, 3, 7, 9, 5, 4)),
                  COleVariant(subDeviceType), COleVariant(static_cast<LONG>(nGroup))});
    file.Close();
    return path;
}

CString PFLDatabaseTest::MakePersonalFile(const char* name, const char* subDeviceType, const char* lastName,
                                          const char* firstName, int nGroup)
{
    return MakePersonalFileFromTemplate(m_dir, name, subDeviceType, lastName, firstName, nGroup);
}

namespace {

class COneRider : public CMonitorPersonList {
public:
    int GetPersonCount() const override { return 1; }
    // There is one rider, so the index is not looked at.
    CMOPFL_Person* GetPersonAt(int) const override { return m_pPerson; }
    CMOPFL_Person* m_pPerson = nullptr;
};

// A new model-A file below the list, initialised and loaded.
void InitModelAFile(CMorvexObj& list, CMOPFL* pFile)
{
    list.InsertChild(pFile, -1, FALSE);
    COpenFile entry;
    entry.m_strSubDeviceType = "SDE_ZENTROVA";
    CMOII_PFL info(&entry);
    pFile->Init(&info);
    pFile->Load(-1);
}

} // namespace

CMOPFL_Monitor* PFLDatabaseTest::OpenMonitorFile(CMOPFL_MonitorFiles& list, const CString& path, bool bWithSession)
{
    auto* pPerson = new CMOPFL_MoPerson;
    pPerson->SetValueById(PFLPERSON_FILENAME, &path, FALSE);
    COneRider rider;
    rider.m_pPerson = pPerson;
    CMonitorPersonList::Set(&rider);
    auto* pFile = dynamic_cast<CMOPFL_Monitor*>(CreateObjectByTypeId(3101, "monitor"));
    InitModelAFile(list, pFile);
    // The rider list lives on this stack frame, so the program-wide pointer to it is cleared
    // before the function returns.
    CMonitorPersonList::Set(nullptr);
    if (bWithSession)
        pFile->AddMonitorSession(CMOPFL_SignalContainer::BaseRate, COleDateTime(2024, 3, 7, 9, 0, 0).m_dt, "Ride");
    return pFile;
}

CMOPFL_Recall* PFLDatabaseTest::OpenStoredFile(CMOPFL_RecallFiles& list, const CString& path)
{
    auto* pFile = dynamic_cast<CMOPFL_Recall*>(CreateObjectByTypeId(3121, path));
    InitModelAFile(list, pFile);
    return pFile;
}

CMOPFL_Person* PFLDatabaseTest::OpenStoredRider(CMOPFL_RecallFiles& list, const char* name, const char* lastName,
                                                const char* firstName)
{
    CMOPFL_Recall* pFile = OpenStoredFile(list, MakePersonalFile(name, "SDE_ZENTROVA", lastName, firstName, 1));
    const CMOID persons(3460, 9);
    return pFile != nullptr ? dynamic_cast<CMOPFL_Person*>(pFile->FindDescendant(&persons)) : nullptr;
}
