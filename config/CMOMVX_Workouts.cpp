/*
 * Holds workouts as tree objects that can be filled, copied and listed in a property grid, and
 * offers the interval types to a combo box. Intervals are the children of a program, which works
 * out its free places from their types. CopyValues and FillPropertyGrid call the base class first
 * and then handle the fields of their own class, so a new field has to be added to both if it is
 * to be copied and shown. One table ties the type numbers to their names and serves the combo box
 * as well as the name look-up.
 */
#include "config/CMOMVX_Workouts.h"

#include "model/CMOID.h"
#include "config/properties/ConfigurationGridRows.h"
#include "platform/afx/CComboBox.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CMOMVX_WorkoutInterval, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_WorkoutProgram, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_WorkoutsUnit, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_Workouts, CMorvexObj)

CMOMVX_Workouts* g_pMOMVX_Workouts = nullptr;

// The first row is what FillWorkoutIntervalTypeCombo falls back to for an unknown value, so "none"
// has to stay on top.
const KeyNumberNameRow WorkoutIntervalTypeTable[WorkoutIntervalTypeRowCount] = {
    {"WORKOUTINTERVALTYPE_NONE", WORKOUTINTERVALTYPE_NONE, IDS_WORKOUTINTERVALTYPE_NONE},
    {"WORKOUTINTERVALTYPE_TIME", WORKOUTINTERVALTYPE_TIME, IDS_WORKOUTINTERVALTYPE_TIME},
    {"WORKOUTINTERVALTYPE_DISTANCE", WORKOUTINTERVALTYPE_DISTANCE, IDS_WORKOUTINTERVALTYPE_DISTANCE},
};

namespace {

// State flag: the interval was filled from a record.
constexpr DWORD kFlagLoaded = 0x02;

CString LoadName(int nStringId)
{
    CString text;
    text.LoadString(static_cast<UINT>(nStringId));
    return text;
}

} // namespace

// --- CMOMVX_WorkoutInterval --------------------------------------------------

CMOMVX_WorkoutInterval::CMOMVX_WorkoutInterval()
    : CMorvexObj(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(248, 249);
}

// Together with CopyValues this is the only place that sets the type, so an interval holds none,
// time or distance and nothing else; GetFreeIntervalCount relies on that.
void CMOMVX_WorkoutInterval::LoadFromRecord(DWORD dwType, float fValue, float fRestTime, float fPaceTime)
{
    // Set for a rejected type as well: the flag says that a record was read, not that the interval
    // has a type.
    m_dwFlags |= kFlagLoaded;
    // Type 1400 with the value 300 is kept as given. Type 7 with the value 300 becomes type 0 with
    // value, rest and pace all 0, so no stale numbers remain beside "none".
    if (dwType == WORKOUTINTERVALTYPE_TIME || dwType == WORKOUTINTERVALTYPE_DISTANCE) {
        m_dwType = dwType;
        m_fValue = fValue;
        m_fRestTime = fRestTime;
        m_fPaceTime = fPaceTime;
    } else {
        m_dwType = WORKOUTINTERVALTYPE_NONE;
        m_fValue = 0.0f;
        m_fRestTime = 0.0f;
        m_fPaceTime = 0.0f;
    }
    // Filling from a record does not count as an edit, so the mark is cleared after the fields
    // have been set.
    SetModified(FALSE, FALSE, FALSE);
}

int CMOMVX_WorkoutInterval::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    // A source of another class gets the base class's treatment only, and the four fields here
    // keep their values.
    if (const auto* pInterval = dynamic_cast<const CMOMVX_WorkoutInterval*>(pSource)) {
        m_dwType = pInterval->m_dwType;
        m_fValue = pInterval->m_fValue;
        m_fRestTime = pInterval->m_fRestTime;
        m_fPaceTime = pInterval->m_fPaceTime;
    }
    return nResult;
}

BOOL CMOMVX_WorkoutInterval::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    // The row shows the number, such as 1400 for time, and not the translated name.
    AddConfigurationNumberRow(pGrid, "Type", m_dwType);
    AddConfigurationFloatRow(pGrid, "Value", m_fValue);
    AddConfigurationFloatRow(pGrid, "RestTime", m_fRestTime);
    AddConfigurationFloatRow(pGrid, "PaceTime", m_fPaceTime);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

// --- CMOMVX_WorkoutProgram ---------------------------------------------------

CMOMVX_WorkoutProgram::CMOMVX_WorkoutProgram()
    : CMorvexObj(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(246, 247);
}

// Leaves the program untouched; its comment comes from SetComment or CopyValues.
void CMOMVX_WorkoutProgram::LoadFromRecord(LPCTSTR, LPCTSTR, LPCTSTR)
{
}

int CMOMVX_WorkoutProgram::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    if (const auto* pProgram = dynamic_cast<const CMOMVX_WorkoutProgram*>(pSource))
        m_strComment = pProgram->m_strComment;
    return nResult;
}

BOOL CMOMVX_WorkoutProgram::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationTextRow(pGrid, "Comment", m_strComment);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

// With the types time, distance, none, time the count stops at the third child and answers 25 - 2
// = 23; the typed interval behind it is not counted. Ten typed intervals without an untyped one
// after them answer 0, not 15, so a program needs an untyped interval to show that it has room.
// Children that are not intervals are passed over.
int CMOMVX_WorkoutProgram::GetFreeIntervalCount() const
{
    int nTyped = 0;
    for (int i = 0; i < GetChildCount(); ++i) {
        const auto* pInterval = dynamic_cast<const CMOMVX_WorkoutInterval*>(ChildAt(i));
        if (pInterval == nullptr)
            continue;
        if (pInterval->GetIntervalType() == WORKOUTINTERVALTYPE_NONE)
            return WorkoutMaxIntervals - nTyped;
        ++nTyped;
    }
    return 0;
}

// --- CMOMVX_WorkoutsUnit -----------------------------------------------------

CMOMVX_WorkoutsUnit::CMOMVX_WorkoutsUnit()
    : CMorvexObj(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(244, 245);
}

void CMOMVX_WorkoutsUnit::LoadFromRecord(const CMOMVX_Unit* pUnit)
{
    if (pUnit == nullptr)
        return;
    // Key and number are taken over and no pointer to the unit is kept, so the units collection
    // can be rebuilt without touching this object.
    m_strUnitsKey = pUnit->GetKey();
    m_nUnitsNumber = pUnit->GetNumber();
}

BOOL CMOMVX_WorkoutsUnit::Matches(const CMOID* pId) const
{
    // For an id of this class the number alone decides; the base class is asked only about other
    // ids.
    if (const auto* pUnitId = CMOID::As<CMOID_MVX_WorkoutsUnit>(pId))
        return pUnitId->m_nNumber == m_nUnitsNumber;
    return CMorvexObj::Matches(pId);
}

int CMOMVX_WorkoutsUnit::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    if (const auto* pUnit = dynamic_cast<const CMOMVX_WorkoutsUnit*>(pSource)) {
        m_strUnitsKey = pUnit->m_strUnitsKey;
        m_nUnitsNumber = pUnit->m_nUnitsNumber;
    }
    return nResult;
}

BOOL CMOMVX_WorkoutsUnit::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Units", m_strUnitsKey);
    AddConfigurationNumberRow(pGrid, "Units", m_nUnitsNumber);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

// --- CMOMVX_Workouts ---------------------------------------------------------

CMOMVX_Workouts::CMOMVX_Workouts()
    : CMorvexObj(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(242, 243);
    // A further collection, such as a working copy, leaves the pointer alone. Once the first one
    // is destroyed the pointer is null until another is constructed; a copy that already exists
    // does not move up.
    if (g_pMOMVX_Workouts == nullptr)
        g_pMOMVX_Workouts = this;
}

CMOMVX_Workouts::~CMOMVX_Workouts()
{
    if (g_pMOMVX_Workouts == this)
        g_pMOMVX_Workouts = nullptr;
}

void CMOMVX_Workouts::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}

// --- Interval types ----------------------------------------------------------

int FillWorkoutIntervalTypeCombo(CComboBox* pCombo, int nSelectedValue)
{
    // Row 0 is the default: 1401 finds row 2, while an unknown value such as 5 stays at row 0 and
    // the function answers 0. This runs before the combo box is touched, so a null pCombo still
    // gets the answer.
    int nSelected = 0;
    for (int i = 0; i < WorkoutIntervalTypeRowCount; ++i) {
        if (WorkoutIntervalTypeTable[i].Number == nSelectedValue) {
            nSelected = i;
            break;
        }
    }
    if (pCombo != nullptr) {
        pCombo->ResetContent();
        int nSelectedIndex = -1;
        for (int i = 0; i < WorkoutIntervalTypeRowCount; ++i) {
            const KeyNumberNameRow& row = WorkoutIntervalTypeTable[i];
            const int nIndex = pCombo->AddString(LoadName(row.NameStringId));
            // A negative index is the combo box's error answer. The type is left out and the
            // others are still added; if it was the one to select, nSelectedIndex stays -1 and
            // SetCurSel then clears the selection.
            if (nIndex < 0)
                continue;
            // The type number travels as item data, so code that reads the selection does not
            // depend on the position of an entry.
            pCombo->SetItemData(nIndex, static_cast<DWORD_PTR>(row.Number));
            if (i == nSelected)
                nSelectedIndex = nIndex;
        }
        pCombo->SetCurSel(nSelectedIndex);
    }
    return WorkoutIntervalTypeTable[nSelected].Number;
}

// Unlike the combo box this does not fall back to the first type: 5 gives an empty text, while 0
// gives the name of "none".
CString GetWorkoutIntervalTypeName(int nValue)
{
    for (const KeyNumberNameRow& row : WorkoutIntervalTypeTable) {
        if (row.Number == nValue)
            return LoadName(row.NameStringId);
    }
    return CString();
}
