/*
 * Keeps a rider's personal file open and moves the [General] row between it and memory. Init opens
 * the database and creates one recordset per table; saving, and the nodes below that reach these
 * sets by climbing up with FromNode, depend on it. Save opens a transaction in which savers
 * further down add nested levels through CPFL_SaveTransaction, so a failure undoes the rider's
 * whole save. The recordsets are shared by the entire subtree, so a new query moves the cursor for
 * everyone. The rest fills the property grids from the same fields.
 */
#include "session/CMOPFL_Person.h"

#include "db/CMOTable.h"
#include "db/CMPA_GroupsNameSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CPFL_GeneralSet.h"
#include "db/CPFL_SignalsSet.h"
#include "db/FileNamePart.h"
#include "db/generated/PersonalFileSets.h"
#include "session/CMOFile.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/MorvexGlobals.h"
#include "model/OutputFormats.h"
#include "platform/afx/CMFCPropertyGridProperty.h"
#include "platform/base/CException.h"
#include "platform/base/CProgressBar.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/CMOPFL.h"
#include "session/CMorvexFileSpecialFields.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CMOPFL_Person, CMOPerson)
IMPLEMENT_DYNCREATE(CMOPFL_MoPerson, CMOPFL_Person)
IMPLEMENT_DYNCREATE(CMOPFL_RePerson, CMOPFL_Person)

namespace {

constexpr int PersonTypeId = 3460;
constexpr int FirstSessionTypeId = 3660;
constexpr int SessionTypeRange = 9;
constexpr int VideoTypeId = 5080;
// Birthyear and Sport since show empty for these.
constexpr short HiddenYear = 32484;

// Not owned; while it is null, session groups in the info grid get no detail rows.
CPFL_SessionInfoRows* g_pSessionInfoRows = nullptr;

// Empties the grid and holds its redraw off for the life of the object.
class CGridFillLock {
public:
    CGridFillLock(CMOPropertyGridAccess* pAccess, CMFCPropertyGridCtrl* pGrid) : m_pAccess(pAccess), m_pGrid(pGrid)
    {
        // Redraw goes off before the rows are removed, so the emptying is not painted either.
        m_pAccess->SetRedraw(m_pGrid, FALSE);
        m_pAccess->RemoveAll(m_pGrid);
    }
    // Runs on each way out, also after an exception, so the grid cannot stay frozen.
    ~CGridFillLock() { m_pAccess->SetRedraw(m_pGrid, TRUE); }
    // A copy would switch redraw on again when it died, in the middle of the filling.
    CGridFillLock(const CGridFillLock&) = delete;
    CGridFillLock& operator=(const CGridFillLock&) = delete;

private:
    CMOPropertyGridAccess* m_pAccess;
    CMFCPropertyGridCtrl* m_pGrid;
};

// Returns the new row so that callers can hang others below it; a null parent puts it at the top
// level.
CMFCPropertyGridProperty* AddGroupRow(CMOPropertyGridAccess* pAccess, CMFCPropertyGridCtrl* pGrid,
                                      const CString& caption, CMFCPropertyGridProperty* pParent,
                                      DWORD_PTR dwData)
{
    CMOValueRow row;
    row.nKind = 8;
    row.strName = caption;
    row.dwData = dwData;
    row.pParent = pParent;
    return pAccess->AddValueProperty(pGrid, row);
}

void AddTextRow(CMOPropertyGridAccess* pAccess, CMFCPropertyGridCtrl* pGrid, const CString& caption,
                const CString& value, CMFCPropertyGridProperty* pParent, DWORD_PTR dwData, BOOL bReadOnly)
{
    CMOValueRow row;
    row.nKind = 11;
    row.strName = caption;
    // The row only points to the text. The reference parameter keeps a temporary alive until the
    // call returns.
    row.pValue = &value;
    row.dwData = dwData;
    row.pParent = pParent;
    row.bReadOnly = bReadOnly;
    pAccess->AddValueProperty(pGrid, row);
}

CString NumberText(int nValue)
{
    return IntToStr(nValue, 10);
}

// Empty for the values that stand for "not given".
CString YearText(short nYear)
{
    // 1980 gives "1980"; -1 and HiddenYear give an empty text.
    return nYear == -1 || nYear == HiddenYear ? CString() : NumberText(nYear);
}

BOOL SetTextIfDifferent(CString& target, const void* pValue)
{
    const CString& value = *static_cast<const CString*>(pValue);
    // Letter case does not count here: a text that differs only in case is taken as equal and the
    // old one stays.
    if (target.CompareNoCase(value) == 0)
        return FALSE;
    target = value;
    return TRUE;
}

BOOL SetShortIfDifferent(SHORT& target, const void* pValue)
{
    // The caller has to pass a pointer to a short; a pointer to an int would be misread.
    const short value = *static_cast<const short*>(pValue);
    if (target == value)
        return FALSE;
    target = value;
    return TRUE;
}

CMOPFL* FileOf(const CMorvexObj* pNode)
{
    // The search begins at the parent, whereas FromNode also considers the node itself.
    for (CMorvexObj* p = pNode->GetParent(); p != nullptr; p = p->GetParent()) {
        if (auto* pFile = dynamic_cast<CMOPFL*>(p))
            return pFile;
    }
    return nullptr;
}

CMOFile* FileObjectOf(const CMorvexObj* pNode)
{
    for (CMorvexObj* p = pNode->GetParent(); p != nullptr; p = p->GetParent()) {
        if (auto* pFile = dynamic_cast<CMOFile*>(p))
            return pFile;
    }
    return nullptr;
}

} // namespace

// --- CMOPFL_Person -----------------------------------------------------------

CMOPFL_Person::CMOPFL_Person() : CMOPerson(PersonTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(17, 18);
    // Set here because ResetValues leaves the date alone.
    m_Date = COleDateTime(0.0);
    m_Date.SetStatus(COleDateTime::valid);
    ResetValues();
}

CMOPFL_Person::~CMOPFL_Person()
{
    DeleteRecordsets();
}

// Init, its error path and the destructor all come here. The pointers are set to null, so a second
// call finds nothing to delete. The recordsets were built on the database and therefore go before
// it.
void CMOPFL_Person::DeleteRecordsets()
{
    delete m_pInfoSet;
    m_pInfoSet = nullptr;
    delete m_pGeneralSet;
    m_pGeneralSet = nullptr;
    delete m_pComponentsSet;
    m_pComponentsSet = nullptr;
    delete m_pSignalsSet;
    m_pSignalsSet = nullptr;
    delete m_pSessionsSet;
    m_pSessionsSet = nullptr;
    delete m_pIntervalsSet;
    m_pIntervalsSet = nullptr;
    delete m_pVideoSet;
    m_pVideoSet = nullptr;
    // Closing drops a transaction left open, so nothing of it lasts.
    delete m_pDatabase;
    m_pDatabase = nullptr;
    // The open levels ended with the connection, so the count must not outlive it.
    m_nTransactionDepth = 0;
}

// Can be called again: the old database is closed before the new one opens, which matters because
// the file is opened for exclusive use. An exception leaves the person without database and sets,
// but with the new path.
void CMOPFL_Person::Init(CMOInitInfo* pInfo)
{
    if (const auto* pRecord = dynamic_cast<const CMOII_PFL_Person*>(pInfo)) {
        m_strFileName = pRecord->m_strPath;
        m_strSubDeviceType = pRecord->m_strSubDeviceType;
        m_nGroup = static_cast<short>(pRecord->m_nGroup);
    }
    // Without a path the base Init is skipped too, and whatever was open stays open.
    if (m_strFileName.IsEmpty())
        return;

    DeleteRecordsets();
    try {
        m_pDatabase = new CDaoDatabase;
        // The two flags ask for exclusive and writable access, so no one else can open the file
        // while the person holds it.
        m_pDatabase->Open(m_strFileName, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));

        m_pInfoSet = new CPFL_MorvexInfoSet(m_pDatabase);
        m_pInfoSet->SetDefaultDBName(m_strFileName);
        m_pGeneralSet = new CPFL_GeneralSet(m_pDatabase);
        // TakeGeneralRow reads this path back as the person's file name.
        m_pGeneralSet->SetDefaultDBName(m_strFileName);
        m_pComponentsSet = new CPFL_ComponentsSet(m_pDatabase);
        m_pComponentsSet->SetDefaultDBName(m_strFileName);
        m_pSignalsSet = new CPFL_SignalsSet(m_pDatabase);
        m_pSignalsSet->SetDefaultDBName(m_strFileName);
        m_pSessionsSet = new CPFL_SessionsSet(m_pDatabase);
        m_pSessionsSet->SetDefaultDBName(m_strFileName);
        m_pIntervalsSet = new CPFL_IntervalsSet(m_pDatabase);
        m_pIntervalsSet->SetDefaultDBName(m_strFileName);

        // Files older than videos have no such table.
        BOOL bHasVideos = FALSE;
        try {
            CDaoTableDefInfo info;
            // Throws when the table does not exist. The exception is swallowed and only leaves the
            // flag FALSE, so m_pVideoSet stays null and its users have to test for that.
            m_pDatabase->GetTableDefInfo("VIDEOS", info);
            bHasVideos = TRUE;
        } catch (CException* e) {
            e->Delete();
        }
        if (bHasVideos) {
            m_pVideoSet = new CPFL_VideoSet(m_pDatabase);
            m_pVideoSet->SetDefaultDBName(m_strFileName);
        }
        CMOPerson::Init(pInfo);
    } catch (...) {
        // A person that could not be built must not keep the file locked.
        DeleteRecordsets();
        // The same exception goes on to the caller after the cleanup.
        throw;
    }
}

// Path and sub-device type go as well, so an Init without a record would then return early. -1
// stands for a number that was not given.
void CMOPFL_Person::ResetValues()
{
    m_strLastName.Empty();
    m_strFirstName.Empty();
    m_strAddress.Empty();
    m_strEmail.Empty();
    m_strSex.Empty();
    m_strComment.Empty();
    m_strSubDeviceType.Empty();
    m_strFileName.Empty();
    m_nBirthyear = -1;
    m_nHeight = -1;
    m_nSportSince = -1;
    m_nGroup = -1;
    m_fWeight = -1.0f;
    m_specialFieldsBytes.RemoveAll();
}

void CMOPFL_Person::BuildName()
{
    CString name;
    name.Format("%s %s", m_strLastName.GetString(), m_strFirstName.GetString());
    SetName(name);
}

CString CMOPFL_Person::GetDefaultFileName()
{
    CString prefix;
    // Without the sub-device table the prefix is empty, and the name starts with the first
    // underscore.
    if (g_pMPA_SubDevicesSet != nullptr)
        prefix = g_pMPA_SubDevicesSet->GetFilePrefix(m_strSubDeviceType);
    // Names come from the user: none may leave the folder or spoil the name.
    CString name;
    // With prefix X, last name A, first name B and 5 March 2020, 14:07:09, the parts join to
    // "X_A_B_05032020_140709" plus the extension, provided MakeFileNamePart leaves them unchanged.
    // The seconds keep names of the same rider apart.
    name.Format("%s_%s_%s_%s_%s%s", MakeFileNamePart(prefix).GetString(),
                MakeFileNamePart(m_strLastName).GetString(), MakeFileNamePart(m_strFirstName).GetString(),
                m_Date.Format("%d%m%Y").GetString(), m_Date.Format("%H%M%S").GetString(), PersonalFileExtension);
    return name;
}

// The group number is the key, so a person is found by its place in the file, not by name.
BOOL CMOPFL_Person::Matches(const CMOID* pId) const
{
    if (const auto* pPersonId = CMOID::As<CMOID_PFL_Person>(pId))
        return pPersonId->m_nNumber == m_nGroup;
    return CMOPerson::Matches(pId);
}

// The key fixes the type behind pValue: CString for texts, COleDateTime for the date, float for
// the weight, short for height and years. Nothing checks this. An unknown key, or null, changes
// nothing and gives FALSE. The group has no key here.
BOOL CMOPFL_Person::SetValueByKey(int nKey, const void* pValue, BOOL bNotify)
{
    if (pValue == nullptr)
        return FALSE;
    BOOL bChanged = FALSE;
    switch (nKey) {
    case PFLPERSON_LASTNAME: bChanged = SetTextIfDifferent(m_strLastName, pValue); break;
    case PFLPERSON_FIRSTNAME: bChanged = SetTextIfDifferent(m_strFirstName, pValue); break;
    case PFLPERSON_ADDRESS: bChanged = SetTextIfDifferent(m_strAddress, pValue); break;
    case PFLPERSON_EMAIL: bChanged = SetTextIfDifferent(m_strEmail, pValue); break;
    case PFLPERSON_SUBDEVICETYPE: bChanged = SetTextIfDifferent(m_strSubDeviceType, pValue); break;
    case PFLPERSON_FILENAME: bChanged = SetTextIfDifferent(m_strFileName, pValue); break;
    case PFLPERSON_SEX: bChanged = SetTextIfDifferent(m_strSex, pValue); break;
    case PFLPERSON_COMMENT: bChanged = SetTextIfDifferent(m_strComment, pValue); break;
    case PFLPERSON_DATE: {
        const COleDateTime& date = *static_cast<const COleDateTime*>(pValue);
        // The status counts too, since a valid and an invalid date can hold the same number.
        if (date.m_dt != m_Date.m_dt || date.GetStatus() != m_Date.GetStatus()) {
            m_Date = date;
            bChanged = TRUE;
        }
        break;
    }
    case PFLPERSON_WEIGHT: {
        const float weight = *static_cast<const float*>(pValue);
        if (weight != m_fWeight) {
            m_fWeight = weight;
            bChanged = TRUE;
        }
        break;
    }
    case PFLPERSON_HEIGHT: bChanged = SetShortIfDifferent(m_nHeight, pValue); break;
    case PFLPERSON_BIRTHYEAR: bChanged = SetShortIfDifferent(m_nBirthyear, pValue); break;
    case PFLPERSON_SPORTSINCE: bChanged = SetShortIfDifferent(m_nSportSince, pValue); break;
    default: break;
    }
    if (bChanged && bNotify)
        SetModified(TRUE, FALSE, TRUE);
    return bChanged;
}

// The database and recordsets stay with the source. The target gets the path only and needs its
// own Init to open a file.
int CMOPFL_Person::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (const auto* pPerson = dynamic_cast<const CMOPFL_Person*>(pSource)) {
        m_nGroup = pPerson->m_nGroup;
        m_Date = pPerson->m_Date;
        m_strLastName = pPerson->m_strLastName;
        m_strFirstName = pPerson->m_strFirstName;
        m_strAddress = pPerson->m_strAddress;
        m_strEmail = pPerson->m_strEmail;
        m_nBirthyear = pPerson->m_nBirthyear;
        m_strComment = pPerson->m_strComment;
        m_strSubDeviceType = pPerson->m_strSubDeviceType;
        m_nHeight = pPerson->m_nHeight;
        m_strSex = pPerson->m_strSex;
        m_nSportSince = pPerson->m_nSportSince;
        m_fWeight = pPerson->m_fWeight;
        m_strFileName = pPerson->m_strFileName;
    }
    return CMOPerson::CopyValues(pSource, nIgnored);
}

// Numbers appear as stored, so a value not given reads "-1" here, while FillInfoGrid shows such
// years as empty.
BOOL CMOPFL_Person::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMOPerson::FillPropertyGrid(pGrid);
    CMOPropertyGridAccess* pAccess = GetPropertyGridAccess();
    if (pGrid == nullptr || pAccess == nullptr)
        return TRUE;

    CMFCPropertyGridProperty* pGroup = AddGroupRow(pAccess, pGrid, "Person", nullptr, reinterpret_cast<DWORD_PTR>(this));
    auto text = [&](LPCTSTR lpszCaption, const CString& value) {
        AddTextRow(pAccess, pGrid, lpszCaption, value, pGroup, 0, FALSE);
    };
    text("LastName", m_strLastName);
    text("FirstName", m_strFirstName);
    text("Address", m_strAddress);
    text("Email", m_strEmail);
    text("Date", m_Date.Format());
    text("Sex", m_strSex);
    text("Birthyear", NumberText(m_nBirthyear));
    text("Height", NumberText(m_nHeight));
    text("Weight", DoubleToStr(m_fWeight, 10, -1));
    text("FileName", m_strFileName);
    text("SubDeviceType", m_strSubDeviceType);
    text("Group", NumberText(m_nGroup));
    text("SportSince", NumberText(m_nSportSince));
    text("Comment", m_strComment);
    pAccess->ExpandAll(pGrid);
    return TRUE;
}

// The item data tells rows apart: text rows carry a field id from 1 to 15, special fields their
// own number, and group rows the pointer of their person or session. The grid therefore must not
// outlive these objects with such rows in it.
void CMOPFL_Person::FillInfoGrid(CMFCPropertyGridCtrl* pGrid, CWnd* pParent, int nMode)
{
    CMOPropertyGridAccess* pAccess = GetPropertyGridAccess();
    if (pGrid == nullptr || pAccess == nullptr)
        return;
    CWaitCursor wait;
    // Has to live for the whole method, as redraw comes back when it is destroyed.
    CGridFillLock lock(pAccess, pGrid);

    // Editing (3) and the properties (11) both store these rows.
    const BOOL bDataReadOnly = nMode != 3 && nMode != 11;
    const auto dwPerson = reinterpret_cast<DWORD_PTR>(this);

    CString caption;
    caption.Format("%s %s", m_strLastName.GetString(), m_strFirstName.GetString());
    CMFCPropertyGridProperty* pPersonGroup = AddGroupRow(pAccess, pGrid, caption, nullptr, dwPerson);
    CMFCPropertyGridProperty* pData = AddGroupRow(pAccess, pGrid, "Personal data:", pPersonGroup, dwPerson);

    auto row = [&](LPCTSTR lpszCaption, const CString& value, DWORD_PTR dwId, BOOL bReadOnly) {
        AddTextRow(pAccess, pGrid, lpszCaption, value, pData, dwId, bReadOnly);
    };
    // Both names, and the file name further down, can be edited in every mode; address, email and
    // the body data follow the mode, and the rest is read-only.
    row("Last name", m_strLastName, 1, FALSE);
    row("First name", m_strFirstName, 2, FALSE);
    row("Address", m_strAddress, 3, bDataReadOnly);
    row("Email", m_strEmail, 4, bDataReadOnly);
    row("Date:", FormatDateTimeValue(m_Date.m_dt, 2), 5, TRUE);
    row("Time:", m_Date.Format("%H:%M:%S"), 6, TRUE);

    CString device;
    CString position;
    // Without the name tables the device and position rows are still added, only empty.
    if (g_pMPA_SubDevicesSet != nullptr)
        device = g_pMPA_SubDevicesSet->GetSubDeviceName(m_strSubDeviceType);
    if (g_pMPA_GroupsNameSet != nullptr)
        position = g_pMPA_GroupsNameSet->GetGroupName(m_strSubDeviceType, m_nGroup);
    row("Device:", device, 7, TRUE);
    row("Position:", position, 8, TRUE);
    row("Filename:", m_strFileName, 9, FALSE);

    CString version;
    // Asked of the open file each time the grid is filled; without a file or such a row the
    // version stays empty.
    if (m_pInfoSet != nullptr &&
        m_pInfoSet->OpenSql("SELECT * FROM [_MorvexInfo_] WHERE [Description] = '_Version_'", FALSE) > 0)
        version = m_pInfoSet->m_Value;
    row("DB version:", version, 10, TRUE);

    // Editing a file (any mode but the properties pane's 11) picks the sex
    // from the two stored texts rather than typing one.
    if (nMode != 11 && !bDataReadOnly) {
        CMOValueRow sexRow;
        sexRow.nKind = 11;
        sexRow.strName = "Sex:";
        sexRow.pValue = &m_strSex;
        sexRow.dwData = 11;
        sexRow.pParent = pData;
        if (CMFCPropertyGridProperty* pSex = pAccess->AddValueProperty(pGrid, sexRow)) {
            for (UINT nId : {static_cast<UINT>(IDS_SEX_FEMALE), static_cast<UINT>(IDS_SEX_MALE)}) {
                CString strChoice;
                strChoice.LoadString(nId);
                pSex->AddOption(strChoice);
            }
            // With typing off, only the two listed texts can be chosen.
            pSex->AllowEdit(FALSE);
        }
    } else {
        row("Sex:", m_strSex, 11, bDataReadOnly);
    }
    // Weight and height show 0 as empty, whereas the years do so for -1 and HiddenYear.
    row("Weight [Kg]:", m_fWeight == 0.0f ? CString() : DoubleToStr(m_fWeight, 10, -1), 12, bDataReadOnly);
    row("Height [cm]:", m_nHeight == 0 ? CString() : NumberText(m_nHeight), 13, bDataReadOnly);
    row("Birthyear:", YearText(m_nBirthyear), 14, bDataReadOnly);
    row("Sport since:", YearText(m_nSportSince), 15, bDataReadOnly);

    if (CMOFile* pFile = FileObjectOf(this)) {
        if (CMorvexFileSpecialFields* pFields = pFile->GetSpecialFields()) {
            // The fields object belongs to the file, and its riders share it. It must take this
            // person's bytes before it is read, or it would show those of the rider loaded last.
            pFields->LoadFromBlob(&m_specialFieldsBytes);
            // A field number of -1 ends the list.
            for (int i = 0; pFields->GetFieldNumber(i) != -1; ++i)
                row(pFields->GetFieldCaption(i), pFields->GetValueByIndex(i),
                    static_cast<DWORD_PTR>(pFields->GetFieldNumber(i)), bDataReadOnly);
        }
    }

    CMFCPropertyGridProperty* pSessions = AddGroupRow(pAccess, pGrid, "Sessions:", pPersonGroup, dwPerson);
    const CMOID sessionId(FirstSessionTypeId, SessionTypeRange);
    int nNumber = 0;
    // The search goes on from the session found last, and null ends it.
    for (CMorvexObj* pSession = NextDescendant(&sessionId, -1, nullptr); pSession != nullptr;
         pSession = NextDescendant(&sessionId, -1, pSession)) {
        CString sessionCaption;
        // The number is the place in the tree, counted from 1, not a stored ID.
        sessionCaption.Format("Sess.Nr.%d: %s", ++nNumber, pSession->GetName().GetString());
        CMFCPropertyGridProperty* pGroup =
            AddGroupRow(pAccess, pGrid, sessionCaption, pSessions, reinterpret_cast<DWORD_PTR>(pSession));
        if (g_pSessionInfoRows != nullptr)
            g_pSessionInfoRows->AddSessionRows(pGrid, pSession, pGroup);
    }
}

// --- Saving ------------------------------------------------------------------

int CMOPFL_Person::Save()
{
    // Group 0 is not saved at all: the return comes before the base call, so nothing is written on
    // its behalf.
    if (m_nGroup == 0 || (m_wStyle & MOSTYLE_NOSAVE) != 0)
        return 0;
    if (CMOPFL* pFile = FileOf(this)) {
        if (CProgressBar* pProgress = pFile->GetSaveProgressBar()) {
            pProgress->SetText("Save Person");
            pProgress->StepIt();
        }
    }
    // Without a file there is no row; the children find no recordsets.
    if (!BeginSaveTransaction())
        return CMOPerson::Save();

    int nResult = 0;
    try {
        // Shares the transaction with the base save after it, so an error there also brings the
        // old [General] row back.
        WriteGeneralRow();
        nResult = CMOPerson::Save();
        CommitSaveTransaction();
    } catch (...) {
        // If the commit itself threw, it has already lowered the count from 1 to 0, and this call
        // finds nothing left to undo.
        RollbackSaveTransaction();
        throw;
    }
    return nResult;
}

// Keeps the table at one row by deleting and adding. It needs an open transaction, otherwise an
// error after the delete would lose the old row, and an initialised person, since both pointers
// are used unchecked.
void CMOPFL_Person::WriteGeneralRow()
{
    CPFL_GeneralSet& set = *m_pGeneralSet;
    // One statement inside the save's transaction: an error reaches the
    // caller as it is, and nothing of it is kept.
    m_pDatabase->Execute("DELETE FROM [General]");
    set.AddNew();
    set.SetFieldIfExists("FirstName", m_strFirstName, FALSE);
    set.SetFieldIfExists("LastName", m_strLastName, FALSE);
    set.SetFieldIfExists("Address", m_strAddress, FALSE);
    set.SetFieldIfExists("Email", m_strEmail, FALSE);
    // The date goes as a date value, not as text, so it comes back exactly
    // and does not depend on the user's date format.
    set.m_Date = m_Date;
    set.SetFieldIfExists("Height", NumberText(m_nHeight), FALSE);
    set.SetFieldIfExists("Weight", DoubleToStoredText(m_fWeight, 10, -1), FALSE);
    set.SetFieldIfExists("Birthyear", NumberText(m_nBirthyear), FALSE);
    set.SetFieldIfExists("Sex", m_strSex, FALSE);
    set.SetFieldIfExists("SportSince", NumberText(m_nSportSince), FALSE);
    set.SetFieldIfExists("Group", NumberText(m_nGroup), FALSE);
    set.SetFieldIfExists("SubDeviceType", m_strSubDeviceType, FALSE);
    set.SetFieldIfExists("Comment", m_strComment, FALSE);
    // The special fields go as raw bytes, not through a text like the fields above.
    set.m_SpecialFields.Copy(m_specialFieldsBytes);
    set.Update();
}

// Every TRUE must be answered by one commit or one rollback; after FALSE neither may follow. The
// levels nest, and only the outermost commit makes the changes last.
BOOL CMOPFL_Person::BeginSaveTransaction()
{
    if (m_pDatabase == nullptr || !m_pDatabase->IsOpen())
        return FALSE;
    m_pDatabase->BeginTrans();
    // Counted after BeginTrans, so an exception there leaves the count right.
    ++m_nTransactionDepth;
    return TRUE;
}

// Closes the innermost level. The count goes down before the commit, so that a rollback after a
// failed commit does not take the closed level for its own.
void CMOPFL_Person::CommitSaveTransaction()
{
    if (m_nTransactionDepth == 0 || m_pDatabase == nullptr)
        return;
    // A failed outermost commit has undone everything already.
    --m_nTransactionDepth;
    m_pDatabase->CommitTrans();
}

// Passes no database exception on, because the destructor of CPFL_SaveTransaction calls it while
// another exception may be under way.
void CMOPFL_Person::RollbackSaveTransaction()
{
    if (m_nTransactionDepth == 0 || m_pDatabase == nullptr || !m_pDatabase->IsOpen())
        return;
    // Say three levels are open and the commit of the third fails: the count is 2, the connection
    // may still stand at 3. Rolling back the second level sets the count to 1, and the loop runs
    // twice, from 3 to 1, leaving the outermost level to its owner.
    --m_nTransactionDepth;
    // Undo every level above the caller's, also one a failed commit of an
    // inner level may have left behind.
    while (m_pDatabase->Connection().TransactionDepth() > m_nTransactionDepth) {
        try {
            m_pDatabase->Rollback();
        } catch (CException* e) {
            e->Delete();
            // A failed rollback may leave the depth as it was, and the loop would then never end.
            break;
        }
    }
}

// Starts with the node itself, and null in gives null out. The constness is dropped so that const
// nodes can still work with the person's recordsets.
CMOPFL_Person* CMOPFL_Person::FromNode(const CMorvexObj* pNode)
{
    for (const CMorvexObj* p = pNode; p != nullptr; p = p->GetParent()) {
        if (const auto* pPerson = dynamic_cast<const CMOPFL_Person*>(p))
            return const_cast<CMOPFL_Person*>(pPerson);
    }
    return nullptr;
}

// FALSE means there was no file or no row, and the fields are left as they were.
BOOL CMOPFL_Person::ReadGeneralRow()
{
    if (m_pGeneralSet == nullptr)
        return FALSE;
    CPFL_GeneralSet& set = *m_pGeneralSet;
    if (set.OpenSql("SELECT * FROM [GENERAL]") <= 0)
        return FALSE;
    TakeGeneralRow(set);
    return TRUE;
}

// The set must stand on a row. It may belong to this person or, as in TakeRiderOf, to a
// short-lived database.
void CMOPFL_Person::TakeGeneralRow(CPFL_GeneralSet& set)
{
    m_strFirstName = set.m_FirstName;
    m_strLastName = set.m_LastName;
    m_strAddress = set.m_Address;
    m_strEmail = set.m_Email;
    m_Date = set.m_Date;
    m_nBirthyear = set.m_Birthyear;
    m_strSex = set.m_Sex;
    m_nHeight = set.m_Height;
    m_fWeight = set.m_Weight;
    m_nSportSince = set.m_SportSince;
    m_strComment = set.m_Comment;
    m_strSubDeviceType = set.m_SubDeviceType;
    // Replaces the group given to Init; when the row is read before Init, as by TakeRiderOf,
    // Init's number wins instead.
    m_nGroup = set.m_Group;
    // The path comes from the set, not from the row, so a file that was moved shows where it lies
    // now.
    m_strFileName = set.GetDefaultDBName();
    m_specialFieldsBytes.Copy(set.m_SpecialFields);
}

// --- Monitor and recall persons ------------------------------------------------

CMOPFL_MoPerson::CMOPFL_MoPerson() = default;

// Unlike the recall person, a live rider does not read the [General] row here.
void CMOPFL_MoPerson::Load(int nFlags)
{
    LoadFromRecord(nullptr, nFlags);
}

BOOL CMOPFL_MoPerson::TakeRiderOf(const CString& strPath)
{
    // Stored before the file is tried, so the path is kept even when the method returns FALSE.
    SetValueById(PFLPERSON_FILENAME, &strPath, FALSE);
    try {
        // Shared and only for the read: the monitor file opens it next.
        CDaoDatabase file;
        file.Open(strPath, FALSE, TRUE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        // Declared after the database and therefore destroyed before it. Both are gone on return,
        // which the later exclusive open of the same file needs.
        CPFL_GeneralSet set(&file);
        set.SetDefaultDBName(strPath);
        if (set.OpenSql("SELECT * FROM [GENERAL]") <= 0)
            return FALSE;
        TakeGeneralRow(set);
        return TRUE;
    } catch (CException* e) {
        // The monitor file's own open reports what is wrong with the file.
        e->Delete();
    }
    return FALSE;
}

CMOPFL_RePerson::CMOPFL_RePerson() = default;

void CMOPFL_RePerson::Load(int nFlags)
{
    // The order counts: the row from the file overwrites what this call has set, and the name can
    // only be built once both name parts are there.
    LoadFromRecord(nullptr, nFlags);
    ReadGeneralRow();
    BuildName();
}

// --- Save transaction of the savers below a person ----------------------------

CPFL_SaveTransaction::CPFL_SaveTransaction(const CMorvexObj* pNode)
{
    // Without a person or an open file m_pPerson stays null, and Commit and the destructor do
    // nothing, so savers need no case of their own for it.
    CMOPFL_Person* pPerson = CMOPFL_Person::FromNode(pNode);
    if (pPerson != nullptr && pPerson->BeginSaveTransaction())
        m_pPerson = pPerson;
}

CPFL_SaveTransaction::~CPFL_SaveTransaction()
{
    // Reached only when Commit was not called, for instance when an exception left the saver's
    // scope.
    if (m_pPerson != nullptr)
        m_pPerson->RollbackSaveTransaction();
}

void CPFL_SaveTransaction::Commit()
{
    if (m_pPerson == nullptr)
        return;
    // Kept in a local so that the member can be cleared before the commit. If the commit throws,
    // the destructor then does not roll back a second level, which would be the caller's.
    CMOPFL_Person* pPerson = m_pPerson;
    // Whatever the commit answers, the level is closed.
    m_pPerson = nullptr;
    pPerson->CommitSaveTransaction();
}

// --- Seams ---------------------------------------------------------------------

void SetPFLSessionInfoRows(CPFL_SessionInfoRows* pRows)
{
    g_pSessionInfoRows = pRows;
}

CPFL_SessionInfoRows* GetPFLSessionInfoRows()
{
    return g_pSessionInfoRows;
}

// IDs of 3, 7 and 5 give 7. Null, no videos, or only IDs below 1 give 0.
int GetMaxVideoId(const CMorvexObj* pObject)
{
    if (pObject == nullptr)
        return 0;
    const CMOID videoId(VideoTypeId, 0);
    int nMax = 0;
    for (CMorvexObj* pVideo = pObject->NextDescendant(&videoId, -1, nullptr); pVideo != nullptr;
         pVideo = pObject->NextDescendant(&videoId, -1, pVideo)) {
        // A node with the video type id that lacks this interface is passed over.
        if (const auto* pAccess = dynamic_cast<const CPFLVideoIdAccess*>(pVideo)) {
            if (pAccess->GetVideoId() > nMax)
                nMax = pAccess->GetVideoId();
        }
    }
    return nMax;
}
