/*
 * Keeps the tree nodes under which activity files hang, and fills a files list from its open-file
 * entries. BuildFromOpenFiles takes the window type from the open-file list and hands each entry
 * to OpenEntry. That either adds a rider to a file object already in the list, or reads the file's
 * [GENERAL] row, picks a file class and inserts a new object. The class follows from the window
 * type and the device key. The node classes register themselves in global pointers when
 * constructed and unregister when destroyed.
 */
#include "session/DirectoryNodes.h"
#include "session/activity/CMOAFL_Directories.h"

#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/generated/ActivityFileSets.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "platform/base/CException.h"
#include "platform/base/CProgressBar.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/activity/CMOAFL.h"
#include "session/activity/CMOAFL_Person.h"

IMPLEMENT_DYNCREATE(CMOAFL_Directories, CMorvexObj)
IMPLEMENT_DYNAMIC(CMOAFL_Directory, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOAFL_MonitorDirectory, CMOAFL_Directory)
IMPLEMENT_DYNCREATE(CMOAFL_RecallDirectory, CMOAFL_Directory)
IMPLEMENT_DYNCREATE(CMOAFL_CompareDirectory, CMOAFL_Directory)
IMPLEMENT_DYNAMIC(CMOAFL_Files, CMOFiles)
IMPLEMENT_DYNCREATE(CMOAFL_MonitorFiles, CMOAFL_Files)
IMPLEMENT_DYNCREATE(CMOAFL_RecallFiles, CMOAFL_Files)
IMPLEMENT_DYNCREATE(CMOAFL_CompareFiles, CMOAFL_Files)

CMOAFL_Directories* g_pMOAFL_Directories = nullptr;
CMOAFL_MonitorDirectory* g_pMOAFL_MonitorDirectory = nullptr;
CMOAFL_RecallDirectory* g_pMOAFL_RecallDirectory = nullptr;
CMOAFL_CompareDirectory* g_pMOAFL_CompareDirectory = nullptr;
CMOAFL_MonitorFiles* g_pMOAFL_MonitorFiles = nullptr;
CMOAFL_RecallFiles* g_pMOAFL_RecallFiles = nullptr;
CMOAFL_CompareFiles* g_pMOAFL_CompareFiles = nullptr;

namespace {


BOOL IsOneOf(ULONGLONG nWindowType, std::initializer_list<ULONGLONG> values)
{
    for (ULONGLONG v : values) {
        if (v == nWindowType)
            return TRUE;
    }
    return FALSE;
}

} // namespace

// Only an exact value counts, so a combination such as 0x3000 belongs to no class. The three lists
// share out the single bits from 0x1000 to 0x8000000: of each hex digit, 1 is monitor, 2 is
// recall, and 4 and 8 are compare.
BOOL IsAFLMonitorWindowType(ULONGLONG nWindowType)
{
    return IsOneOf(nWindowType, {0x1000, 0x10000, 0x100000, 0x1000000});
}

BOOL IsAFLRecallWindowType(ULONGLONG nWindowType)
{
    return IsOneOf(nWindowType, {0x2000, 0x20000, 0x200000, 0x2000000});
}

BOOL IsAFLCompareWindowType(ULONGLONG nWindowType)
{
    return IsOneOf(nWindowType, {0x4000, 0x8000, 0x40000, 0x80000, 0x400000, 0x800000, 0x4000000, 0x8000000});
}

// --- Directories ------------------------------------------------------------------

CMOAFL_Directories::CMOAFL_Directories() : CMorvexObj(TypeId)
{
    RegisterDirectoryPointer(g_pMOAFL_Directories, this);
}

CMOAFL_Directories::~CMOAFL_Directories()
{
    UnregisterDirectoryPointer(g_pMOAFL_Directories, this);
}

void CMOAFL_Directories::Init(CMOInitInfo* pInfo)
{
    CreateDirectoryChildren(*this, {CMOAFL_MonitorDirectory::TypeId, CMOAFL_RecallDirectory::TypeId,
                                    CMOAFL_CompareDirectory::TypeId});
    CMorvexObj::Init(pInfo);
}

void CMOAFL_Directories::Load(int nFlags)
{
    LoadDirectoryChildren(*this, {"Load Monitor objects", "Load Recall objects", "Load Compare objects"}, nFlags, TRUE);
}

// TypeId in the constructor is looked up in the class being defined, so each class passes its own
// id to the shared base.
#define MORVEX_DEFINE_AFL_SINGLE(name, base, global)                                               \
    name::name() : base(TypeId) { RegisterDirectoryPointer(global, this); }                                         \
    name::~name() { UnregisterDirectoryPointer(global, this); }
MORVEX_DEFINE_AFL_SINGLE(CMOAFL_MonitorDirectory, CMOAFL_Directory, g_pMOAFL_MonitorDirectory)
MORVEX_DEFINE_AFL_SINGLE(CMOAFL_RecallDirectory, CMOAFL_Directory, g_pMOAFL_RecallDirectory)
MORVEX_DEFINE_AFL_SINGLE(CMOAFL_CompareDirectory, CMOAFL_Directory, g_pMOAFL_CompareDirectory)
MORVEX_DEFINE_AFL_SINGLE(CMOAFL_MonitorFiles, CMOAFL_Files, g_pMOAFL_MonitorFiles)
MORVEX_DEFINE_AFL_SINGLE(CMOAFL_RecallFiles, CMOAFL_Files, g_pMOAFL_RecallFiles)
MORVEX_DEFINE_AFL_SINGLE(CMOAFL_CompareFiles, CMOAFL_Files, g_pMOAFL_CompareFiles)
#undef MORVEX_DEFINE_AFL_SINGLE

// --- Files lists -------------------------------------------------------------------

int CMOAFL_Files::GetFileTypeIdFor(LPCTSTR lpszDeviceKey) const
{
    if (IsAFLMonitorWindowType(m_nWindowType))
        return CMOAFL::MonitorTypeIdFor(lpszDeviceKey);
    if (IsAFLRecallWindowType(m_nWindowType))
        return CMOAFL::RecallTypeIdFor(lpszDeviceKey);
    if (IsAFLCompareWindowType(m_nWindowType))
        return CMOAFL::CompareTypeIdFor(lpszDeviceKey);
    return -1;
}

void CMOAFL_Files::OpenEntry(COpenFile& entry, CStringArray& newFiles)
{
    // The 64-bit window type is split into two ints: 0x100002000 gives 0x2000 in m_nNumber1 and 1
    // in m_nNumber2.
    entry.m_nNumber1 = static_cast<int>(m_nWindowType & 0xFFFFFFFFu);
    entry.m_nNumber2 = static_cast<int>(m_nWindowType >> 32);
    const CMOID_MAI_File fileId(entry.m_strFileName);
    for (int i = 0; i < GetChildCount(); ++i) {
        auto* pFile = dynamic_cast<CMOAFL*>(ChildAt(i));
        if (pFile == nullptr || !pFile->Matches(&fileId))
            continue;
        if (CMOAFL_Person* pRider = pFile->AddPerson(&entry))
            pRider->LoadFromFile(2, &entry, TRUE);
        // A file already in the list ends the search here even when AddPerson gives no rider; the
        // entry is not opened as a second object.
        return;
    }

    // Added before the file is opened, so a file that is refused below is still named here.
    newFiles.Add(entry.m_strFileName);
    {
        // The block closes the recordset and the database before the file object is created and
        // loaded.
        CDaoDatabase database;
        database.Open(entry.m_strFileName, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::ActivityFile));
        CAFL_GeneralSet general(&database);
        general.SetDefaultDBName(entry.m_strFileName);
        if (general.OpenSql("SELECT * FROM [GENERAL]") <= 0) {
            CString strMessage;
            strMessage.Format("The activity file %s has no general row and is not opened.",
                              entry.m_strFileName.GetString());
            MorvexReportError(CMOAFL::MonitorTypeId, MVX_ERROR_WARNING, strMessage, "");
            return;
        }
        entry.m_strSubDeviceType = general.m_SubDeviceType;
    }

    const CString strDeviceKey = g_pMPA_SubDevicesSet != nullptr
                                     ? g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(entry.m_strSubDeviceType)
                                     : CString();
    const int nTypeId = GetFileTypeIdFor(strDeviceKey);
    CMorvexObj* pObject = nTypeId >= 0 ? CreateObjectByTypeId(nTypeId, entry.m_strFileName) : nullptr;
    auto* pFile = dynamic_cast<CMOAFL*>(pObject);
    if (pFile == nullptr) {
        delete pObject;
        CString strMessage;
        strMessage.Format("The activity file %s is of the sub-device %s, which no activity file of this list takes.",
                          entry.m_strFileName.GetString(), entry.m_strSubDeviceType.GetString());
        MorvexReportError(CMOAFL::MonitorTypeId, MVX_ERROR_WARNING, strMessage, "");
        return;
    }
    // Until InsertChild the object belongs to this function, so a throwing Init must free it.
    try {
        CMOII_AFL info(&entry);
        pFile->Init(&info);
    } catch (...) {
        delete pFile;
        throw;
    }
    // Once inserted, the file belongs to the list. It goes in before LoadGeneral so that its
    // riders can reach the list, as TakeColour does for its colour index.
    InsertChild(pFile, -1, TRUE);
    pFile->LoadGeneral(-1, &entry, TRUE);
}

void CMOAFL_Files::BuildFromOpenFiles(CStringArray* pNewFiles, BOOL bModified)
{
    // Must come first, since OpenEntry and GetFileTypeIdFor read it.
    m_nWindowType = m_openFiles.GetWindowType();
    CStringArray newFiles;
    if (pNewFiles == nullptr)
        pNewFiles = &newFiles;
    // Two riders in one file and a third in another give two file objects and two names here.
    pNewFiles->RemoveAll();
    try {
        for (int i = 0; i < m_openFiles.GetCount(); ++i)
            OpenEntry(*m_openFiles.GetAt(i), *pNewFiles);
    } catch (CException* e) {
        // A CUserException stands for a failure the user has already been told of, so it gets no
        // second message. The early return also skips the history filter and the modified state.
        if (dynamic_cast<CUserException*>(e) == nullptr)
            e->ReportError(MB_ICONEXCLAMATION);
        e->Delete();
        return;
    }
    ApplyPersonHistoryFilter();
    SetModified(bModified, TRUE, TRUE);
}
