/*
 * Opens race files into the object tree and keeps a global pointer for each race directory and
 * each kind of race file list. A list takes the first entry of its open requests, reads the
 * [GENERAL] row of that file, and turns the sub-device type found there and its own window type
 * into the type id of the object to make. The new object joins the list before its Init and Load
 * run and is taken out again when either throws. SetModifiedRecursive is the way in and shows the
 * errors, while OpenRequest does the work and lets them pass.
 */
#include "session/DirectoryNodes.h"
#include "session/race/CMORFL_Directories.h"

#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CRFL_GeneralSet.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "platform/base/CException.h"
#include "platform/base/CProgressBar.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/FileProperties.h"
#include "session/race/CMORFL.h"

IMPLEMENT_DYNCREATE(CMORFL_Directories, CMorvexObj)
IMPLEMENT_DYNAMIC(CMORFL_Directory, CMorvexObj)
IMPLEMENT_DYNCREATE(CMORFL_MonitorDirectory, CMORFL_Directory)
IMPLEMENT_DYNCREATE(CMORFL_RecallDirectory, CMORFL_Directory)
IMPLEMENT_DYNAMIC(CMORFL_Files, CMOFiles)
IMPLEMENT_DYNCREATE(CMORFL_MonitorFiles, CMORFL_Files)
IMPLEMENT_DYNCREATE(CMORFL_RecallFiles, CMORFL_Files)

CMORFL_Directories* g_pMORFL_Directories = nullptr;
CMORFL_MonitorDirectory* g_pMORFL_MonitorDirectory = nullptr;
CMORFL_RecallDirectory* g_pMORFL_RecallDirectory = nullptr;
CMORFL_MonitorFiles* g_pMORFL_MonitorFiles = nullptr;
CMORFL_RecallFiles* g_pMORFL_RecallFiles = nullptr;

namespace {

CString DeviceTypeOf(const CString& strSubDeviceType)
{
    return g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(strSubDeviceType)
                                           : CString();
}

// Only the two race document kinds lead to a form: 256 asks for the monitor type id, 512 for the
// recall type id, and any other kind gives -1.
LONG RaceFileTypeId(int nDocumentKind, LPCTSTR lpszDeviceType)
{
    switch (nDocumentKind) {
    case CMORFL_MonitorFiles::DocumentKind:
        return GetRaceMonitorTypeId(lpszDeviceType);
    case CMORFL_RecallFiles::DocumentKind:
        return GetRaceRecallTypeId(lpszDeviceType);
    default:
        return -1;
    }
}

// What the properties command builds race files with.
class CRaceFileClasses : public CRaceFileObjectClasses {
public:
    LONG GetRaceFileTypeId(int nDocumentKind, LPCTSTR lpszDeviceType) const override
    {
        return RaceFileTypeId(nDocumentKind, lpszDeviceType);
    }
    void LoadDeviceSettings(CMorvexObj* pFile) override
    {
        // A file object that is not a race file is left as it is.
        if (auto* pRace = dynamic_cast<CMORFL*>(pFile))
            pRace->Load(0);
    }
};

CRaceFileClasses g_raceFileClasses;
// The initialiser installs the object during static initialisation. g_raceFileClasses must stay
// above it, since the objects of one source file are initialised in the order they are written.
const bool g_bRaceFileClassesInstalled = [] {
    CRaceFileObjectClasses::Set(&g_raceFileClasses);
    return true;
}();

} // namespace

// --- Directories ------------------------------------------------------------------

CMORFL_Directories::CMORFL_Directories() : CMorvexObj(TypeId)
{
    RegisterDirectoryPointer(g_pMORFL_Directories, this);
}

CMORFL_Directories::~CMORFL_Directories()
{
    UnregisterDirectoryPointer(g_pMORFL_Directories, this);
}

void CMORFL_Directories::Init(CMOInitInfo* pInfo)
{
    CreateDirectoryChildren(*this, {CMORFL_MonitorDirectory::TypeId, CMORFL_RecallDirectory::TypeId});
    CMorvexObj::Init(pInfo);
}

void CMORFL_Directories::Load(int nFlags)
{
    LoadDirectoryChildren(*this, {"Load Monitor objects", "Load Recall objects"}, nFlags, TRUE);
}

CMORFL_MonitorDirectory::CMORFL_MonitorDirectory() : CMORFL_Directory(TypeId)
{
    RegisterDirectoryPointer(g_pMORFL_MonitorDirectory, this);
}

CMORFL_MonitorDirectory::~CMORFL_MonitorDirectory()
{
    UnregisterDirectoryPointer(g_pMORFL_MonitorDirectory, this);
}

CMORFL_RecallDirectory::CMORFL_RecallDirectory() : CMORFL_Directory(TypeId)
{
    RegisterDirectoryPointer(g_pMORFL_RecallDirectory, this);
}

CMORFL_RecallDirectory::~CMORFL_RecallDirectory()
{
    UnregisterDirectoryPointer(g_pMORFL_RecallDirectory, this);
}

// --- File lists -------------------------------------------------------------------

CMORFL* CMORFL_Files::GetRaceFile() const
{
    // Looks at the direct children only and takes the first race file among them.
    for (int i = 0; i < GetChildCount(); ++i) {
        if (auto* pFile = dynamic_cast<CMORFL*>(ChildAt(i)))
            return pFile;
    }
    return nullptr;
}

void CMORFL_Files::SetModifiedRecursive(CStringArray* pOpened, BOOL bModified)
{
    // A window type of 0 in the open list keeps the kind that the constructor set.
    if (m_openFiles.GetWindowType() != 0)
        m_nWindowType = m_openFiles.GetWindowType();
    m_nByName = m_openFiles.m_nByName;
    CStringArray opened;
    if (pOpened == nullptr)
        pOpened = &opened;
    // Cleared before the count is tested, so a call without a request hands back an empty list.
    pOpened->RemoveAll();
    if (m_openFiles.GetCount() == 0)
        return;
    COpenFile& request = *m_openFiles.GetAt(0);
    // The window type travels in two halves, the low 32 bits first: 256 becomes 256 and 0.
    request.m_nNumber1 = static_cast<int>(m_nWindowType & 0xFFFFFFFFu);
    request.m_nNumber2 = static_cast<int>(m_nWindowType >> 32);
    try {
        const CMOID_MAI_File fileId(request.m_strFileName);
        // The path goes in before the file is opened, so the caller's list holds it even when the
        // open is refused or fails.
        pOpened->Add(request.m_strFileName);
        // A file already in the tree under this path is used again instead of getting a second
        // object.
        CMORFL* pFile = dynamic_cast<CMORFL*>(FindDescendant(&fileId));
        if (pFile == nullptr)
            pFile = OpenRequest(request);
        if (pFile == nullptr)
            return;
    } catch (CException* e) {
        // A CUserException ends the open without a message, because by MFC custom the user has
        // been told before it is thrown.
        if (dynamic_cast<CUserException*>(e) == nullptr)
            e->ReportError(MB_ICONEXCLAMATION);
        e->Delete();
        return;
    }
    CMOFiles::SetModifiedRecursive(pOpened, bModified);
}

CMORFL* CMORFL_Files::OpenRequest(COpenFile& request)
{
    BOOL bHasRow = FALSE;
    double dValue = 0.0;
    {
        // The block ends the record set and then the database before the race-file object is made,
        // so this first look does not hold the file while the object loads.
        CDaoDatabase database;
        database.Open(request.m_strFileName, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::RaceFile));
        CRFL_GeneralSet general(&database);
        general.SetDefaultDBName(request.m_strFileName);
        bHasRow = general.OpenSql("SELECT * FROM [GENERAL]") > 0;
        if (bHasRow) {
            // Kept in the request because the record set dies with the block, and Init receives
            // the request through CMOII_RFL.
            request.m_strSubDeviceType = general.m_SubDeviceType;
            dValue = general.m_Value;
        }
    }
    const LONG nTypeId = RaceFileTypeId(static_cast<int>(m_nWindowType), DeviceTypeOf(request.m_strSubDeviceType));
    if (!CMORFL::AcceptGeneral(request.m_strFileName, bHasRow, dValue, request.m_strSubDeviceType, nTypeId))
        return nullptr;
    CMorvexObj* pObject = CreateObjectByTypeId(nTypeId, request.m_strFileName);
    auto* pFile = dynamic_cast<CMORFL*>(pObject);
    if (pFile == nullptr) {
        // An object of another class is not in the tree yet, so it is deleted directly.
        delete pObject;
        return nullptr;
    }
    // In the tree before Init and Load, so that nodes made there can find the race file by walking
    // up their parents.
    InsertChild(pFile, -1, TRUE);
    try {
        CMOII_RFL info(&request);
        pFile->Init(&info);
        pFile->Load(0);
    } catch (...) {
        // A half-built file would hold the race file open.
        DeleteSelf(pFile, TRUE);
        // Passed on to SetModifiedRecursive, which reports and deletes the exception.
        throw;
    }
    return pFile;
}

CMORFL_MonitorFiles::CMORFL_MonitorFiles() : CMORFL_Files(TypeId)
{
    m_nWindowType = DocumentKind;
    RegisterDirectoryPointer(g_pMORFL_MonitorFiles, this);
}

CMORFL_MonitorFiles::~CMORFL_MonitorFiles()
{
    UnregisterDirectoryPointer(g_pMORFL_MonitorFiles, this);
}

CMORFL_RecallFiles::CMORFL_RecallFiles() : CMORFL_Files(TypeId)
{
    m_nWindowType = DocumentKind;
    RegisterDirectoryPointer(g_pMORFL_RecallFiles, this);
}

CMORFL_RecallFiles::~CMORFL_RecallFiles()
{
    UnregisterDirectoryPointer(g_pMORFL_RecallFiles, this);
}
