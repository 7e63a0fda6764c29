/*
 * Holds one racer of a race: its [PERSONS] row, its module list as a child node, and quick
 * references into that list. Init stores the record id and adds the module list, Load reads the
 * row, and CollectModules fills the references, which point at modules the racer does not own.
 * During a live race TakeRaceValues hands each incoming value to the module at the same index,
 * caps the distance and tells the listener. The references have to be dropped with ForgetModules
 * before modules are deleted, and the next message collects them again.
 */
#include "session/race/CMORFL_Person.h"

#include "db/CMOTable.h"
#include "db/CMPA_RAMsToDeviceSet.h"
#include "db/generated/RaceFileSets.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "platform/gdi/Gdiplus.h"
#include "session/activity/AFLGridRows.h"
#include "session/race/CMORFL.h"
#include "session/race/CMORFL_AnalyseModules.h"
#include "session/race/PersonalRaceExport.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CMORFL_Person, CMOPerson)
IMPLEMENT_DYNCREATE(CMORFL_MoPerson, CMORFL_Person)
IMPLEMENT_DYNCREATE(CMORFL_RePerson, CMORFL_Person)

namespace {

// Must stay equal to CMORFL_MonitorFiles::DocumentKind, the kind of a live race.
constexpr int kMonitorKind = 256;

} // namespace

CMORFL_Person::CMORFL_Person() : CMOPerson(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(17, 18);
}

CMORFL_Person::~CMORFL_Person() = default;

void CMORFL_Person::Init(CMOInitInfo* pInfo)
{
    // Any other info leaves the record id at -1 and the sub-device type unchanged.
    if (const auto* pRecord = dynamic_cast<const CMOII_RFL_Person*>(pInfo)) {
        m_nRecordId = pRecord->m_nId;
        m_strSubDeviceType = pRecord->m_strName;
    }
    // Found through the parent, so the racer has to be inserted into the tree before Init;
    // otherwise Load tries once more.
    m_pRaceFile = RFLFileOf(GetParent());
    CMOPerson::Init(pInfo);
    const int nModulesTypeId = GetModulesTypeId();
    // The plain racer class names no module list and ends here; only the live and replay forms go
    // on.
    if (nModulesTypeId == 0)
        return;
    CMorvexObj* pObject = CreateObjectByTypeId(nModulesTypeId, "AnalyseModules");
    auto* pModules = dynamic_cast<CMORFL_AnalyseModules*>(pObject);
    if (pModules == nullptr) {
        delete pObject;
        return;
    }
    // Inserted first, so the list can reach its racer through RFLRacerOf while it initialises and
    // loads.
    InsertChild(pModules, -1, TRUE);
    CMOII_AnalyseModules info(-1);
    pModules->Init(&info);
    // The replay modules come with the racer's load.
    if (nModulesTypeId == 3321)
        pModules->Load(0);
}

void CMORFL_Person::Load(int nFlags)
{
    CMOPerson::LoadFromRecord(nullptr, nFlags);
    if (m_pRaceFile == nullptr)
        m_pRaceFile = RFLFileOf(this);
    ReadPersonsRow();
    UpdateName();
}

// Without a race file, a record set or a matching row, the fields keep the values they had.
void CMORFL_Person::ReadPersonsRow()
{
    CRFL_PersonsSet* pSet = m_pRaceFile != nullptr ? m_pRaceFile->GetPersonsSet() : nullptr;
    if (pSet == nullptr ||
        pSet->OpenSql("SELECT * FROM [PERSONS] WHERE ID = ?1", {COleVariant(static_cast<LONG>(m_nRecordId))}) <= 0)
        return;
    m_strLastName = pSet->m_LastName;
    m_strFirstName = pSet->m_FirstName;
    m_strAddress = pSet->m_Address;
    m_strEmail = pSet->m_Email;
    m_nSort = pSet->m_Sort;
    m_nPosition = pSet->m_Position;
    m_strSex = pSet->m_Sex;
    m_nBirthyear = pSet->m_Birthyear;
    m_nHeight = pSet->m_Height;
    m_fWeight = pSet->m_Weight;
    m_bDisqualified = pSet->m_Disqualified;
    m_nFinalTime = pSet->m_FinalTime;
    m_nSportSince = pSet->m_SportSince;
    m_strComment = pSet->m_Comment;
    m_strDeviceID = pSet->m_DeviceID;
    // atoi reads leading digits only: "123" gives 123, "12AB" gives 12, and an empty id gives 0.
    m_nDeviceSerialNumber = std::atoi(m_strDeviceID.GetString());
    // The race file keeps the colour as a COLORREF; the person's colour is ARGB.
    Gdiplus::Color color;
    // The mask keeps the three colour bytes and the conversion sets full alpha while swapping red
    // and blue: 0x0000FF, red as a COLORREF, becomes 0xFFFF0000.
    color.SetFromCOLORREF(static_cast<COLORREF>(pSet->m_Color) & 0xFFFFFF);
    m_dwColor = color.GetValue();
}

BOOL CMORFL_Person::Matches(const CMOID* pId) const
{
    // A race-person key is decided by the record id alone; other kinds of key go to the base
    // class.
    if (const auto* pKey = CMOID::As<CMOID_RFL_Person>(pId))
        return pKey->m_nNumber == m_nRecordId;
    return CMOPerson::Matches(pId);
}

BOOL CMORFL_Person::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMOPerson::FillPropertyGrid(pGrid);
    CString strWeight;
    strWeight.Format("%.1f", static_cast<double>(m_fWeight));
    AddAFLNumberRow(pGrid, "ID", m_nRecordId);
    AddAFLRow(pGrid, "LastName", m_strLastName);
    AddAFLRow(pGrid, "FirstName", m_strFirstName);
    AddAFLNumberRow(pGrid, "Sort", m_nSort);
    AddAFLNumberRow(pGrid, "Position", m_nPosition);
    AddAFLRow(pGrid, "Sex", m_strSex);
    AddAFLNumberRow(pGrid, "Birthyear", m_nBirthyear);
    AddAFLNumberRow(pGrid, "Height", m_nHeight);
    AddAFLRow(pGrid, "Weight", strWeight);
    AddAFLNumberRow(pGrid, "FinalTime", m_nFinalTime);
    AddAFLNumberRow(pGrid, "SportSince", m_nSportSince);
    AddAFLRow(pGrid, "Comment", m_strComment);
    AddAFLRow(pGrid, "DeviceID", m_strDeviceID);
    // The file's COLORREF, as the race file and its exports keep it.
    AddAFLNumberRow(pGrid, "Color", Gdiplus::Color(m_dwColor).ToCOLORREF());
    AddAFLNumberRow(pGrid, "PersonFinishedRace", m_bFinished);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

void CMORFL_Person::ResetRaceState()
{
    m_dCoveredDistance = 0.0;
    // A disqualified racer starts as finished, so IsRacing stays FALSE and TakeRaceValues takes
    // nothing for it.
    m_bFinished = m_bDisqualified != 0;
    SetModified(FALSE, TRUE, TRUE);
}

void CMORFL_Person::UpdateName()
{
    CString strName;
    strName.Format("%s %s", m_strLastName.GetString(), m_strFirstName.GetString());
    SetName(strName);
}

BOOL CMORFL_Person::IsRacing() const
{
    // TRUE implies that the race file is set; TakeRaceValues relies on this when it reads the race
    // distance.
    return m_pRaceFile != nullptr && m_pRaceFile->TestRaceState(RACESTATE_RUNNING) && !m_bFinished;
}

CMORFL_AnalyseModules* CMORFL_Person::GetModules() const
{
    for (int i = 0; i < GetChildCount(); ++i) {
        if (auto* pModules = dynamic_cast<CMORFL_AnalyseModules*>(ChildAt(i)))
            return pModules;
    }
    return nullptr;
}

void CMORFL_Person::ResetModuleValues()
{
    m_dCoveredDistance = 0.0;
    CMORFL_AnalyseModules* pModules = GetModules();
    if (pModules == nullptr)
        return;
    // A racer without a race file counts as replay here, so its series is not cleared.
    const BOOL bLive = m_pRaceFile != nullptr && m_pRaceFile->GetDocumentKind() == kMonitorKind;
    CArray<CMORFL_AnalyseModule*, CMORFL_AnalyseModule*> modules;
    pModules->CollectRaceModules(modules);
    for (INT_PTR i = 0; i < modules.GetSize(); ++i) {
        CMORFL_AnalyseModule* pModule = modules[i];
        if (bLive) {
            // The series restarts with a single 0.0 rather than empty, so the first value from the
            // bike lands at index 1.
            pModule->m_values.RemoveAll();
            pModule->m_values.Add(0.0);
        }
        pModule->m_dCurrentValue = 0.0;
        pModule->SetModified(TRUE, FALSE, TRUE);
    }
}

void CMORFL_Person::ForgetModules()
{
    // Only pointers are dropped here; the modules themselves belong to the tree.
    m_allModules.RemoveAll();
    m_displayed.RemoveAll();
    m_pDistanceModule = nullptr;
    m_pTimeModule = nullptr;
}

void CMORFL_Person::CollectModules()
{
    // Starting from empty references lets the method run repeatedly without listing a module
    // twice.
    ForgetModules();
    CMORFL_AnalyseModules* pModules = GetModules();
    if (pModules == nullptr)
        return;
    CArray<CMORFL_AnalyseModule*, CMORFL_AnalyseModule*> modules;
    pModules->CollectRaceModules(modules);
    CMPA_RAMsToDeviceSet* pRows = g_pMPA_RAMsToDeviceSet;
    for (INT_PTR i = 0; i < modules.GetSize(); ++i) {
        CMORFL_AnalyseModule* pModule = modules[i];
        // The table decides which modules are shown; without it each module keeps the flag it
        // already has.
        if (pRows != nullptr)
            pModule->m_bDisplayActive = pRows->GetDisplayActive(m_strSubDeviceType, pModule->m_strModuleType);
        if (pModule->m_bDisplayActive) {
            // The limit follows list order: with eight active modules the first six are displayed
            // and the last two lose their flag, though all eight stay in m_allModules.
            if (m_displayed.GetSize() < MaxDisplayedModules)
                m_displayed.Add(pModule);
            else
                pModule->m_bDisplayActive = FALSE;
        }
        // The comparison ignores case, and if a type occurs twice the later module is the one
        // kept.
        if (pModule->m_strModuleType.CompareNoCase("RAM_DISTANCE") == 0)
            m_pDistanceModule = pModule;
        else if (pModule->m_strModuleType.CompareNoCase("RAM_TIME") == 0)
            m_pTimeModule = pModule;
        m_allModules.Add(pModule);
    }
}

BOOL CMORFL_Person::ExportPersonalRace(BOOL bAsk)
{
    return ExportRacerRace(*this, bAsk, nullptr);
}

BOOL CMORFL_MoPerson::TakeRaceValues(const double* pValues, int nCount)
{
    if (pValues == nullptr || !IsRacing())
        return FALSE;
    // Collected on the first message and again after ForgetModules, because the list may have been
    // rebuilt in between.
    if (m_allModules.GetSize() == 0)
        CollectModules();
    const int nModules = static_cast<int>(m_allModules.GetSize());
    // Stops at the shorter side: with five modules and three values, modules 0 to 2 each gain one
    // value and the other two stay unchanged. The order of the modules must therefore match the
    // order of the values in the message.
    for (int i = 0; i < nModules && i < nCount; ++i)
        m_allModules[i]->AppendRaceValue(pValues[i]);
    CMORFL_AnalyseModule* pDistance = m_pDistanceModule;
    const double dRaceDistance = m_pRaceFile->m_dValue;
    // Both the last stored value and the current one are cut: in a race of 1000, a reading of
    // 1003.5 is kept as 1000 in each. Earlier values of the series are not touched.
    if (pDistance != nullptr && pDistance->m_values.GetSize() > 0 && pDistance->m_dCurrentValue >= dRaceDistance) {
        pDistance->m_values[pDistance->m_values.GetSize() - 1] = dRaceDistance;
        pDistance->m_dCurrentValue = dRaceDistance;
    }
    // Told after the cap, so the listener never sees a distance beyond the race distance from this
    // message.
    if (nModules > 0 && m_pRaceValuesListener != nullptr)
        m_pRaceValuesListener->OnRaceValuesTaken(*this);
    return nModules > 0;
}

CMORFL_Person* RFLRacerOf(const CMorvexObj* pNode)
{
    // The search begins with the node itself, so a racer passed in is its own answer.
    for (const CMorvexObj* p = pNode; p != nullptr; p = p->GetParent()) {
        if (const auto* pRacer = dynamic_cast<const CMORFL_Person*>(p))
            return const_cast<CMORFL_Person*>(pRacer);
    }
    return nullptr;
}
