/*
 * Opens a race database, builds a child object for each racer in it, and reads and writes the
 * general row. Init opens the database and its record sets and loads the racers; LoadGeneral and
 * WriteGeneral work on the record set that Init made. Save runs the general row and the base class
 * save inside one transaction. A small table maps a device type to its monitor and recall type ids
 * and its bitmaps, and the form classes at the end add images, special fields and the matching of
 * recall files.
 */
#include "session/race/CMORFL.h"

#include "db/CRFL_GeneralSet.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "model/MorvexHelpers.h"
#include "model/gui/MessageBoxes.h"
#include "platform/base/CException.h"
#include "platform/base/CProgressBar.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "res/resource.h"
#include "session/CMOFileTransaction.h"
#include "session/CMorvexFileSpecialFields.h"
#include "session/activity/AFLGridRows.h"
#include "session/race/CMORFL_Person.h"

IMPLEMENT_DYNCREATE(CMORFL, CMOFile)
IMPLEMENT_DYNCREATE(CMORFL_Monitor, CMORFL)
IMPLEMENT_DYNCREATE(CMORFL_Recall, CMORFL)
IMPLEMENT_DYNCREATE(CMORFL_MonitorZentRova, CMORFL_Monitor)
IMPLEMENT_DYNCREATE(CMORFL_MonitorZentRovaB, CMORFL_Monitor)
IMPLEMENT_DYNCREATE(CMORFL_RecallZentRova, CMORFL_Recall)
IMPLEMENT_DYNCREATE(CMORFL_RecallZentRovaB, CMORFL_Recall)

namespace {

constexpr int kFilesListFirst = 3050, kFilesListRange = 29;
constexpr int kMonitorKind = 256, kRecallKind = 512;

struct RaceDeviceRow {
    const char* key;
    int monitor;
    int recall;
    int bitmaps[4];
};
constexpr RaceDeviceRow kRaceDevices[] = {
    {"DE_ZENTROVA", 3151, 3171, {7113, 7288, 7420, 7421}},
    {"DE_ZENTROVA_B", 3152, 3172, {7113, 7288, 7420, 7421}},
};

const RaceDeviceRow* FindRaceDevice(LPCTSTR lpszDeviceType)
{
    for (const RaceDeviceRow& row : kRaceDevices) {
        // A null device type matches no row, so the lookups built on this function answer -1 for
        // it just as for an unknown type.
        if (lpszDeviceType != nullptr && CompareCollated(row.key, lpszDeviceType) == 0)
            return &row;
    }
    return nullptr;
}

void ReportRaceFileProblem(const CString& strMessage)
{
    // Recall files are reported under the monitor type id as well.
    MorvexReportError(CMORFL::MonitorTypeId, MVX_ERROR_WARNING, strMessage, "");
}

} // namespace

int GetRaceMonitorTypeId(LPCTSTR lpszDeviceType)
{
    const RaceDeviceRow* pRow = FindRaceDevice(lpszDeviceType);
    return pRow != nullptr ? pRow->monitor : -1;
}

int GetRaceRecallTypeId(LPCTSTR lpszDeviceType)
{
    const RaceDeviceRow* pRow = FindRaceDevice(lpszDeviceType);
    return pRow != nullptr ? pRow->recall : -1;
}

int GetRaceDeviceBitmapId(LPCTSTR lpszDeviceType, int nSize)
{
    const RaceDeviceRow* pRow = FindRaceDevice(lpszDeviceType);
    // Sizes count from 1: size 3 of DE_ZENTROVA reads bitmaps[2], which is 7420. The range is
    // tested before the index is used, and a size outside 1 to 4 gives -1.
    return pRow != nullptr && nSize >= 1 && nSize <= 4 ? pRow->bitmaps[nSize - 1] : -1;
}

CMORFL* RFLFileOf(const CMorvexObj* pNode)
{
    // The walk begins with the node itself, so a race file is its own answer. A node with no race
    // file above it gives null.
    for (const CMorvexObj* p = pNode; p != nullptr; p = p->GetParent()) {
        if (const auto* pFile = dynamic_cast<const CMORFL*>(p))
            return const_cast<CMORFL*>(pFile);
    }
    return nullptr;
}

// --- CMORFL -------------------------------------------------------------------------

CMORFL::CMORFL(int nTypeId, LPCTSTR lpszName, WORD wStyle) : CMOFile(nTypeId, lpszName, wStyle)
{
    m_nFileType = FILETYPE_RFL;
}

CMORFL::~CMORFL()
{
    // The record sets before the database that they read.
    m_pValuesSet.reset();
    m_pPersonsSet.reset();
    m_pGeneralSet.reset();
    m_pInfoSet.reset();
    m_pDatabase.reset();
}

void CMORFL::Init(CMOInitInfo* pInfo)
{
    const auto* pRecord = dynamic_cast<const CMOII_RFL*>(pInfo);
    if (pRecord != nullptr && pRecord->m_pOpenFile != nullptr) {
        m_strFileName = pRecord->m_pOpenFile->m_strFileName;
        m_strSubDeviceType = pRecord->m_pOpenFile->m_strSubDeviceType;
    }
    // Without an open-file record, or with one whose name is empty, the object's own name serves
    // as the file name. The database below is opened by GetName() in either case, so m_strFileName
    // does not choose the file that is read.
    if (m_strFileName.IsEmpty())
        m_strFileName = GetName();
    const CString strPath = GetName();
    // The member takes the database over only once Open has returned. If Open throws, the local
    // pointer frees the object and m_pDatabase is left as it was.
    auto pDatabase = std::make_unique<CDaoDatabase>();
    pDatabase->Open(strPath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::RaceFile));
    m_pDatabase = std::move(pDatabase);
    m_pInfoSet = std::make_unique<CRFL_MorvexInfoSet>(m_pDatabase.get());
    m_pGeneralSet = std::make_unique<CRFL_GeneralSet>(m_pDatabase.get());
    m_pPersonsSet = std::make_unique<CRFL_PersonsSet>(m_pDatabase.get());
    m_pValuesSet = std::make_unique<CRFL_ValuesSet>(m_pDatabase.get());
    // The casts give the list a single element type; four different pointer types in the braces
    // would not compile in this loop.
    for (CMorvexRecordSet* pSet : {static_cast<CMorvexRecordSet*>(m_pInfoSet.get()),
                                   static_cast<CMorvexRecordSet*>(m_pGeneralSet.get()),
                                   static_cast<CMorvexRecordSet*>(m_pPersonsSet.get()),
                                   static_cast<CMorvexRecordSet*>(m_pValuesSet.get())})
        pSet->SetDefaultDBName(strPath);

    // The ids are gathered before the first racer is created, so nothing a racer does with the
    // record sets while it initialises can disturb this walk. A result of zero or less from
    // OpenSql loads no racers.
    std::vector<int> ids;
    const int nRacers = m_pPersonsSet->OpenSql("SELECT * FROM [PERSONS] ORDER BY Sort");
    for (int i = 0; i < nRacers && !m_pPersonsSet->IsEOF(); ++i, m_pPersonsSet->MoveNext())
        ids.push_back(m_pPersonsSet->m_ID);
    // One share of 20 for each racer and one to spare: 8 racers give 20 * 9 = 180, of which the
    // loop below steps 160.
    m_nLoadProgressRange = 20 * (static_cast<int>(ids.size()) + 1);
    {
        // The enclosing braces end the life of the bar before the base Init is called.
        CProgressBar progress("Progress", 20, m_nLoadProgressRange);
        progress.SetStep(20);
        for (int nId : ids) {
            progress.SetText("Load Person");
            progress.StepIt();
            CMorvexObj* pObject = CreateObjectByTypeId(GetRacerTypeId(), "Person");
            auto* pRacer = dynamic_cast<CMORFL_Person*>(pObject);
            // An object of the wrong class was not inserted yet, so it has to be deleted here. The
            // remaining ids are still loaded.
            if (pRacer == nullptr) {
                delete pObject;
                continue;
            }
            // Inserted before Init, so the racer can already reach this file through its parents
            // while it initialises. From here on the tree holds it.
            InsertChild(pRacer, -1, TRUE);
            CMOII_RFL_Person info(nId, m_strSubDeviceType);
            pRacer->Init(&info);
        }
        // A second pass, begun only after the racers have been inserted and initialised, so the
        // Load of one can count on the others being in the tree. Children of another class are
        // passed over.
        for (int i = 0; i < GetChildCount(); ++i) {
            if (auto* pRacer = dynamic_cast<CMORFL_Person*>(ChildAt(i)))
                pRacer->Load(0);
        }
    }
    CMOFile::Init(pInfo);
}

void CMORFL::Load(int /*nFlags*/)
{
    LoadGeneral();
    // Comes after LoadGeneral, so that filling the members from the database does not leave the
    // file marked as changed.
    SetModified(FALSE, TRUE, TRUE);
}

BOOL CMORFL::AcceptGeneral(LPCTSTR lpszPath, BOOL bHasRow, double dValue, LPCTSTR lpszSubDeviceType, int nTypeId)
{
    // The checks run in the order row, distance, device, and only the first problem found is told,
    // both as an error report and as a message to the user.
    CString strFormat, strText, strValue;
    if (!bHasRow) {
        strFormat.LoadString(IDS_RFL_NO_GENERAL);
        strText.Format(strFormat, lpszPath);
    } else if (!(dValue > 0.0)) {
        // NaN lands here as well: every comparison with NaN is false, so the negated test catches
        // it where dValue <= 0.0 would let it pass.
        strValue.Format("%g", dValue);
        strFormat.LoadString(IDS_RFL_BAD_DISTANCE);
        strText.Format(strFormat, lpszPath, strValue.GetString());
    } else if (nTypeId < 0) {
        strFormat.LoadString(IDS_RFL_UNKNOWN_DEVICE);
        strText.Format(strFormat, lpszPath, lpszSubDeviceType != nullptr ? lpszSubDeviceType : "");
    } else {
        return TRUE;
    }
    ReportRaceFileProblem(strText);
    ShowInfoMessage(strText, nullptr, FALSE);
    return FALSE;
}

void CMORFL::LoadGeneral()
{
    // A record set that was never created counts as a missing row, and the && keeps OpenSql from
    // being called on it.
    const BOOL bHasRow = m_pGeneralSet != nullptr && m_pGeneralSet->OpenSql("SELECT * FROM [GENERAL]") > 0;
    // The value is read only when there is a row. The exception leaves before the first member is
    // assigned, so a rejected file keeps its earlier general values.
    if (!AcceptGeneral(GetName(), bHasRow, bHasRow ? m_pGeneralSet->m_Value : 0.0, m_strSubDeviceType, GetTypeId()))
        AfxThrowUserException();
    const CRFL_GeneralSet& set = *m_pGeneralSet;
    m_strName = set.m_Name;
    m_date = set.m_Date;
    m_strTown = set.m_Town;
    m_strCountry = set.m_Country;
    m_strCompetitionName = set.m_CompetitionName;
    m_strSex = set.m_Sex;
    m_strClassName = set.m_ClassName;
    m_strRaceName = set.m_RaceName;
    m_strRaceType = set.m_RaceType;
    m_dValue = set.m_Value;
    m_strComment = set.m_Comment;
}

void CMORFL::Broadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                       INT_PTR nValue5)
{
    CMOFile::Broadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    // Only the race-ended code with a first value of 0 marks the file as changed; with another
    // first value the broadcast just goes to the base class.
    if (nCode == RaceEndedBroadcastCode && nValue1 == 0)
        SetModified(TRUE, FALSE, TRUE);
}

void CMORFL::WriteGeneral()
{
    // Init must have run before, since the record set is used here without a null test.
    CRFL_GeneralSet& set = *m_pGeneralSet;
    // The query is run again so that Edit finds a current row. The throw below leaves the save
    // callback before CMOFile::Save is reached.
    if (set.OpenSql("SELECT * FROM [GENERAL]") <= 0) {
        CString strMessage;
        strMessage.Format("The race file %s has no general row; it is not saved.", GetName().GetString());
        ReportRaceFileProblem(strMessage);
        AfxThrowUserException();
    }
    CString strValue;
    // The number is written as text with ten decimals: 2000 is formatted as 2000.0000000000.
    strValue.Format("%.10f", m_dValue);
    // Field changes belong between Edit and Update: DAO holds them in an edit buffer and writes
    // the row only with Update.
    set.Edit();
    set.SetFieldIfExists("Name", m_strName, FALSE);
    // The date goes through its bound member, while the other columns are written by name and as
    // text.
    set.m_Date = m_date;
    set.SetFieldIfExists("SubDeviceType", m_strSubDeviceType, FALSE);
    set.SetFieldIfExists("Town", m_strTown, FALSE);
    set.SetFieldIfExists("Country", m_strCountry, FALSE);
    set.SetFieldIfExists("Sex", m_strSex, FALSE);
    set.SetFieldIfExists("CompetitionName", m_strCompetitionName, FALSE);
    set.SetFieldIfExists("ClassName", m_strClassName, FALSE);
    set.SetFieldIfExists("RaceName", m_strRaceName, FALSE);
    set.SetFieldIfExists("RaceType", m_strRaceType, FALSE);
    set.SetFieldIfExists("Value", strValue, FALSE);
    set.SetFieldIfExists("Comment", m_strComment, FALSE);
    // Written as 0 at every save; no member of the file feeds this column.
    set.SetFieldIfExists("JustRace", "0", FALSE);
    set.Update();
}

int CMORFL::Save()
{
    // The general row is written first, so a failure there stops the callback before the base
    // class saves anything. The result of the base save is what the callback hands back.
    return SaveFileInTransaction(*this, m_pDatabase.get(), m_pProgress, [this] {
        WriteGeneral();
        return CMOFile::Save();
    });
}

BOOL CMORFL::SetValueById(int nId, const void* pValue, BOOL bNotify)
{
    if (pValue == nullptr)
        return 0;
    BOOL bChanged = FALSE;
    // The id serves as an index, so the array must keep the order of the ids: RFLVALUE_NAME + 2
    // picks texts[2], the class name. The caller has to pass a CString for these ids.
    if (nId >= RFLVALUE_NAME && nId <= RFLVALUE_COMMENT) {
        CString* texts[] = {&m_strName, &m_strCompetitionName, &m_strClassName, &m_strRaceName, &m_strComment};
        const BOOL bNoCase = nId == RFLVALUE_NAME || nId == RFLVALUE_COMMENT;
        bChanged = StoreText(*texts[nId - RFLVALUE_NAME], *static_cast<const CString*>(pValue), bNoCase);
    } else if (nId == RFLVALUE_VALUE) {
        // The caller has to pass a float here although the member is a double; the void pointer
        // carries no type that could be checked.
        bChanged = StoreNumber(m_dValue, *static_cast<const float*>(pValue));
    }
    // An unknown id also ends here, with bChanged still FALSE.
    return Stored(bChanged, bNotify);
}

BOOL CMORFL::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMOFile::FillPropertyGrid(pGrid);
    CString strValue;
    // The same ten decimals as in WriteGeneral, so the grid shows the number as it would be saved.
    strValue.Format("%.10f", m_dValue);
    AddAFLRow(pGrid, "File name", m_strFileName);
    AddAFLRow(pGrid, "Name", m_strName);
    AddAFLRow(pGrid, "Date", m_date.Format(0x80000003));
    AddAFLRow(pGrid, "Town", m_strTown);
    AddAFLRow(pGrid, "Country", m_strCountry);
    AddAFLRow(pGrid, "Sex", m_strSex);
    AddAFLRow(pGrid, "Competition name", m_strCompetitionName);
    AddAFLRow(pGrid, "Class name", m_strClassName);
    AddAFLRow(pGrid, "Race name", m_strRaceName);
    AddAFLRow(pGrid, "RaceType", m_strRaceType);
    AddAFLRow(pGrid, "Value", strValue);
    AddAFLRow(pGrid, "Comment", m_strComment);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMORFL::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMOFile::CopyValues(pSource, nIgnored);
    // A source of another class gets the base copy alone. The database and the record sets are not
    // copied here, so each file keeps its own.
    if (const auto* pFile = dynamic_cast<const CMORFL*>(pSource)) {
        m_strFileName = pFile->m_strFileName;
        m_strName = pFile->m_strName;
        m_date = pFile->m_date;
        m_strTown = pFile->m_strTown;
        m_strCountry = pFile->m_strCountry;
        m_strSex = pFile->m_strSex;
        m_strCompetitionName = pFile->m_strCompetitionName;
        m_strClassName = pFile->m_strClassName;
        m_strRaceName = pFile->m_strRaceName;
        m_strRaceType = pFile->m_strRaceType;
        m_dValue = pFile->m_dValue;
        m_strComment = pFile->m_strComment;
    }
    return nResult;
}

CMOFiles* CMORFL::GetFilesList() const
{
    const CMOID id(kFilesListFirst, kFilesListRange);
    // Null when no ancestor matches, and also when the one found is not a CMOFiles.
    return dynamic_cast<CMOFiles*>(FindAncestor(&id));
}

int CMORFL::GetDocumentKind() const
{
    // The list above the file decides, whatever the type id of the file. Without one, RecallTypeId
    // gives 512 and any other id gives 256.
    if (const CMOFiles* pList = GetFilesList())
        return static_cast<int>(pList->GetWindowType());
    // A file object without a list (the properties command) is one of its form.
    return GetTypeId() == RecallTypeId ? kRecallKind : kMonitorKind;
}

// --- Forms ------------------------------------------------------------------------

CMORFL_Monitor::CMORFL_Monitor() : CMORFL(MonitorTypeId)
{
    SetImages(0, 1);
}

CMORFL_Recall::CMORFL_Recall() : CMORFL(RecallTypeId)
{
    SetImages(2, 3);
}

BOOL CMORFL_Recall::Matches(const CMOID* pId) const
{
    // A recall key is decided by the sub-device type alone, in an exact comparison that respects
    // case. Other keys, and a null one, are left to the base class.
    if (const auto* pKey = CMOID::As<CMOID_RFL_Recall>(pId))
        return pKey->m_strSubDeviceType.Compare(m_strSubDeviceType) == 0;
    return CMORFL::Matches(pId);
}

// The device forms are built through the default constructor of their monitor or recall base, so
// they start with its type id and images and differ only in their special fields.
CMORFL_MonitorZentRova::CMORFL_MonitorZentRova() { m_pSpecialFields = std::make_unique<CFileSpecialFieldsZentRova>(); }
CMORFL_MonitorZentRovaB::CMORFL_MonitorZentRovaB() { m_pSpecialFields = std::make_unique<CFileSpecialFieldsZentRovaB>(); }
CMORFL_RecallZentRova::CMORFL_RecallZentRova() { m_pSpecialFields = std::make_unique<CFileSpecialFieldsZentRova>(); }
CMORFL_RecallZentRovaB::CMORFL_RecallZentRovaB() { m_pSpecialFields = std::make_unique<CFileSpecialFieldsZentRovaB>(); }
