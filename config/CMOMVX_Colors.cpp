/*
 * Builds a two-level tree of colour types and colours from two constant tables, then lays the
 * user's values from COLORS over it. ReloadColors, not Load, fills the tree; Save writes the
 * values back in one transaction, and GetColorById reads a value out of the finished tree. Ids,
 * keys and names come from the program, so of a colour's fields just m_dwColor travels to and from
 * the database, paired with its object by key. The Matches overrides let a type or colour be
 * recognised by number or by key.
 */
#include "config/CMOMVX_Colors.h"

#include "db/CMOTable.h"
#include "db/generated/ParametersSets.h"
#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMainFrameAccess.h"
#include "config/properties/ConfigurationGridRows.h"
#include "platform/dao/CDaoDatabase.h"
#include "res/resource.h"

#include <vector>

IMPLEMENT_DYNCREATE(CMOMVX_Colors, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_ColorsType, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_Color, CMorvexObj)

CMOMVX_Colors* g_pMOMVX_Colors = nullptr;

namespace {

// nType links the two tables: a colour belongs to the type row with the same number. It must not
// be 0, which MatchesNumberOrKey treats as unset.
const MVX_COLORSTYPE_ROW ColorsTypeTable[] = {
    {"COLORSTYPE_OFW_RACE", 1, IDS_COLORSTYPE_OFW_RACE, 4},
    {"COLORSTYPE_PERSONS", 2, IDS_COLORSTYPE_PERSONS, 120},
};

// The key is what COLORS stores in ColorID, so renaming a key here loses the value saved under the
// old one. Ids run on from 1 to 41 across both types, without a restart at type 2, because
// GetColorById searches by id alone.
const MVX_COLOR_ROW ColorTable[] = {
    {1, "COLOR_OFW_RACE_BACKGROUND", 1, IDS_COLOR_OFW_RACE_BACKGROUND},
    {1, "COLOR_OFW_RACE_SELECTED_BACKGROUND", 2, IDS_COLOR_OFW_RACE_SELECTED_BACKGROUND},
    {1, "COLOR_OFW_RACE_DISTANCE_TEXT", 3, IDS_COLOR_OFW_RACE_DISTANCE_TEXT},
    {1, "COLOR_OFW_RACE_SEMAPHORE_BACKGROUND", 4, IDS_COLOR_OFW_RACE_SEMAPHORE_BACKGROUND},
    {1, "COLOR_OFW_RACE_SEMAPHORE_TEXT_ON", 5, IDS_COLOR_OFW_RACE_SEMAPHORE_TEXT_ON},
    {1, "COLOR_OFW_RACE_SEMAPHORE_TEXT_OFF", 6, IDS_COLOR_OFW_RACE_SEMAPHORE_TEXT_OFF},
    {2, "COLOR_PERSON_1", 7, IDS_COLOR_PERSON_1},
    {2, "COLOR_PERSON_2", 8, IDS_COLOR_PERSON_2},
    {2, "COLOR_PERSON_3", 9, IDS_COLOR_PERSON_3},
    {2, "COLOR_PERSON_4", 10, IDS_COLOR_PERSON_4},
    {2, "COLOR_PERSON_5", 11, IDS_COLOR_PERSON_5},
    {2, "COLOR_PERSON_6", 12, IDS_COLOR_PERSON_6},
    {2, "COLOR_PERSON_7", 13, IDS_COLOR_PERSON_7},
    {2, "COLOR_PERSON_8", 14, IDS_COLOR_PERSON_8},
    {2, "COLOR_PERSON_9", 15, IDS_COLOR_PERSON_9},
    {2, "COLOR_PERSON_10", 16, IDS_COLOR_PERSON_10},
    {2, "COLOR_PERSON_11", 17, IDS_COLOR_PERSON_11},
    {2, "COLOR_PERSON_12", 18, IDS_COLOR_PERSON_12},
    {2, "COLOR_PERSON_13", 19, IDS_COLOR_PERSON_13},
    {2, "COLOR_PERSON_14", 20, IDS_COLOR_PERSON_14},
    {2, "COLOR_PERSON_15", 21, IDS_COLOR_PERSON_15},
    {2, "COLOR_PERSON_16", 22, IDS_COLOR_PERSON_16},
    {2, "COLOR_PERSON_17", 23, IDS_COLOR_PERSON_17},
    {2, "COLOR_PERSON_18", 24, IDS_COLOR_PERSON_18},
    {2, "COLOR_PERSON_19", 25, IDS_COLOR_PERSON_19},
    {2, "COLOR_PERSON_20", 26, IDS_COLOR_PERSON_20},
    {2, "COLOR_PERSON_21", 27, IDS_COLOR_PERSON_21},
    {2, "COLOR_PERSON_22", 28, IDS_COLOR_PERSON_22},
    {2, "COLOR_PERSON_23", 29, IDS_COLOR_PERSON_23},
    {2, "COLOR_PERSON_24", 30, IDS_COLOR_PERSON_24},
    {2, "COLOR_PERSON_25", 31, IDS_COLOR_PERSON_25},
    {2, "COLOR_PERSON_26", 32, IDS_COLOR_PERSON_26},
    {2, "COLOR_PERSON_27", 33, IDS_COLOR_PERSON_27},
    {2, "COLOR_PERSON_28", 34, IDS_COLOR_PERSON_28},
    {2, "COLOR_PERSON_29", 35, IDS_COLOR_PERSON_29},
    {2, "COLOR_PERSON_30", 36, IDS_COLOR_PERSON_30},
    {2, "COLOR_PERSON_31", 37, IDS_COLOR_PERSON_31},
    {2, "COLOR_PERSON_32", 38, IDS_COLOR_PERSON_32},
    {2, "COLOR_PERSON_33", 39, IDS_COLOR_PERSON_33},
    {2, "COLOR_PERSON_34", 40, IDS_COLOR_PERSON_34},
    {2, "COLOR_PERSON_35", 41, IDS_COLOR_PERSON_35},
};

// The name of a table row. An id without text keeps the name before it,
// so a language library that lacks a few colour names still names them.
CString RowName(int nNameId, CString& strLast)
{
    // strLast is the caller's memory between calls: when colour 8 has no text, it gets the name
    // just loaded for colour 7. The separate string keeps a failed load from disturbing that
    // memory.
    CString strText;
    if (strText.LoadString(static_cast<UINT>(nNameId)))
        strLast = strText;
    return strLast;
}

// Shared by colours and colour types: the number when it is set, else the key.
BOOL MatchesNumberOrKey(int nOwnNumber, const CString& strOwnKey, int nNumber, const CString& strKey)
{
    // An object with number 7 and key COLOR_PERSON_1 matches a search for 7 under any key, and a
    // search for -1 with color_person_1. The test against 0 keeps an object that was never loaded
    // from matching a search for 0.
    if (nOwnNumber != 0 && nOwnNumber == nNumber)
        return TRUE;
    return !strOwnKey.IsEmpty() && strOwnKey.CompareNoCase(strKey) == 0;
}

} // namespace

// --- CMOMVX_Colors -----------------------------------------------------------------

CMOMVX_Colors::CMOMVX_Colors()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(58, 59);
    // The first instance keeps the global; one constructed while it lives, for instance through
    // dynamic creation, does not displace it.
    if (g_pMOMVX_Colors == nullptr)
        g_pMOMVX_Colors = this;
}

CMOMVX_Colors::~CMOMVX_Colors()
{
    // The end of a second instance must not clear the pointer to the one still in use.
    if (g_pMOMVX_Colors == this)
        g_pMOMVX_Colors = nullptr;
}

void CMOMVX_Colors::Init(CMOInitInfo* pInfo)
{
    m_dwFlags |= MOFLAG_FROZEN;
    CMorvexObj::Init(pInfo);
}

void CMOMVX_Colors::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}

void CMOMVX_Colors::ReloadColors(BOOL bRefillTree)
{
    // The old objects are deleted here, so a colour pointer taken before a reload must not be used
    // after it.
    RemoveAllChildren(TRUE);
    // Shared by types and colours: a type's first colour without text falls back on the name of
    // its type.
    CString strLastName;
    for (const MVX_COLORSTYPE_ROW& typeRow : ColorsTypeTable) {
        auto* pType = dynamic_cast<CMOMVX_ColorsType*>(
            CreateObjectByTypeId(CMOMVX_ColorsType::TypeId, RowName(typeRow.nNameId, strLastName)));
        // A type that cannot be made is left out together with its colours.
        if (pType == nullptr)
            continue;
        pType->Init(nullptr);
        pType->LoadFromRecord(typeRow);
        for (const MVX_COLOR_ROW& colorRow : ColorTable) {
            // The whole colour table is walked once per type; this test puts ids 1 to 6 under type
            // 1 and 7 to 41 under type 2.
            if (colorRow.nType != pType->m_nType)
                continue;
            auto* pColor = dynamic_cast<CMOMVX_Color*>(
                CreateObjectByTypeId(CMOMVX_Color::TypeId, RowName(colorRow.nNameId, strLastName)));
            if (pColor == nullptr)
                continue;
            pColor->Init(nullptr);
            pColor->LoadFromRecord(colorRow);
            pType->InsertChild(pColor, -1, TRUE);
        }
        // The type has to be in the collection before the values are read below, because
        // FindDescendant searches from the collection.
        InsertChild(pType, -1, TRUE);
    }

    // Without the set, or with an empty table, the new colours keep the 0 they were constructed
    // with.
    if (CMPA_ColorsSet* pSet = g_pMPA_ColorsSet) {
        if (pSet->OpenSql("SELECT * FROM [COLORS]") > 0) {
            for (; !pSet->IsEOF(); pSet->MoveNext()) {
                // No colour has the id -1, so the key alone decides. A row with a foreign key
                // finds no object and is passed over.
                const CMOID_MVX_Color id(-1, pSet->m_ColorID);
                if (auto* pColor = dynamic_cast<CMOMVX_Color*>(FindDescendant(&id)))
                    pColor->m_dwColor = static_cast<DWORD>(pSet->m_Color);
            }
        }
    }

    if (bRefillTree) {
        if (CMainFrameAccess* pFrame = CMainFrameAccess::Get())
            pFrame->RefillMorvexTree();
    }
}

int CMOMVX_Colors::Save()
{
    const int nResult = CMorvexObj::Save();
    CMPA_ColorsSet* pSet = g_pMPA_ColorsSet;
    if (pSet == nullptr || !pSet->FieldExists("ColorID") || !pSet->FieldExists("Color"))
        return nResult;

    std::vector<const CMOMVX_Color*> colors;
    const CMOID ofColors(CMOMVX_Color::TypeId, 0);
    // The walk resumes from the object found last, so the tree must not change while it runs.
    for (CMorvexObj* p = NextDescendant(&ofColors, -1, nullptr); p != nullptr;
         p = NextDescendant(&ofColors, -1, p)) {
        const auto* pColor = dynamic_cast<const CMOMVX_Color*>(p);
        // The key is the row's identity in COLORS; a colour without one has no row to go to.
        if (pColor != nullptr && !pColor->m_strKey.IsEmpty())
            colors.push_back(pColor);
    }

    // The table may hold rows of other keys (written by other versions or
    // by hand): only our own keys are touched. All colours land together
    // or none does.
    if (pSet->IsOpen())
        pSet->Close();
    CDaoDatabase* pDatabase = pSet->m_pDatabase;
    try {
        // If the transaction cannot begin, the save ends here before any colour is written.
        pDatabase->BeginTrans();
    } catch (CException* e) {
        e->ReportError(MB_OK);
        e->Delete();
        return nResult;
    }
    BOOL bWritten = TRUE;
    try {
        for (const CMOMVX_Color* pColor : colors) {
            const COleVariant key(pColor->m_strKey);
            // The value goes out as a signed number and ReloadColors casts it back: 0xFFFFFFFF is
            // stored as -1 and returns unchanged.
            const COleVariant value(static_cast<LONG>(pColor->m_dwColor));
            // The parameters are positional and the two statements order them differently: value
            // then key here, key then value in the INSERT.
            pDatabase->Execute("UPDATE [COLORS] SET [Color] = ?1 WHERE [ColorID] = ?2", {value, key});
            // No affected row means that the key is not in the table yet.
            if (pDatabase->GetRecordsAffected() == 0)
                pDatabase->Execute("INSERT INTO [COLORS] ([ColorID], [Color]) VALUES (?1, ?2)", {key, value});
        }
    } catch (CException* e) {
        e->ReportError(MB_OK);
        e->Delete();
        // The first failed write ends the loop; the Rollback below then undoes the colours written
        // before it.
        bWritten = FALSE;
    }
    // Ending the transaction can throw as well, so it has a handler of its own.
    try {
        if (bWritten)
            pDatabase->CommitTrans();
        else
            pDatabase->Rollback();
    } catch (CException* e) {
        // A commit that fails is undone by the engine; one box is enough
        // when the writes already failed.
        if (bWritten)
            e->ReportError(MB_OK);
        e->Delete();
    }
    return nResult;
}

DWORD CMOMVX_Colors::GetColorById(int nColorId) const
{
    // The search goes by number; ids are unique in the colour table, so one object at most can
    // answer after a reload.
    const CMOID_MVX_Color id(nColorId, "");
    if (const auto* pColor = dynamic_cast<const CMOMVX_Color*>(FindDescendant(&id)))
        return pColor->m_dwColor;
    // 0 is also the value of black, so the result does not tell a missing colour from a black one.
    return 0;
}

// --- CMOMVX_ColorsType -------------------------------------------------------------

CMOMVX_ColorsType::CMOMVX_ColorsType()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(60, 61);
}

void CMOMVX_ColorsType::LoadFromRecord(const MVX_COLORSTYPE_ROW& row)
{
    // The display name is not set here; ReloadColors passes it when it creates the object.
    m_strKey = row.szKey;
    m_nType = row.nType;
    m_nNumber = row.nNumber;
}

BOOL CMOMVX_ColorsType::Matches(const CMOID* pId) const
{
    // An id of this kind that fits neither number nor key still goes to the base class for the
    // final answer.
    if (const auto* pType = CMOID::As<CMOID_MVX_ColorsType>(pId)) {
        if (MatchesNumberOrKey(m_nType, m_strKey, pType->m_nType, pType->m_strName))
            return TRUE;
    }
    return CMorvexObj::Matches(pId);
}

BOOL CMOMVX_ColorsType::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationNumberRow(pGrid, "ColorsType ID", m_nType);
    AddConfigurationTextRow(pGrid, "ColorsType", m_strKey);
    AddConfigurationNumberRow(pGrid, "Number", m_nNumber);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_ColorsType::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    // A source of another class gives its base values only.
    if (const auto* pType = dynamic_cast<const CMOMVX_ColorsType*>(pSource)) {
        m_nType = pType->m_nType;
        m_strKey = pType->m_strKey;
        m_nNumber = pType->m_nNumber;
    }
    return nResult;
}

// --- CMOMVX_Color ------------------------------------------------------------------

CMOMVX_Color::CMOMVX_Color()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(62, 63);
}

void CMOMVX_Color::LoadFromRecord(const MVX_COLOR_ROW& row)
{
    m_nColorId = row.nColorId;
    m_strKey = row.szKey;
}

BOOL CMOMVX_Color::Matches(const CMOID* pId) const
{
    if (const auto* pColor = CMOID::As<CMOID_MVX_Color>(pId)) {
        if (MatchesNumberOrKey(m_nColorId, m_strKey, pColor->m_nId, pColor->m_strName))
            return TRUE;
    }
    return CMorvexObj::Matches(pId);
}

BOOL CMOMVX_Color::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationNumberRow(pGrid, "Color", m_dwColor);
    // Two rows carry the label ColorID: the numeric id first, then the key that COLORS uses.
    AddConfigurationNumberRow(pGrid, "ColorID", m_nColorId);
    AddConfigurationTextRow(pGrid, "ColorID", m_strKey);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_Color::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    if (const auto* pColor = dynamic_cast<const CMOMVX_Color*>(pSource)) {
        // The id and key are copied with the value, so the copy answers to the same searches as
        // its source.
        m_dwColor = pColor->m_dwColor;
        m_nColorId = pColor->m_nColorId;
        m_strKey = pColor->m_strKey;
    }
    return nResult;
}
