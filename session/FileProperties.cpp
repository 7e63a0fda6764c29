/*
 * Builds the object of a personal or race file and shows the properties dialog of the person in
 * it. The Show functions settle the path, refuse a file already open, check it, build a temporary
 * object, find its person and run the dialog; only the personal file is saved afterwards. The
 * Create functions find the sub-device type, turn it into a device type and let that pick the
 * class to build. Dialogs and race classes come through installed pointers; while these are null,
 * the work ends as a cancel or a null object.
 */
#include "session/FileProperties.h"

#include "db/CDB_PFL.h"
#include "db/CDB_RFL.h"
#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CPFL_GeneralSet.h"
#include "db/CRFL_GeneralSet.h"
#include "db/DatabaseFileHelpers.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "model/COpenFileHelper.h"
#include "config/CurrentSubdevice.h"
#include "model/MorvexGlobals.h"
#include "platform/base/CException.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoDatabase.h"
#include "res/resource.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Recall.h"

#include <memory>

namespace {

constexpr int kPflPersonTypeId = 3460;
// The race person and its monitor and recall variants.
constexpr int kRflPersonTypeId = 3470;
constexpr int kRflPersonTypeRange = 2;

// Returned by reference so that Get and Set share this one slot; null until something is
// installed.
CFilePropertiesDialogs*& InstalledDialogs()
{
    static CFilePropertiesDialogs* pDialogs = nullptr;
    return pDialogs;
}

CRaceFileObjectClasses*& InstalledRaceClasses()
{
    static CRaceFileObjectClasses* pClasses = nullptr;
    return pClasses;
}

CString LoadText(UINT nId)
{
    CString text;
    text.LoadString(nId);
    return text;
}

// The file name given, or the one chosen in the open-file dialog; FALSE on cancel.
BOOL ResolveFileName(LPCTSTR lpszFileName, UINT nFilterId, UINT nTitleId, CString& path)
{
    // A name that is given wins and no dialog is asked; without one, missing dialogs, a cancel and
    // an empty choice all give FALSE.
    if (lpszFileName != nullptr && *lpszFileName != '\0') {
        path = lpszFileName;
        return TRUE;
    }
    CFilePropertiesDialogs* pDialogs = CFilePropertiesDialogs::Get();
    return pDialogs != nullptr && pDialogs->ChooseFile(LoadText(nFilterId), LoadText(nTitleId), path) &&
           !path.IsEmpty();
}

INT_PTR ShowPropertiesDialog(int nKind, CMorvexObj* pPerson, int nDisplayValue)
{
    CFilePropertiesDialogs* pDialogs = CFilePropertiesDialogs::Get();
    // Without installed dialogs the answer is IDCANCEL, so the personal file's caller returns
    // before its save.
    return pDialogs != nullptr ? pDialogs->ShowProperties(nKind, pPerson, nDisplayValue) : INT_PTR(IDCANCEL);
}

// The first [GENERAL] row's SubDeviceType, read in an exclusive open of
// its own that ends before the object's person opens the file. DAO errors
// of the open reach the caller.
template <class TGeneralSet>
CString ReadSubDeviceType(LPCTSTR lpszFileName, MorvexDatabaseKind kind)
{
    CDaoDatabase database;
    database.Open(lpszFileName, TRUE, FALSE, MakeDatabaseConnect(kind));
    CString strSubDeviceType;
    {
        // The inner scope destroys the recordset before the database it reads from is closed. A
        // table without rows leaves the type empty.
        TGeneralSet set(&database);
        if (set.OpenSql("SELECT * FROM [GENERAL]") > 0)
            strSubDeviceType = set.m_SubDeviceType;
        if (set.IsOpen())
            set.Close();
    }
    database.Close();
    return strSubDeviceType;
}

CString DeviceTypeOf(const CString& subDeviceType)
{
    return g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(subDeviceType)
                                           : CString();
}

CMorvexObj* NewObject(LONG nTypeId, LPCTSTR lpszName)
{
    // A negative type id gives null without asking the factory; the builders then return null
    // without a message.
    return nTypeId >= 0 ? CreateObjectByTypeId(nTypeId, lpszName) : nullptr;
}

// Takes a half-built object out of its parent, or deletes it when it has none.
void DiscardObject(CMorvexObj* pObject)
{
    if (pObject == nullptr)
        return;
    CMorvexObj* pParent = pObject->GetParent();
    const int nIndex = pParent != nullptr ? pParent->IndexOfChild(pObject) : -1;
    if (nIndex >= 0)
        pParent->RemoveChildAt(nIndex, FALSE);
    else
        delete pObject;
}

void ReportBuildError(CException* e)
{
    // A user exception has told the user already.
    if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
        e->ReportError(MB_ICONEXCLAMATION);
    e->Delete();
}

} // namespace

CFilePropertiesDialogs* CFilePropertiesDialogs::Get()
{
    return InstalledDialogs();
}

CFilePropertiesDialogs* CFilePropertiesDialogs::Set(CFilePropertiesDialogs* pDialogs)
{
    CFilePropertiesDialogs* pPrevious = InstalledDialogs();
    InstalledDialogs() = pDialogs;
    return pPrevious;
}

CRaceFileObjectClasses* CRaceFileObjectClasses::Get()
{
    return InstalledRaceClasses();
}

CRaceFileObjectClasses* CRaceFileObjectClasses::Set(CRaceFileObjectClasses* pClasses)
{
    CRaceFileObjectClasses* pPrevious = InstalledRaceClasses();
    InstalledRaceClasses() = pClasses;
    return pPrevious;
}

BOOL ShowPersonalFileProperties(int nDisplayValue, LPCTSTR lpszFileName)
{
    CWaitCursor wait;
    CString path;
    if (!ResolveFileName(lpszFileName, IDS_PERSONAL_FILES_FILTER, IDS_PFL_PROPERTIES_TITLE, path))
        return FALSE;
    // Before the check: a file open in a window is held exclusively, so its
    // check would fail with a misleading "doesn't exist".
    if (IsFileAlreadyOpen(path, TRUE))
        return FALSE;
    CDB_PFL check(path, FALSE);
    if (!check.CheckFile(TRUE, TRUE))
        return FALSE;
    // The builder and the object's person open the file exclusively too.
    check.Close();
    // With a null parent the object joins no tree, so the unique_ptr may own it and each return
    // below frees it.
    std::unique_ptr<CMorvexObj> pFile(CreatePersonalFileObject(nullptr, FilePropertiesPflRecall, nullptr, path,
                                                               nullptr));
    if (pFile == nullptr)
        return FALSE;
    const CMOID personId(kPflPersonTypeId, 0);
    CMorvexObj* pPerson = pFile->FindDescendant(&personId);
    if (pPerson == nullptr)
        return FALSE;
    if (ShowPropertiesDialog(PropertiesKindPersonalFilePerson, pPerson, nDisplayValue) != IDOK)
        return FALSE;
    // TRUE means the changes were saved; a failed save is reported and falls through to FALSE.
    try {
        pFile->Save();
        return TRUE;
    } catch (CException* e) {
        // The person's save has rolled the file back.
        e->ReportError(MB_ICONEXCLAMATION);
        e->Delete();
    }
    return FALSE;
}

void ShowRaceFileProperties(int nDisplayValue, LPCTSTR lpszFileName)
{
    CWaitCursor wait;
    CString path;
    if (!ResolveFileName(lpszFileName, IDS_RACE_FILES_FILTER, IDS_RFL_PROPERTIES_TITLE, path))
        return;
    if (IsFileAlreadyOpen(path, TRUE))
        return;
    CDB_RFL check(path, FALSE);
    if (!check.CheckFile(TRUE, TRUE))
        return;
    // ReadSubDeviceType opens the file exclusively, so the check must have let go of it first.
    check.Close();
    std::unique_ptr<CMorvexObj> pFile(CreateRaceFileObject(FilePropertiesRflRecall, nullptr, path));
    if (pFile == nullptr)
        return;
    // The id carries a range, so that one search finds the race person or either of its variants.
    const CMOID personId(kRflPersonTypeId, kRflPersonTypeRange);
    // The dialog's answer is not used and nothing is saved here; the object goes when the function
    // returns.
    if (CMorvexObj* pPerson = pFile->FindDescendant(&personId))
        ShowPropertiesDialog(PropertiesKindRaceFilePerson, pPerson, nDisplayValue);
}

CMorvexObj* CreatePersonalFileObject(CMorvexObj* pParent, int nDocumentKind, CMorvexObj* pExisting,
                                     LPCTSTR lpszFileName, CObject* pOwner)
{
    // Only a new monitor or recall object is built: an existing object or another kind gives null
    // before anything is opened.
    if (pExisting != nullptr ||
        (nDocumentKind != FilePropertiesPflMonitor && nDocumentKind != FilePropertiesPflRecall))
        return nullptr;
    // Declared outside the try, because info points to openFile while Init runs and the code after
    // the handler still needs pFile.
    COpenFile openFile;
    CMOPFL* pFile = nullptr;
    try {
        CString strSubDeviceType;
        // A monitor file takes its type from the current sub-device and ignores lpszFileName; a
        // recall file takes it from its own [GENERAL] row and gets the path as its name.
        if (nDocumentKind == FilePropertiesPflMonitor) {
            if (g_pMPA_SubDevicesSet != nullptr)
                strSubDeviceType = g_pMPA_SubDevicesSet->GetSubDeviceTypeById(CurrentSubdeviceId);
            const CString strDeviceType = DeviceTypeOf(strSubDeviceType);
            pFile = dynamic_cast<CMOPFL*>(NewObject(GetMonitorFileTypeId(strDeviceType), strDeviceType));
        } else {
            const CString path = lpszFileName != nullptr ? lpszFileName : "";
            strSubDeviceType = ReadSubDeviceType<CPFL_GeneralSet>(path, MorvexDatabaseKind::PersonalFile);
            pFile = dynamic_cast<CMOPFL*>(NewObject(GetRecallFileTypeId(DeviceTypeOf(strSubDeviceType)), path));
        }
        if (pFile == nullptr)
            return nullptr;
        // Owner and parent are set before Init, so that Init already finds the object in its place
        // in the tree.
        pFile->SetOwner(pOwner);
        if (pParent != nullptr)
            pParent->InsertChild(pFile, -1, TRUE);
        openFile.m_strSubDeviceType = strSubDeviceType;
        CMOII_PFL info(&openFile);
        pFile->Init(&info);
        pFile->LoadDeviceSettings(0, 0);
        return pFile;
    } catch (CException* e) {
        ReportBuildError(e);
    }
    // Reached only after a caught exception. pFile is still null when reading the sub-device type
    // failed, and DiscardObject accepts that.
    DiscardObject(pFile);
    return nullptr;
}

CMorvexObj* CreateRaceFileObject(int nDocumentKind, CMorvexObj* pExisting, LPCTSTR lpszFileName)
{
    CRaceFileObjectClasses* pClasses = CRaceFileObjectClasses::Get();
    // The race classes supply both the type id and the device settings, so without them nothing is
    // opened.
    if (pClasses == nullptr || pExisting != nullptr ||
        (nDocumentKind != FilePropertiesRflMonitor && nDocumentKind != FilePropertiesRflRecall))
        return nullptr;
    const CString path = lpszFileName != nullptr ? lpszFileName : "";
    COpenFile openFile;
    CMorvexObj* pFile = nullptr;
    try {
        // Both race kinds read the type from the file itself; the document kind then helps to
        // choose the class, together with the device type.
        const CString strSubDeviceType = ReadSubDeviceType<CRFL_GeneralSet>(path, MorvexDatabaseKind::RaceFile);
        pFile = NewObject(pClasses->GetRaceFileTypeId(nDocumentKind, DeviceTypeOf(strSubDeviceType)), path);
        if (pFile == nullptr)
            return nullptr;
        openFile.m_strFileName = path;
        openFile.m_strSubDeviceType = strSubDeviceType;
        CMOII_RFL info(&openFile);
        pFile->Init(&info);
        pClasses->LoadDeviceSettings(pFile);
        // The object was put into no tree here, so the caller owns it.
        return pFile;
    } catch (CException* e) {
        ReportBuildError(e);
    }
    DiscardObject(pFile);
    return nullptr;
}
