#include "session/activity/CMOAFL.h"

#include "db/CAFL_PersonsSet.h"
#include "db/CAFL_SessionsSet.h"
#include "db/CMOTable.h"
#include "db/CMPE_FLsSet.h"
#include "db/CMPE_PersonsSet.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "model/MorvexHelpers.h"
#include "platform/base/CException.h"
#include "platform/base/CProgressBar.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "session/CMOFileTransaction.h"
#include "session/CMorvexFileSpecialFields.h"
#include "session/activity/AFLGridRows.h"
#include "session/activity/AFLStoredCells.h"
#include "session/activity/CMOAFL_Person.h"

#include <algorithm>
#include <climits>

IMPLEMENT_DYNCREATE(CMOAFL, CMOFile)
IMPLEMENT_DYNCREATE(CMOAFL_Monitor, CMOAFL)
IMPLEMENT_DYNCREATE(CMOAFL_Recall, CMOAFL)
IMPLEMENT_DYNCREATE(CMOAFL_Compare, CMOAFL)
IMPLEMENT_DYNCREATE(CMOAFL_MonitorZentRova, CMOAFL_Monitor)
IMPLEMENT_DYNCREATE(CMOAFL_MonitorZentRovaB, CMOAFL_Monitor)
IMPLEMENT_DYNCREATE(CMOAFL_RecallZentRova, CMOAFL_Recall)
IMPLEMENT_DYNCREATE(CMOAFL_RecallZentRovaB, CMOAFL_Recall)
IMPLEMENT_DYNCREATE(CMOAFL_CompareZentRova, CMOAFL_Compare)
IMPLEMENT_DYNCREATE(CMOAFL_CompareZentRovaB, CMOAFL_Compare)

namespace {

constexpr int kFilesListFirst = 3050, kFilesListLast = 3079;

void ReportAFLProblem(const CString& strMessage)
{
    MorvexReportError(CMOAFL::MonitorTypeId, MVX_ERROR_WARNING, strMessage, "");
}

struct DeviceTypeIds {
    const char* key;
    int monitor;
    int recall;
    int compare;
};
constexpr DeviceTypeIds kDeviceTypeIds[] = {
    {"DE_ZENTROVA", 3201, 3221, 3241},
    {"DE_ZENTROVA_B", 3202, 3222, 3242},
};

const DeviceTypeIds* FindDeviceTypeIds(LPCTSTR lpszDeviceKey)
{
    for (const DeviceTypeIds& row : kDeviceTypeIds) {
        if (lpszDeviceKey != nullptr && CompareCollated(row.key, lpszDeviceKey) == 0)
            return &row;
    }
    return nullptr;
}

template <class Fields>
std::unique_ptr<CMorvexFileSpecialFields> MakeFields()
{
    return std::make_unique<Fields>();
}

} // namespace

// --- CMOAFL -------------------------------------------------------------------

CMOAFL::CMOAFL(int nTypeId, LPCTSTR lpszName, WORD wStyle) : CMOFile(nTypeId, lpszName, wStyle)
{
    m_nFileType = ActivityFileType;
}

CMOAFL::~CMOAFL()
{
    // The recordsets before the database that they read.
    m_pValuesSet.reset();
    m_pSessionsSet.reset();
    m_pPersonsSet.reset();
    m_pGeneralSet.reset();
    m_pInfoSet.reset();
    m_pDatabase.reset();
}

int CMOAFL::MonitorTypeIdFor(LPCTSTR lpszDeviceKey)
{
    const DeviceTypeIds* pRow = FindDeviceTypeIds(lpszDeviceKey);
    return pRow != nullptr ? pRow->monitor : -1;
}

int CMOAFL::RecallTypeIdFor(LPCTSTR lpszDeviceKey)
{
    const DeviceTypeIds* pRow = FindDeviceTypeIds(lpszDeviceKey);
    return pRow != nullptr ? pRow->recall : -1;
}

int CMOAFL::CompareTypeIdFor(LPCTSTR lpszDeviceKey)
{
    const DeviceTypeIds* pRow = FindDeviceTypeIds(lpszDeviceKey);
    return pRow != nullptr ? pRow->compare : -1;
}

void CMOAFL::Init(CMOInitInfo* pInfo)
{
    auto* pRecord = dynamic_cast<CMOII_AFL*>(pInfo);
    COpenFile* pEntry = pRecord != nullptr ? pRecord->m_pOpenFile : nullptr;
    if (pEntry != nullptr) {
        SetName(pEntry->m_strFileName);
        m_strSubDeviceType = pEntry->m_strSubDeviceType;
    }
    const CString strPath = GetName();
    auto pDatabase = std::make_unique<CDaoDatabase>();
    pDatabase->Open(strPath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::ActivityFile));
    m_pDatabase = std::move(pDatabase);
    m_pInfoSet = std::make_unique<CAFL_MorvexInfoSet>(m_pDatabase.get());
    m_pGeneralSet = std::make_unique<CAFL_GeneralSet>(m_pDatabase.get());
    m_pPersonsSet = std::make_unique<CAFL_PersonsSet>(m_pDatabase.get());
    m_pSessionsSet = std::make_unique<CAFL_SessionsSet>(m_pDatabase.get());
    m_pValuesSet = std::make_unique<CAFL_ValuesSet>(m_pDatabase.get());
    for (CMorvexRecordSet* pSet : {static_cast<CMorvexRecordSet*>(m_pInfoSet.get()),
                                   static_cast<CMorvexRecordSet*>(m_pGeneralSet.get()),
                                   static_cast<CMorvexRecordSet*>(m_pPersonsSet.get()),
                                   static_cast<CMorvexRecordSet*>(m_pSessionsSet.get()),
                                   static_cast<CMorvexRecordSet*>(m_pValuesSet.get())})
        pSet->SetDefaultDBName(strPath);
    if (pEntry != nullptr)
        AddPerson(pEntry);
    CMOFile::Init(pInfo);
}

void CMOAFL::Broadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                       INT_PTR nValue5)
{
    CMOFile::Broadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (nCode == ModifiedBroadcastCode && nValue1 == 0)
        SetModified(TRUE, FALSE, TRUE);
}

BOOL CMOAFL::SetValueByKey(int nKey, const void* pValue, BOOL bNotify)
{
    if (pValue == nullptr)
        return 0;
    BOOL bChanged = FALSE;
    if (nKey >= AFLVALUE_NAME && nKey <= AFLVALUE_COMMENT) {
        CString* texts[] = {&m_strName, &m_strTypeNameText, &m_strActivityName, &m_strClassName, &m_strComment};
        bChanged = StoreText(*texts[nKey - AFLVALUE_NAME], *static_cast<const CString*>(pValue), TRUE);
    } else if (nKey == AFLVALUE_VALUE) {
        bChanged = StoreNumber(m_dValue, *static_cast<const float*>(pValue));
    }
    return Stored(bChanged, bNotify);
}

BOOL CMOAFL::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMOFile::FillPropertyGrid(pGrid);
    CString strValue;
    strValue.Format("%.10f", m_dValue);
    AddAFLRow(pGrid, "SubDeviceType", m_strSubDeviceType);
    AddAFLRow(pGrid, "ActivityType", m_strTypeName);
    AddAFLRow(pGrid, "Name", m_strName);
    AddAFLRow(pGrid, "Date", m_date.Format(0x80000003));
    AddAFLRow(pGrid, "Town", m_strTown);
    AddAFLRow(pGrid, "Country", m_strCountry);
    AddAFLRow(pGrid, "Type name", m_strTypeNameText);
    AddAFLRow(pGrid, "Activity name", m_strActivityName);
    AddAFLRow(pGrid, "Class name", m_strClassName);
    AddAFLRow(pGrid, "Value", strValue);
    AddAFLRow(pGrid, "Comment", m_strComment);
    AddAFLRow(pGrid, "File name", GetName());
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOAFL::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMOFile::CopyValues(pSource, nIgnored);
    if (const auto* pFile = dynamic_cast<const CMOAFL*>(pSource)) {
        m_strName = pFile->m_strName;
        m_strTown = pFile->m_strTown;
        m_strCountry = pFile->m_strCountry;
        m_strTypeNameText = pFile->m_strTypeNameText;
        m_strActivityName = pFile->m_strActivityName;
        m_strClassName = pFile->m_strClassName;
        m_date = pFile->m_date;
        m_dValue = pFile->m_dValue;
        m_strComment = pFile->m_strComment;
    }
    return nResult;
}

CMOAFL_Person* CMOAFL::AddPerson(COpenFile* pEntry)
{
    if (pEntry == nullptr || m_pDatabase == nullptr)
        return nullptr;
    int nRecordId = -1;
    try {
        CDaoStatement st(m_pDatabase->Connection().Handle(),
                         "SELECT ID FROM [Persons] WHERE LastName = ?1 COLLATE NOCASE AND FirstName = ?2 COLLATE NOCASE");
        st.BindText(1, pEntry->m_strLastName.GetString());
        st.BindText(2, pEntry->m_strFirstName.GetString());
        if (st.Step()) {
            const long long nStored = st.ColumnInt(0);
            if (nStored < SHRT_MIN || nStored > SHRT_MAX) {
                CString strMessage;
                strMessage.Format("The rider %s %s of %s has the id %lld, which does not fit 16 bits; the rider is "
                                  "not opened.",
                                  pEntry->m_strLastName.GetString(), pEntry->m_strFirstName.GetString(),
                                  GetName().GetString(), nStored);
                ReportAFLProblem(strMessage);
                return nullptr;
            }
            nRecordId = static_cast<int>(nStored);
        } else {
            // Not in the file yet: the next free id; the save adds the row.
            CDaoStatement max(m_pDatabase->Connection().Handle(), "SELECT MAX(ID) FROM [Persons]");
            int nNext = max.Step() ? static_cast<int>(max.ColumnInt(0)) + 1 : 1;
            CMorvexObjArray riders;
            CollectRiders(riders);
            for (INT_PTR i = 0; i < riders.GetSize(); ++i)
                nNext = std::max(nNext, static_cast<CMOAFL_Person*>(riders[i])->m_nRecordId + 1);
            nRecordId = std::max(nNext, 1);
        }
    } catch (CDaoException* e) {
        CString strMessage;
        strMessage.Format("The rider %s %s cannot be looked up in %s: %s. Nothing is written for the rider.",
                          pEntry->m_strLastName.GetString(), pEntry->m_strFirstName.GetString(),
                          GetName().GetString(), e->GetErrorMessageText().GetString());
        e->Delete();
        ReportAFLProblem(strMessage);
        nRecordId = -1;
    }

    auto* pRider = dynamic_cast<CMOAFL_Person*>(CreateObjectByTypeId(GetRiderTypeId(), "Person"));
    if (pRider == nullptr)
        return nullptr;
    pRider->m_strLastName = pEntry->m_strLastName;
    pRider->m_strFirstName = pEntry->m_strFirstName;
    InsertChild(pRider, -1, TRUE);
    CMOII_AFL_Person info(nRecordId, m_strSubDeviceType);
    pRider->Init(&info);
    return pRider;
}

void CMOAFL::ReadGeneral()
{
    if (m_pGeneralSet == nullptr || m_pGeneralSet->OpenSql("SELECT * FROM [GENERAL]") <= 0) {
        CString strMessage;
        strMessage.Format("The activity file %s has no general row and is not opened.", GetName().GetString());
        ReportAFLProblem(strMessage);
        AfxThrowInvalidArgException();
    }
    CAFL_GeneralSet& set = *m_pGeneralSet;
    m_strTypeName = set.m_ActivityType;
    m_nTypeCode = TypeNameToCode(set.m_ActivityType);
    m_strName = set.m_Name;
    m_date = set.m_Date;
    m_strTown = set.m_Town;
    m_strCountry = set.m_Country;
    m_strTypeNameText = set.m_TypeName;
    m_strActivityName = set.m_ActivityName;
    m_strClassName = set.m_ClassName;
    m_dValue = set.m_Value;
    m_strComment = set.m_Comment;
    // Older saves wrote the value (and some the date) as text.
    COleDateTime date;
    double dValue = 0;
    if (AFLReadGeneralCells(*m_pDatabase, date, dValue)) {
        m_date = date;
        m_dValue = dValue;
    }
}

void CMOAFL::LoadGeneral(int /*nUnused*/, COpenFile* pEntry, BOOL bCreateDashboard)
{
    ReadGeneral();
    CMorvexObjArray riders;
    CollectRiders(riders);
    for (INT_PTR i = 0; i < riders.GetSize(); ++i)
        static_cast<CMOAFL_Person*>(riders[i])->LoadFromFile(2, pEntry, bCreateDashboard);
    SetModified(FALSE, TRUE, TRUE);
}

void CMOAFL::ReloadGeneral()
{
    ReadGeneral();
    CMorvexObjArray riders;
    CollectRiders(riders);
    for (INT_PTR i = 0; i < riders.GetSize(); ++i)
        static_cast<CMOAFL_Person*>(riders[i])->Reload(2);
    SetModified(FALSE, TRUE, TRUE);
}

CMOFiles* CMOAFL::GetFilesList() const
{
    const CMOID id(kFilesListFirst, kFilesListLast - kFilesListFirst);
    return dynamic_cast<CMOFiles*>(FindAncestor(&id));
}

void CMOAFL::CollectRiders(CMorvexObjArray& riders) const
{
    riders.RemoveAll();
    for (int i = 0; i < GetChildCount(); ++i) {
        CMorvexObj* pChild = ChildAt(i);
        const int nTypeId = pChild->GetTypeId();
        if (nTypeId >= CMOAFL_Person::FirstTypeId && nTypeId <= CMOAFL_Person::LastTypeId &&
            dynamic_cast<CMOAFL_Person*>(pChild) != nullptr)
            riders.Add(pChild);
    }
}

void CMOAFL::WriteGeneral()
{
    CAFL_GeneralSet& set = *m_pGeneralSet;
    if (set.OpenSql("SELECT * FROM [GENERAL]") <= 0) {
        CString strMessage;
        strMessage.Format("The activity file %s has no general row; it is not saved.", GetName().GetString());
        ReportAFLProblem(strMessage);
        AfxThrowUserException();
    }
    set.Edit();
    set.SetFieldIfExists("ActivityType", m_strTypeName, FALSE);
    set.SetFieldIfExists("Name", m_strName, FALSE);
    set.m_Date = m_date;
    set.SetFieldIfExists("SubDeviceType", m_strSubDeviceType, FALSE);
    set.SetFieldIfExists("Town", m_strTown, FALSE);
    set.SetFieldIfExists("Country", m_strCountry, FALSE);
    set.SetFieldIfExists("TypeName", m_strTypeNameText, FALSE);
    set.SetFieldIfExists("ActivityName", m_strActivityName, FALSE);
    set.SetFieldIfExists("ClassName", m_strClassName, FALSE);
    set.m_Value = m_dValue;
    set.SetFieldIfExists("Comment", m_strComment, FALSE);
    set.Update();
}

void CMOAFL::SaveRiderRows(CMOAFL_Person& rider)
{
    // This file's [Persons]: the special fields, or a new row for a rider
    // the file did not have.
    CAFL_PersonsSet& persons = *m_pPersonsSet;
    const int nRows = persons.OpenSql("SELECT * FROM [PERSONS] WHERE ID = ?1", {COleVariant(static_cast<LONG>(rider.m_nRecordId))});
    if (nRows < 0)
        AfxThrowUserException();
    if (nRows == 0) {
        persons.AddNew();
        persons.m_ID = static_cast<short>(rider.m_nRecordId);
        persons.SetFieldIfExists("LastName", rider.m_strLastName, FALSE);
        persons.SetFieldIfExists("FirstName", rider.m_strFirstName, FALSE);
        persons.SetFieldIfExists("UserName", rider.m_strUserName, FALSE);
    } else {
        persons.Edit();
    }
    persons.m_SpecialFields.Copy(rider.m_specialFieldsBytes);
    persons.Update();

    // The personals database: the person, then the file's row in [FLs].
    CMPE_PersonsSet* pPersonals = g_pMPE_PersonsSet;
    CMPE_FLsSet* pFLs = g_pMPE_FLsSet;
    if (pPersonals == nullptr || pFLs == nullptr)
        return;
    const std::vector<COleVariant> names = {COleVariant(rider.m_strLastName), COleVariant(rider.m_strFirstName)};
    LPCTSTR lpszLookup = "SELECT * FROM [PERSONS] WHERE Lastname = ?1 AND Firstname = ?2";
    int nFound = pPersonals->OpenSql(lpszLookup, names);
    if (nFound == 0) {
        pPersonals->AddPerson(rider.m_strUserName, rider.m_strLastName, rider.m_strFirstName);
        nFound = pPersonals->OpenSql(lpszLookup, names);
    }
    if (nFound <= 0)
        AfxThrowUserException();
    const LONG nPersonId = pPersonals->m_ID;

    const int nFiles = pFLs->OpenSql("SELECT * FROM [FLs] WHERE PERSONID = ?1 AND FILETYPE = ?2 AND FILENAME = ?3",
                                     {COleVariant(nPersonId), COleVariant(AFLFileTypeKey), COleVariant(GetName())});
    if (nFiles < 0)
        AfxThrowUserException();
    if (nFiles == 0)
        pFLs->AddNew();
    else
        pFLs->Edit();
    pFLs->m_PersonID = nPersonId;
    pFLs->SetFieldIfExists("FileType", AFLFileTypeKey, FALSE);
    pFLs->SetFieldIfExists("ActivityType", m_strTypeName, FALSE);
    pFLs->m_Date = m_date;
    pFLs->m_Height = rider.m_nHeight;
    pFLs->m_Weight = rider.m_fWeight;
    pFLs->SetFieldIfExists("SubDeviceType", m_strSubDeviceType, FALSE);
    pFLs->SetFieldIfExists("FileName", GetName(), FALSE);
    pFLs->Update();
}

int CMOAFL::Save()
{
    return SaveFileInTransaction(*this, m_pDatabase.get(), m_pProgress, [this] {
        AFLTypeStoredCells(*m_pDatabase);
        WriteGeneral();
        CMorvexObjArray riders;
        CollectRiders(riders);
        for (INT_PTR i = 0; i < riders.GetSize(); ++i) {
            auto* pRider = static_cast<CMOAFL_Person*>(riders[i]);
            if (pRider->HasRecordId())
                SaveRiderRows(*pRider);
        }
        return CMOFile::Save();
    });
}

// --- Model variants --------------------------------------------------------------

CMOAFL_MonitorZentRova::CMOAFL_MonitorZentRova() { m_pSpecialFields = MakeFields<CFileSpecialFieldsZentRova>(); }
CMOAFL_MonitorZentRovaB::CMOAFL_MonitorZentRovaB() { m_pSpecialFields = MakeFields<CFileSpecialFieldsZentRovaB>(); }
CMOAFL_RecallZentRova::CMOAFL_RecallZentRova() { m_pSpecialFields = MakeFields<CFileSpecialFieldsZentRova>(); }
CMOAFL_RecallZentRovaB::CMOAFL_RecallZentRovaB() { m_pSpecialFields = MakeFields<CFileSpecialFieldsZentRovaB>(); }
CMOAFL_CompareZentRova::CMOAFL_CompareZentRova() { m_pSpecialFields = MakeFields<CFileSpecialFieldsZentRova>(); }
CMOAFL_CompareZentRovaB::CMOAFL_CompareZentRovaB() { m_pSpecialFields = MakeFields<CFileSpecialFieldsZentRovaB>(); }

CMOAFL* AFLFileOf(const CMorvexObj* pNode)
{
    for (const CMorvexObj* p = pNode; p != nullptr; p = p->GetParent()) {
        if (const auto* pFile = dynamic_cast<const CMOAFL*>(p))
            return const_cast<CMOAFL*>(pFile);
    }
    return nullptr;
}
