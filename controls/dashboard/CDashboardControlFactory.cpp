#include "controls/dashboard/CDashboardControlFactory.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/controls/CMOMVX_Controls.h"
#include "config/dashboards/CMCSettings.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMOMVX_Layout.h"
#include "controls/base/CMorvexControl.h"
#include "controls/base/CMorvexPresentationControl.h"
#include "controls/panel/CMorvexPanel.h"
#include "controls/splitter/CMorvexSplitter.h"

#include <memory>
#include <vector>

namespace {

constexpr int kSplitterTypeId = 13133;

const CMOMVX_DashboardItem* ParentItem(const CMOMVX_DashboardItem& item)
{
    return dynamic_cast<const CMOMVX_DashboardItem*>(item.GetParent());
}

void CreateSplitter(CMOMVX_DashboardItem& item, CWnd* pParent)
{
    std::unique_ptr<CMorvexControl> control = CDashboardControlFactory::MakeControl(kSplitterTypeId);
    auto* pSplitter = dynamic_cast<CMorvexSplitter*>(control.get());
    if (pSplitter == nullptr || !pSplitter->CreateControlWindow(pParent, nullptr))
        return;
    // No item: the splitter is not the item's control, and draws no
    // item overlays of its own.
    pSplitter->AttachConfiguration(nullptr, nullptr, nullptr, "", "", FALSE);
    control.release();
    item.SetSplitter(pSplitter);
    pSplitter->ShowSplitter(item.GetVisible() && item.GetResizable() ? SW_SHOW : SW_HIDE);
}

} // namespace

std::unique_ptr<CMorvexControl> CDashboardControlFactory::MakeControl(int nTypeId)
{
    if (g_pMOMVX_Controls == nullptr)
        return nullptr;
    const CRuntimeClass* pClass = g_pMOMVX_Controls->GetControlClass(nTypeId);
    if (pClass == nullptr)
        return nullptr;
    CObject* pObject = pClass->CreateObject();
    auto* pControl = dynamic_cast<CMorvexControl*>(pObject);
    if (pControl == nullptr) {
        delete pObject;
        return nullptr;
    }
    std::unique_ptr<CMorvexControl> control(pControl);
    control->SetControlType(nTypeId);
    return control;
}

CMOMVX_Layout* CDashboardControlFactory::CreateLayout(int nLayoutKind)
{
    switch (nLayoutKind) {
    case kLayoutProportional:
        return new CMOMVX_LayoutXYProportional;
    case kLayoutBorder:
        return new CMOMVX_LayoutBorder;
    default:
        return new CMOMVX_LayoutXY;
    }
}

BOOL CDashboardControlFactory::NeedsSplitter(const CMOMVX_DashboardItem& item)
{
    const int nAlignment = item.GetAlignment();
    if (nAlignment < 1 || nAlignment > 4)
        return FALSE;
    const CMOMVX_DashboardItem* pParent = ParentItem(item);
    return pParent != nullptr && pParent->GetLayoutKind() == kLayoutBorder;
}

CMorvexControl* CDashboardControlFactory::CreateItemControl(CMOMVX_DashboardItem& item, CWnd* pParent, BOOL bSample)
{
    if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr)
        return nullptr;
    std::unique_ptr<CMorvexControl> control = CDashboardControlFactory::MakeControl(item.GetControlTypeCode());
    if (!control || !control->CreateControlWindow(pParent, nullptr))
        return nullptr;

    auto* pStyle = dynamic_cast<CMOMVX_ControlStyle*>(item.GetStyleObject());
    auto* pSettings = dynamic_cast<CMCSettings*>(item.GetSettings());
    control->AttachConfiguration(pStyle, pSettings, &item, item.GetResourceID(), item.GetCaptionID(), bSample);
    if (auto* pPanel = dynamic_cast<CMorvexPanel*>(control.get()))
        pPanel->SetLayout(CreateLayout(item.GetLayoutKind()));

    CMorvexControl* pControl = control.release();
    item.SetControl(pControl);
    pControl->EnableControl(item.GetEnabled());
    pControl->ShowControl(item.GetVisible() ? SW_SHOW : SW_HIDE);
    if (NeedsSplitter(item) && item.GetSplitter() == nullptr)
        CreateSplitter(item, pParent);

    if (auto* pPresentation = dynamic_cast<CMorvexPresentationControl*>(pControl)) {
        pPresentation->BindToDashboardItem();
        pPresentation->UpdateData(TRUE);
    }
    return pControl;
}

int CDashboardControlFactory::CreateControls(CMOMVX_Dashboard& dashboard, CWnd* pParent, BOOL bSample)
{
    if (dashboard.GetChildCount() == 0)
        return 0;
    std::vector<CMOMVX_DashboardItem*> items;
    dashboard.CollectItems(items);
    int nMade = 0;
    for (CMOMVX_DashboardItem* pItem : items) {
        if (pItem->GetControl() != nullptr)
            continue;
        if (CreateItemControl(*pItem, pParent, bSample) != nullptr)
            ++nMade;
    }
    dashboard.Attach(pParent, 0, 0);
    dashboard.RenumberItems();
    return nMade;
}
