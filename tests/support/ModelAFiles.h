#pragma once
// Model-A riders' personal files for the tests and benchmarks: made from
// the template in the personal files' folder, opened as the monitor opens
// them or as a stored file.

#include "db/CDB_PFL.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "model/COpenFileHelper.h"
#include "model/MorvexGlobals.h"
#include "platform/base/PathHelpers.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/COleVariant.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"

#include <filesystem>

namespace testsupport {

inline const DATE kRideStart = COleDateTime(2024, 3, 7, 9, 0, 0).m_dt;

// One rider handed to the monitor file.
class CModelARiderList : public CMonitorPersonList {
public:
    int GetPersonCount() const override { return m_pPerson != nullptr ? 1 : 0; }
    CMOPFL_Person* GetPersonAt(int) const override { return m_pPerson; }
    CMOPFL_Person* m_pPerson = nullptr;
};

// A copy of the template in the personal files' folder with a model-A
// rider's [GENERAL] row; answers its path.
inline CString NewModelAPersonalFile(const char* name, const char* pszLastName = "Novak")
{
    const std::filesystem::path path = std::filesystem::path(PersonalFilesDirectory.GetString()) / name;
    std::filesystem::remove(path);
    std::filesystem::copy_file(std::filesystem::path(PersonalFilesDirectory.GetString()) / "Template" /
                                   "PersonalFileTemplate.pdb",
                               path);
    CDaoDatabase file;
    file.Open(path.string().c_str(), TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
    file.Execute("DELETE FROM [General]");
    file.Execute("INSERT INTO [General] (LastName, FirstName, Date, SubDeviceType, [Group]) VALUES (?1, ?2, ?3, ?4, 1)",
                 {COleVariant(pszLastName), COleVariant("Jana"), COleVariant(COleDateTime(kRideStart)),
                  COleVariant("SDE_ZENTROVA")});
    file.Close();
    return CString(path.string().c_str());
}

// Where a recall frame's close moves a file that passes its check: its
// folder, under the standard name of its rider. Asked while no frame holds
// the file open.
inline CString StandardPathOf(const CString& path)
{
    CDB_PFL file(path, FALSE);
    return AfxPathCombine(AfxPathFolder(path), file.GetStandardFileName());
}

// A new personal file of model A in its list, initialised and loaded.
inline void InitModelAFile(CMorvexObj& list, CMOPFL* pFile, BOOL bLoadAllModules)
{
    pFile->SetLoadAllAMs(bLoadAllModules);
    list.InsertChild(pFile, -1, FALSE);
    COpenFile entry;
    entry.m_strSubDeviceType = "SDE_ZENTROVA";
    CMOII_PFL info(&entry);
    pFile->Init(&info);
    pFile->Load(-1);
}

// The rider's file opened as the monitor opens it, without a session; the
// list owns it. With bLoadAllModules every module row of model A is loaded,
// not only those the monitor shows.
inline CMOPFL_Monitor* OpenModelAMonitorFile(CMOPFL_MonitorFiles& list, const CString& path, BOOL bLoadAllModules = FALSE)
{
    // The rider as the monitor command hands it over: the file's own
    // [GENERAL] row, which the monitor's save writes back.
    auto* pPerson = new CMOPFL_MoPerson;
    pPerson->TakeRiderOf(path);
    CModelARiderList riders;
    riders.m_pPerson = pPerson;
    CMonitorPersonList* pPrevious = CMonitorPersonList::Set(&riders);
    auto* pFile = dynamic_cast<CMOPFL_Monitor*>(CreateObjectByTypeId(3101, "monitor"));
    InitModelAFile(list, pFile, bLoadAllModules);
    CMonitorPersonList::Set(pPrevious);
    return pFile;
}

// The rider's file as it is stored, opened as a recall file; the list owns
// it. bLoadAllModules as for the monitor.
inline CMOPFL_Recall* OpenModelAStoredFile(CMOPFL_RecallFiles& list, const CString& path, BOOL bLoadAllModules = FALSE)
{
    auto* pFile = dynamic_cast<CMOPFL_Recall*>(CreateObjectByTypeId(3121, path));
    InitModelAFile(list, pFile, bLoadAllModules);
    return pFile;
}

} // namespace testsupport
