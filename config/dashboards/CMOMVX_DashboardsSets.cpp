/*
 * Builds the tree of dashboard sets for a working mode from the known window types and two
 * database tables, saves it back and finds the default set for a pair of view numbers. Each window
 * type that takes part in the mode is copied below the root, and its sets are added below the
 * copy. Default sets also get their dashboard window type, themes and dashboards. The record sets
 * are shared globals with one current row, so a set and its themes are loaded while the cursor
 * still stands on that set's row.
 */
#include "config/dashboards/CMOMVX_DashboardsSets.h"

#include "db/CMOTable.h"
#include "db/CMPA_DashboardsSetsSet.h"
#include "db/CMPA_DashboardsThemesSet.h"
#include "model/CBMemFile.h"
#include "config/dashboards/CMOMVX_DashboardsSet.h"
#include "config/dashboards/CMOMVX_WndTypes.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMainFrameAccess.h"
#include "model/MorvexGlobals.h"
#include "platform/base/CException.h"

IMPLEMENT_DYNCREATE(CMOMVX_DashboardsSets, CMorvexObj)

CMOMVX_DashboardsSets* g_pMOMVX_DashboardsSets = nullptr;

namespace {

// The window types hold masks of working modes (3 for the personal-file
// types, 4 for the race-file ones): a type takes part in a mode when the
// two share a bit, so personal-file dashboards serve standard and
// scientific mode alike.
bool TakesPartInMode(const CMOMVX_WndType& windowType, int nMode)
{
    // A mask of 3 shares a bit with modes 1 and 2 but not with 4; a mask of 0 takes part in no
    // mode.
    return (windowType.m_nWorkingModes & nMode) != 0;
}

// Creates a node by type number and returns it only if it really is a T. A node of another class
// is deleted here, so the caller has nothing to free when it gets null.
template <class T>
T* CreateNode(int nTypeId, LPCTSTR lpszName)
{
    CMorvexObj* pNode = CreateObjectByTypeId(nTypeId, lpszName);
    if (auto* pTyped = dynamic_cast<T*>(pNode))
        return pTyped;
    delete pNode;
    return nullptr;
}

// Inserts the node as the last child with notification; the node is
// deleted when the parent does not take it.
template <class T>
T* AppendChild(CMorvexObj& parent, T* pNode)
{
    // Until the insertion returns, the node belongs to no parent. It is deleted here on failure
    // and the exception goes on to the caller.
    try {
        parent.InsertChild(pNode, -1, TRUE);
    } catch (...) {
        delete pNode;
        throw;
    }
    return pNode;
}

} // namespace

CMOMVX_DashboardsSets::CMOMVX_DashboardsSets()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(14, 15);
    // The first instance becomes the global one. Further instances leave it in place, and the
    // destructor clears the pointer only for the instance that it names.
    if (g_pMOMVX_DashboardsSets == nullptr)
        g_pMOMVX_DashboardsSets = this;
}

CMOMVX_DashboardsSets::~CMOMVX_DashboardsSets()
{
    if (g_pMOMVX_DashboardsSets == this)
        g_pMOMVX_DashboardsSets = nullptr;
}

// Reads no rows; the tree is filled by LoadForMode. This only resets the modified state.
void CMOMVX_DashboardsSets::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}

int CMOMVX_DashboardsSets::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    if (const auto* pSets = dynamic_cast<const CMOMVX_DashboardsSets*>(pSource))
        m_controlHelper.Assign(pSets->m_controlHelper);
    return nResult;
}

void CMOMVX_DashboardsSets::LoadForMode(int nWorkingMode)
{
    // The old tree goes first, so repeated calls do not add up window types.
    RemoveAllChildren(TRUE);
    CMPA_DashboardsSetsSet* pRows = g_pMPA_DashboardsSetsSet;
    if (g_pMOMVX_WndTypes != nullptr) {
        for (int i = 0; i < g_pMOMVX_WndTypes->GetChildCount(); ++i) {
            const auto* pWndType = dynamic_cast<const CMOMVX_WndType*>(g_pMOMVX_WndTypes->ChildAt(i));
            if (pWndType == nullptr || !TakesPartInMode(*pWndType, nWorkingMode))
                continue;
            CMorvexObj* pCopy = CloneObject(pWndType, FALSE, this, FALSE, FALSE);
            // The copy is already made at this point, so without the table the window type still
            // appears, only without sets.
            if (pCopy == nullptr || pRows == nullptr)
                continue;
            // Runs before the query so that the rows read below already reflect its result. If it
            // fails, the window type stays without sets.
            if (!pRows->EnsureSingleDefault(CurrentSubdeviceTypeKey, pWndType->m_strKey))
                continue;
            const std::vector<COleVariant> params{COleVariant(CurrentSubdeviceTypeKey),
                                                  COleVariant(pWndType->m_strKey)};
            // A result below 1 covers both a failed query and one that finds no row.
            if (pRows->OpenSql("SELECT * FROM [DASHBOARDSSETS] WHERE SUBDEVICETYPE = ?1 AND WNDTYPE = ?2 ORDER BY ID",
                               params) < 1)
                continue;
            for (; !pRows->IsEOF(); pRows->MoveNext()) {
                auto* pSet = CreateNode<CMOMVX_DashboardsSet>(CMOMVX_DashboardsSet::kTypeId, pRows->m_Name);
                if (pSet == nullptr)
                    continue;
                pSet->Init(nullptr);
                pSet->LoadFromRecord(*pRows);
                AppendChild(*pCopy, pSet);
                // Only default sets get themes. The others hold no dashboard window type, which is
                // how an ordinary Save knows to leave their Dashboards column alone. The call has
                // to come before MoveNext, since it reads the binary columns of the current row.
                if (pSet->m_bDefault)
                    LoadSetThemes(pRows, pSet, CurrentWorkingMode);
            }
        }
    }
    SetModified(FALSE, TRUE, FALSE);
}

void CMOMVX_DashboardsSets::LoadSetThemes(CMPA_DashboardsSetsSet* pSetsRow, CMOMVX_DashboardsSet* pSet, int nModeMask)
{
    if (pSet == nullptr)
        return;
    // Allows a second call for the same set: themes from an earlier load are not doubled.
    pSet->RemoveAllChildren(TRUE);
    if (g_pMOMVX_WndTypes == nullptr)
        return;
    // Every theme reads its current dashboard from this one list.
    CByteArray defaultIds;
    CByteArray dashboards;
    // Older databases have no Dashboards column: their sets read none.
    const BOOL bHasDashboards = pSetsRow != nullptr && pSetsRow->FieldExists("Dashboards");
    // Without a row both arrays stay empty, and the themes are still loaded.
    if (pSetsRow != nullptr)
        defaultIds.Copy(pSetsRow->m_DefaultDashboardIDs);
    if (bHasDashboards)
        dashboards.Copy(pSetsRow->m_Dashboards);

    // The loop has to finish before the dashboards are loaded, because these are handed out to the
    // themes found in the tree. Run earlier, every dashboard would be kept aside for want of a
    // theme.
    for (int i = 0; i < g_pMOMVX_WndTypes->GetChildCount(); ++i) {
        const auto* pWndType = dynamic_cast<const CMOMVX_WndType*>(g_pMOMVX_WndTypes->ChildAt(i));
        // The key has to be equal with case. A type with views 0 and 0 is left out, and so gets no
        // dashboard window type.
        if (pWndType == nullptr || !TakesPartInMode(*pWndType, nModeMask) ||
            pWndType->m_strKey != pSet->m_strWndType || (pWndType->m_nView1 == 0 && pWndType->m_nView2 == 0))
            continue;
        auto* pDashboardWndType = CreateNode<CMOMVX_DashboardWndType>(CMOMVX_DashboardWndType::kTypeId,
                                                                      WindowTypeCaption(pWndType->m_strKey));
        if (pDashboardWndType == nullptr)
            continue;
        pDashboardWndType->Init(nullptr);
        AppendChild(*pSet, pDashboardWndType);
        pDashboardWndType->LoadFromWndType(*pWndType);

        CMPA_DashboardsThemesSet* pThemes = g_pMPA_DashboardsThemesSet;
        // The dashboard window type is already attached here. A set whose type has no theme rows
        // therefore still counts as holding its themes.
        if (pThemes == nullptr ||
            pThemes->OpenSql("SELECT * FROM [DASHBOARDSTHEMES] WHERE WNDTYPE = ?1 ORDER BY SORT",
                             {COleVariant(pWndType->m_strKey)}) < 1)
            continue;
        for (; !pThemes->IsEOF(); pThemes->MoveNext()) {
            auto* pTheme = CreateNode<CMOMVX_DashboardTheme>(CMOMVX_DashboardTheme::kTypeId,
                                                             ThemeCaptionFromKey(pThemes->m_DashboardTheme));
            if (pTheme == nullptr)
                continue;
            pTheme->Init(nullptr);
            AppendChild(*pDashboardWndType, pTheme);
            pTheme->LoadFromRecord(*pThemes);
            try {
                // Comes after LoadFromRecord because the theme finds its pair in the list by its
                // own key. Only archive exceptions are absorbed; others leave this method.
                SerializeObjectBytes(pTheme, defaultIds, 1, 0);
            } catch (CArchiveException* e) {
                // A damaged id list leaves the theme without its current
                // dashboard rather than stopping the configuration's load.
                e->Delete();
            }
        }
    }
    // A damaged column leaves the themes without dashboards; the set
    // remembers it so that saving keeps the stored bytes.
    if (bHasDashboards)
        pSet->LoadDashboards(dashboards);
}

void CMOMVX_DashboardsSets::Reload(BOOL bRefillTree)
{
    LoadForMode(CurrentWorkingMode);
    if (bRefillTree) {
        if (CMainFrameAccess* pFrame = CMainFrameAccess::Get())
            pFrame->RefillMorvexTree();
    }
}

// A set that fails does not stop the loop: the rest are still saved, and the result is FALSE if at
// least one answered 0.
BOOL CMOMVX_DashboardsSets::SaveAll(BOOL bForce)
{
    BOOL bAll = TRUE;
    for (int i = 0; i < GetChildCount(); ++i) {
        const CMorvexObj* pWndType = ChildAt(i);
        for (int j = 0; j < pWndType->GetChildCount(); ++j) {
            auto* pSet = dynamic_cast<CMOMVX_DashboardsSet*>(pWndType->ChildAt(j));
            if (pSet == nullptr)
                continue;
            // Those rows belong to the dialogs and room-pattern collections.
            if (pSet->m_strWndType.CompareNoCase("WNDTYPE_NFW_DIALOG") == 0 ||
                pSet->m_strWndType.CompareNoCase("WNDTYPE_NFW_ROOMPATTERN") == 0)
                continue;
            if (pSet->Save(bForce) == 0)
                bAll = FALSE;
        }
    }
    return bAll;
}

CMOMVX_DashboardsSet* CMOMVX_DashboardsSets::GetDefaultSet(int nView1, int nView2) const
{
    // 0 and 0 stands for no view, and window types without views carry the same pair, so a search
    // would return an unrelated set.
    if (nView1 == 0 && nView2 == 0)
        return nullptr;
    for (int i = 0; i < GetChildCount(); ++i) {
        const auto* pWndType = dynamic_cast<const CMOMVX_WndType*>(ChildAt(i));
        if (pWndType == nullptr || !TakesPartInMode(*pWndType, CurrentWorkingMode) ||
            pWndType->m_nView1 != nView1 || pWndType->m_nView2 != nView2)
            continue;
        for (int j = 0; j < pWndType->GetChildCount(); ++j) {
            auto* pSet = dynamic_cast<CMOMVX_DashboardsSet*>(pWndType->ChildAt(j));
            if (pSet != nullptr && pSet->m_bDefault)
                return pSet;
        }
        // The first window type with these views decides. If it has no default set the search
        // ends, even if a later type has the same numbers.
        return nullptr;
    }
    return nullptr;
}
