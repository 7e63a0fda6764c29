#include "session/DirectoryNodes.h"
#include "session/CMOPFL_Directories.h"

#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CPFL_GeneralSet.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "platform/base/CException.h"
#include "platform/base/CProgressBar.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoDatabase.h"
#include "res/resource.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Recall.h"

IMPLEMENT_DYNCREATE(CMOPFL_Directories, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOPFL_Directory, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOPFL_MonitorDirectory, CMOPFL_Directory)
IMPLEMENT_DYNCREATE(CMOPFL_RecallDirectory, CMOPFL_Directory)
IMPLEMENT_DYNCREATE(CMOPFL_Files, CMOFiles)
IMPLEMENT_DYNCREATE(CMOPFL_MonitorFiles, CMOPFL_Files)
IMPLEMENT_DYNCREATE(CMOPFL_RecallFiles, CMOPFL_Files)

CMOPFL_Directories* g_pMOPFL_Directories = nullptr;
CMOPFL_MonitorDirectory* g_pMOPFL_MonitorDirectory = nullptr;
CMOPFL_RecallDirectory* g_pMOPFL_RecallDirectory = nullptr;
CMOPFL_MonitorFiles* g_pMOPFL_MonitorFiles = nullptr;
CMOPFL_RecallFiles* g_pMOPFL_RecallFiles = nullptr;

// --- Directories --------------------------------------------------------------------

CMOPFL_Directories::CMOPFL_Directories() : CMorvexObj(TypeId)
{
    RegisterDirectoryPointer(g_pMOPFL_Directories, this);
}

CMOPFL_Directories::~CMOPFL_Directories()
{
    UnregisterDirectoryPointer(g_pMOPFL_Directories, this);
}

void CMOPFL_Directories::Init(CMOInitInfo* pInfo)
{
    CreateDirectoryChildren(*this, {CMOPFL_MonitorDirectory::TypeId, CMOPFL_RecallDirectory::TypeId});
    CMorvexObj::Init(pInfo);
}

void CMOPFL_Directories::Load(int nFlags)
{
    LoadDirectoryChildren(*this, {"Load Monitor objects", "Load Recall objects"}, nFlags, FALSE);
}

CMOPFL_Directory::CMOPFL_Directory(int nTypeId, LPCTSTR lpszName, WORD wStyle) : CMorvexObj(nTypeId, lpszName, wStyle)
{
}

CMOPFL_MonitorDirectory::CMOPFL_MonitorDirectory() : CMOPFL_Directory(TypeId)
{
    RegisterDirectoryPointer(g_pMOPFL_MonitorDirectory, this);
}

CMOPFL_MonitorDirectory::~CMOPFL_MonitorDirectory()
{
    UnregisterDirectoryPointer(g_pMOPFL_MonitorDirectory, this);
}

CMOPFL_RecallDirectory::CMOPFL_RecallDirectory() : CMOPFL_Directory(TypeId)
{
    RegisterDirectoryPointer(g_pMOPFL_RecallDirectory, this);
}

CMOPFL_RecallDirectory::~CMOPFL_RecallDirectory()
{
    UnregisterDirectoryPointer(g_pMOPFL_RecallDirectory, this);
}

// --- File lists ---------------------------------------------------------------------

CMOPFL_Files::CMOPFL_Files(int nTypeId, LPCTSTR lpszName, WORD wStyle) : CMOFiles(nTypeId, lpszName, wStyle) {}

CMOFile* CMOPFL_Files::FindFileObject(LPCTSTR lpszPath) const
{
    // By name, not by the file identifier: recall files do not answer to it,
    // and a file must never be opened twice.
    for (int i = 0; i < GetChildCount(); ++i) {
        auto* pFile = dynamic_cast<CMOFile*>(ChildAt(i));
        if (pFile != nullptr && pFile->GetName().CompareNoCase(lpszPath) == 0)
            return pFile;
    }
    return nullptr;
}

int CMOPFL_Files::GetFileObjectTypeId(LPCTSTR lpszDeviceType) const
{
    switch (m_nWindowType) {
    case WNDTYPE_PFL_MONITOR:
        return GetMonitorFileTypeId(lpszDeviceType);
    case WNDTYPE_PFL_RECALL:
        return GetRecallFileTypeId(lpszDeviceType);
    default:
        return -1;
    }
}

void CMOPFL_Files::SetModifiedRecursive(CStringArray* pOpened, BOOL bModified)
{
    m_nWindowType = m_openFiles.GetWindowType();
    m_nByName = m_openFiles.m_nByName;
    CStringArray opened;
    if (pOpened == nullptr)
        pOpened = &opened;
    pOpened->RemoveAll();
    try {
        for (int i = 0; i < m_openFiles.GetCount(); ++i)
            OpenEntry(*m_openFiles.GetAt(i), pOpened);
    } catch (CException* e) {
        if (dynamic_cast<CUserException*>(e) == nullptr)
            e->ReportError(MB_ICONEXCLAMATION);
        e->Delete();
        return;
    }
    CMOFiles::SetModifiedRecursive(pOpened, bModified);
}

void CMOPFL_Files::OpenEntry(COpenFile& entry, CStringArray* pOpened)
{
    entry.m_nNumber1 = static_cast<int>(m_nWindowType & 0xFFFFFFFFu);
    entry.m_nNumber2 = static_cast<int>(m_nWindowType >> 32);
    if (FindFileObject(entry.m_strFileName) != nullptr)
        return;
    // Listed before the open, so a failing file is still reported.
    pOpened->Add(entry.m_strFileName);
    {
        CDaoDatabase database;
        database.Open(entry.m_strFileName, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        CPFL_GeneralSet general(&database);
        general.SetDefaultDBName(entry.m_strFileName);
        general.OpenSql("SELECT * FROM [GENERAL]");
        entry.m_strSubDeviceType = general.m_SubDeviceType;
    }

    const CString strDeviceType = g_pMPA_SubDevicesSet != nullptr
                                      ? g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(entry.m_strSubDeviceType)
                                      : CString();
    const int nTypeId = GetFileObjectTypeId(strDeviceType);
    CMorvexObj* pObject = nTypeId >= 0 ? CreateObjectByTypeId(nTypeId, entry.m_strFileName) : nullptr;
    auto* pFile = dynamic_cast<CMOPFL*>(pObject);
    if (pFile == nullptr) {
        delete pObject;
        CString strFormat;
        strFormat.LoadString(IDS_PFL_UNKNOWN_DEVICE);
        CString strText;
        strText.Format(strFormat.GetString(), entry.m_strFileName.GetString(), entry.m_strSubDeviceType.GetString());
        AfxMessageBox(strText, MB_ICONEXCLAMATION);
        return;
    }
    InsertChild(pFile, -1, TRUE);
    try {
        CMOII_PFL info(&entry);
        pFile->Init(&info);
        pFile->LoadDeviceSettings(-1, 0);
    } catch (...) {
        // A half-built file would hold its persons' databases open.
        DeleteSelf(pFile, TRUE);
        throw;
    }
}

CMOPFL_MonitorFiles::CMOPFL_MonitorFiles() : CMOPFL_Files(TypeId)
{
    m_nWindowType = WNDTYPE_PFL_MONITOR;
    RegisterDirectoryPointer(g_pMOPFL_MonitorFiles, this);
}

CMOPFL_MonitorFiles::~CMOPFL_MonitorFiles()
{
    UnregisterDirectoryPointer(g_pMOPFL_MonitorFiles, this);
}

CMOPFL_RecallFiles::CMOPFL_RecallFiles() : CMOPFL_Files(TypeId)
{
    m_nWindowType = WNDTYPE_PFL_RECALL;
    RegisterDirectoryPointer(g_pMOPFL_RecallFiles, this);
}

CMOPFL_RecallFiles::~CMOPFL_RecallFiles()
{
    UnregisterDirectoryPointer(g_pMOPFL_RecallFiles, this);
}
