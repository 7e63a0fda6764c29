/*
 * Connects dashboard controls with the objects around them by walking up the object tree from a
 * control's item. Binding tries the control helpers of the enclosing owners from the nearest
 * outwards, while events go up to the enclosing dashboard and from there to its controls. The
 * window-type lookup instead starts from the global collection of sets.
 */
#include "config/dashboards/DashboardHelpers.h"

#include "config/dashboards/CMOControlEventSource.h"
#include "config/dashboards/CMODashboardControl.h"
#include "config/dashboards/CMOMVX_ControlThemes.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardsSet.h"
#include "config/dashboards/CMOMVX_DashboardsSets.h"
#include "model/CMOID.h"

namespace {

// The helper of the nearest ancestor of the type id, or null.
CMorvexControlHelper* HelperAbove(const CMorvexObj& item, int nTypeId)
{
    const CMOID id(nTypeId, 0);
    CMorvexObj* pOwner = item.FindAncestor(&id);
    // Without such an ancestor pOwner is null, each cast fails and the result is null.
    if (auto* pDashboard = dynamic_cast<CMOMVX_Dashboard*>(pOwner))
        return &pDashboard->GetControlHelper();
    if (auto* pSet = dynamic_cast<CMOMVX_DashboardsSet*>(pOwner))
        return &pSet->GetControlHelper();
    if (auto* pSets = dynamic_cast<CMOMVX_DashboardsSets*>(pOwner))
        return &pSets->GetControlHelper();
    return nullptr;
}

} // namespace

BOOL BindPresentationControlData(CMorvexObj* pItem, CMODashboardControl* pControl)
{
    if (pItem == nullptr || pControl == nullptr)
        return FALSE;
    pControl->ClearBoundData();
    // The order is the search order: the first helper that binds ends the loop. The cast gives the
    // braced list a single element type.
    for (const int nOwnerTypeId : {CMOMVX_Dashboard::kTypeId, CMOMVX_DashboardsSet::kTypeId,
                                   static_cast<int>(CMOMVX_DashboardsSets::TypeId)}) {
        CMorvexControlHelper* pHelper = HelperAbove(*pItem, nOwnerTypeId);
        if (pHelper != nullptr && pControl->BindData(*pHelper))
            return TRUE;
    }
    return FALSE;
}

int SendControlEvent(const CMOControlEventSource& control, int nEvent, void** ppEventData, int nIndex)
{
    CMOMVX_ControlTheme* pTheme = CMOMVX_ControlThemes::GetTheme(control.GetEventThemeId());
    if (pTheme == nullptr)
        return 0;
    CMODashboardMessage message;
    message.nSenderTheme = control.GetEventThemeId();
    message.pSourceItem = control.GetEventItem();
    void* pEventData = ppEventData != nullptr ? *ppEventData : nullptr;
    pTheme->TranslateEvent(nEvent, &control, pEventData, nIndex, message);
    int nSent = 0;
    const CMOID dashboards(CMOMVX_Dashboard::kTypeId, 0);
    const CMorvexObj* pItem = control.GetEventItem();
    CMorvexObj* pAbove = pItem != nullptr ? pItem->FindAncestor(&dashboards) : nullptr;
    // Without an item or a dashboard above it nothing is sent and the answer is 0, but the event
    // data is still handed to the theme below.
    if (auto* pDashboard = dynamic_cast<CMOMVX_Dashboard*>(pAbove))
        nSent = pDashboard->SendToControls(message, FALSE);
    // Must follow the sending, as the message was built from this block and may still refer to it.
    pTheme->FreeEventData(nEvent, ppEventData);
    return nSent;
}

CMOMVX_DashboardsSet* GetDashboardSetForWindowType(ULONGLONG nWindowType, LPCTSTR)
{
    if (g_pMOMVX_DashboardsSets == nullptr)
        return nullptr;
    // Splits the value into its view numbers: 0x100000010 gives 16 and 1.
    return g_pMOMVX_DashboardsSets->GetDefaultSet(static_cast<int>(nWindowType & 0xFFFFFFFFu),
                                                  static_cast<int>(nWindowType >> 32));
}
