/*
 * Builds the tree of control types and their styles from the control type list and the
 * CONTROLSTYLES table, and writes it back. ReloadControls creates one control per list entry, and
 * each control queries its own rows and inserts a style object per row. Saving runs the other way:
 * the collection opens a transaction and empties the table, then the controls add their rows
 * again. Lookups go from type id to control to style, while built-in styles live in a separate
 * cache outside the tree.
 */
#include "config/controls/CMOMVX_Controls.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/properties/ConfigurationGridRows.h"
#include "db/CMOTable.h"
#include "db/generated/ParametersSets.h"
#include "model/CBMemFile.h"
#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMainFrameAccess.h"
#include "platform/base/CException.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"

IMPLEMENT_DYNCREATE(CMOMVX_Control, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_Controls, CMorvexObj)

CMOMVX_Controls* g_pMOMVX_Controls = nullptr;

namespace {

// Creates a style by type id and gives the caller ownership. An id that yields some other class is
// deleted and answered with null; deleting a null node does nothing.
CMOMVX_ControlStyle* NewStyle(int nStyleTypeId, LPCTSTR lpszName)
{
    CMorvexObj* pNode = CreateObjectByTypeId(nStyleTypeId, lpszName);
    if (auto* pStyle = dynamic_cast<CMOMVX_ControlStyle*>(pNode))
        return pStyle;
    delete pNode;
    return nullptr;
}

} // namespace

// --- CMOMVX_Control ----------------------------------------------------------

CMOMVX_Control::CMOMVX_Control()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(84, 85);
}

void CMOMVX_Control::SetDescription(LPCTSTR lpszKey, int nControlTypeId, int nFunctionality, int nStyleTypeId)
{
    m_strKey = lpszKey;
    m_nControlTypeId = nControlTypeId;
    m_nFunctionality = nFunctionality;
    m_nStyleTypeId = nStyleTypeId;
}

void CMOMVX_Control::LoadFromRecord(const ControlTypeDescription& description)
{
    SetDescription(description.Key, description.TypeId, description.Functionality, description.StyleTypeId);
    CString strCaption;
    // The control type id doubles as the string resource id of the caption. Without such a string
    // the name stays as it was.
    if (strCaption.LoadString(static_cast<UINT>(m_nControlTypeId)))
        m_strName = strCaption;

    CMPA_ControlStylesSet* pSet = g_pMPA_ControlStylesSet;
    if (pSet == nullptr)
        return;
    try {
        // The key is bound, never spliced into the text.
        if (pSet->OpenSql("SELECT * FROM [CONTROLSTYLES] WHERE CONTROLTYPE = ?1 ORDER BY SORT",
                          {COleVariant(m_strKey)}) <= 0)
            return;
        for (; !pSet->IsEOF(); pSet->MoveNext()) {
            // The name has to be given at creation, because the style's LoadFromRecord reads the
            // other columns but not Name.
            CMOMVX_ControlStyle* pStyle = NewStyle(m_nStyleTypeId, pSet->m_Name);
            if (pStyle == nullptr)
                continue;
            pStyle->Init(nullptr);
            pStyle->LoadFromRecord(*pSet);
            InsertChild(pStyle, -1, TRUE);
        }
    } catch (CDaoException* e) {
        e->ReportError(MB_OK);
        e->Delete();
    }
}

int CMOMVX_Control::Save()
{
    const int nResult = CMorvexObj::Save();
    CMPA_ControlStylesSet* pSet = g_pMPA_ControlStylesSet;
    if (pSet == nullptr)
        return nResult;
    // The first type id and a range select styles of every class at once, whatever kind this
    // control has.
    const CMOID styles(CMOMVX_ControlStyle::kFirstTypeId, CMOMVX_ControlStyle::kTypeRange);
    int nSort = 1;
    for (const CMorvexObj* pNode = NextDescendant(&styles, 1, nullptr); pNode != nullptr;
         pNode = NextDescendant(&styles, 1, pNode)) {
        // The walk hands out const nodes, but serializing needs a mutable object. The cast also
        // filters out nodes that are no styles.
        auto* pStyle = const_cast<CMOMVX_ControlStyle*>(dynamic_cast<const CMOMVX_ControlStyle*>(pNode));
        if (pStyle == nullptr)
            continue;
        CByteArray bytes;
        // Serialized before AddNew, so an error while storing the values leaves no half-filled row
        // open in the record set.
        SerializeObjectBytes(pStyle, bytes, 0, CMOMVX_ControlStyle::kContentColumn);
        CString strId, strSort, strLocked;
        strId.Format("%d", pStyle->GetStyleID());
        strSort.Format("%d", nSort);
        strLocked.Format("%d", pStyle->GetLocked());
        pSet->AddNew();
        try {
            pSet->SetFieldIfExists("ID", strId, FALSE);
            pSet->SetFieldIfExists("ControlType", pStyle->GetControlType(), FALSE);
            pSet->SetFieldIfExists("Name", pStyle->GetName(), FALSE);
            pSet->SetFieldIfExists("Sort", strSort, FALSE);
            pSet->SetFieldIfExists("Locked", strLocked, FALSE);
            pSet->m_Style.Copy(bytes);
            pSet->Update();
        } catch (CException*) {
            // An error can come before or after Update has ended the edit, so a pending row is
            // dropped only if there is one. The rethrow lets the collection roll back the whole
            // table.
            if (pSet->GetEditMode() != dbEditNone)
                pSet->CancelUpdate();
            throw;
        }
        // Counted per written row in tree order: three styles get Sort 1, 2 and 3 whatever numbers
        // they were loaded with.
        ++nSort;
    }
    return nResult;
}

BOOL CMOMVX_Control::Matches(const CMOID* pId) const
{
    if (const auto* pKey = CMOID::As<CMOID_MVX_Control>(pId)) {
        // -1 is the value of a control without a description and matches no key.
        if (m_nControlTypeId != -1 && m_nControlTypeId == pKey->m_nNumber)
            return TRUE;
        if (!m_strKey.IsEmpty() && m_strKey.CompareNoCase(pKey->m_strName) == 0)
            return TRUE;
    }
    return CMorvexObj::Matches(pId);
}

BOOL CMOMVX_Control::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "ControlType", m_strKey);
    AddConfigurationNumberRow(pGrid, "ControlType", m_nControlTypeId);
    AddConfigurationNumberRow(pGrid, "Functionality", m_nFunctionality);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_Control::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    // A source of another class contributes just the base values copied above.
    if (const auto* pControl = dynamic_cast<const CMOMVX_Control*>(pSource)) {
        m_strKey = pControl->m_strKey;
        m_nControlTypeId = pControl->m_nControlTypeId;
        m_nFunctionality = pControl->m_nFunctionality;
        m_nStyleTypeId = pControl->m_nStyleTypeId;
    }
    return nResult;
}

CMOMVX_ControlStyle* CMOMVX_Control::FindStyle(int nStyleID, BOOL bFallback) const
{
    // The empty name makes the style's own comparison go by number alone.
    const CMOID_MVX_ControlStyle id(nStyleID, "");
    if (auto* pStyle = dynamic_cast<CMOMVX_ControlStyle*>(FindDescendant(&id)))
        return pStyle;
    return bFallback ? FindAnyStyle() : nullptr;
}

CMOMVX_ControlStyle* CMOMVX_Control::FindAnyStyle() const
{
    // Any style class will do, so the search uses the type range instead of an id.
    const CMOID styles(CMOMVX_ControlStyle::kFirstTypeId, CMOMVX_ControlStyle::kTypeRange);
    return dynamic_cast<CMOMVX_ControlStyle*>(FindDescendant(&styles));
}

// --- CMOMVX_Controls ---------------------------------------------------------

CMOMVX_Controls::CMOMVX_Controls()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(82, 83);
    g_pMOMVX_Controls = this;
}

CMOMVX_Controls::~CMOMVX_Controls()
{
    // Built-in styles are not children of the collection, so nothing else deletes them.
    for (auto& [nId, pStyle] : m_builtInStyles)
        delete pStyle;
    if (g_pMOMVX_Controls == this)
        g_pMOMVX_Controls = nullptr;
}

void CMOMVX_Controls::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}

void CMOMVX_Controls::ReloadControls(BOOL bRefillTree)
{
    // The old controls go first, otherwise a second reload would list each type twice. Built-in
    // styles are kept in their own map and survive a reload.
    RemoveAllChildren(TRUE);
    for (const ControlTypeDescription& description : GetControlTypeList()) {
        CMorvexObj* pNode = CreateObjectByTypeId(CMOMVX_Control::TypeId);
        auto* pControl = dynamic_cast<CMOMVX_Control*>(pNode);
        if (pControl == nullptr) {
            delete pNode;
            continue;
        }
        pControl->Init(nullptr);
        // The control is filled with its styles before it joins the tree.
        pControl->LoadFromRecord(description);
        InsertChild(pControl, -1, TRUE);
    }
    // From here on Save may rewrite the table. The modified marks are cleared after the
    // insertions, as a freshly loaded tree has nothing to save.
    m_bLoaded = TRUE;
    SetModified(FALSE, TRUE, FALSE);
    if (bRefillTree) {
        if (CMainFrameAccess* pFrame = CMainFrameAccess::Get())
            pFrame->RefillMorvexTree();
    }
}

int CMOMVX_Controls::Save()
{
    // A collection that was never read must not empty the table.
    if ((m_wStyle & MOSTYLE_NOSAVE) != 0 || !m_bLoaded)
        return 0;
    CMPA_ControlStylesSet* pSet = g_pMPA_ControlStylesSet;
    if (pSet == nullptr || pSet->m_pDatabase == nullptr)
        return 0;
    CDaoDatabase* pDatabase = pSet->m_pDatabase;
    pDatabase->BeginTrans();
    try {
        // Rows are not updated in place: the table is emptied and written anew, so deleted styles
        // vanish without extra bookkeeping. Both steps must stay inside the transaction, or an
        // error in between would lose the stored styles.
        pDatabase->Execute("DELETE FROM [CONTROLSTYLES]");
        CMorvexObj::Save();
        pDatabase->CommitTrans();
    } catch (CException* e) {
        try {
            pDatabase->Rollback();
        } catch (CException* eRollback) {
            // A failing rollback is dropped quietly so that the first error, the cause, is the one
            // shown.
            eRollback->Delete();
        }
        e->ReportError(MB_OK);
        e->Delete();
        return 0;
    }
    return 1;
}

const CRuntimeClass* CMOMVX_Controls::GetSettingsClass(int nControlTypeId) const
{
    const auto it = m_settingsClasses.find(nControlTypeId);
    return it != m_settingsClasses.end() ? it->second : nullptr;
}

void CMOMVX_Controls::RegisterSettingsClass(int nControlTypeId, const CRuntimeClass* pClass)
{
    // Registering the same type again replaces the earlier class.
    m_settingsClasses[nControlTypeId] = pClass;
}

const CRuntimeClass* CMOMVX_Controls::GetControlClass(int nControlTypeId) const
{
    const auto it = m_controlClasses.find(nControlTypeId);
    return it != m_controlClasses.end() ? it->second : nullptr;
}

void CMOMVX_Controls::RegisterControlClass(int nControlTypeId, const CRuntimeClass* pClass)
{
    m_controlClasses[nControlTypeId] = pClass;
}

CMOMVX_Control* CMOMVX_Controls::FindControlType(int nControlTypeId) const
{
    // This key takes the name first and the number second, the reverse of CMOID_MVX_ControlStyle
    // in FindStyle.
    const CMOID_MVX_Control id("", nControlTypeId);
    return dynamic_cast<CMOMVX_Control*>(FindDescendant(&id));
}

CMOMVX_ControlStyle* CMOMVX_Controls::FindStyleOfType(int nControlTypeId, int nStyleID, BOOL bFallback) const
{
    const CMOMVX_Control* pControl = FindControlType(nControlTypeId);
    return pControl != nullptr ? pControl->FindStyle(nStyleID, bFallback) : nullptr;
}

CMOMVX_ControlStyle* CMOMVX_Controls::GetBuiltInStyle(int nControlTypeId)
{
    // Made on first request and then handed out again, so callers asking for one type share the
    // same object and must not delete it.
    const auto it = m_builtInStyles.find(nControlTypeId);
    if (it != m_builtInStyles.end())
        return it->second;
    const ControlTypeDescription* pType = FindControlTypeById(nControlTypeId);
    if (pType == nullptr)
        return nullptr;
    CMOMVX_ControlStyle* pStyle = NewStyle(pType->StyleTypeId, "Default");
    if (pStyle == nullptr)
        return nullptr;
    pStyle->Init(nullptr);
    // Sets the type name and its id but no style id, which stays -1. As the style is not inserted
    // as a child, Save writes no row for it.
    pStyle->SetControlType(pType->Key);
    m_builtInStyles.emplace(nControlTypeId, pStyle);
    return pStyle;
}
