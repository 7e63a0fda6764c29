#include "config/CMOMorvex.h"

#include "config/CMOMVX_Colors.h"
#include "config/CMOMVX_Communications.h"
#include "config/controls/CMOMVX_ControlFamilies.h"
#include "config/controls/CMOMVX_Controls.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMOMVX_DashboardsSets.h"
#include "model/CMOMVX_Errors.h"
#include "config/CMOMVX_SplitsFamilies.h"
#include "config/CMOMVX_Units.h"
#include "config/dashboards/CMOMVX_WndTypes.h"
#include "config/CMOMVX_WorkingModes.h"
#include "config/CMOMVX_ZonesFamilies.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMainFrameAccess.h"

IMPLEMENT_DYNCREATE(CMOMorvex, CMorvexObj)

CMOMorvex* g_pMOMorvex = nullptr;

const int CMOMorvex::ChildTypeIds[CMOMorvex::ChildCount] = {
    1101, 2525, 2510, 2512, 2515, 2518, 2520, 1130, 1140, 1150, 1160, 2591,
    2600, 1120, 1104, 1105, 2505, 2200, 2205, 2210, 2220, 2450, 2500, 2300,
};

CMOMorvex::CMOMorvex()
    : CMorvexObj(TypeId)
{
    g_pMOMorvex = this;
    CWorkingModeReloader::Set(this);
}

CMOMorvex::~CMOMorvex()
{
    if (CWorkingModeReloader::Get() == this)
        CWorkingModeReloader::Set(nullptr);
    if (g_pMOMorvex == this)
        g_pMOMorvex = nullptr;
}

void CMOMorvex::Init(CMOInitInfo* pInfo)
{
    if (!IsInitialised()) {
        for (int i = 0; i < ChildCount; ++i) {
            CMorvexObj* pChild = nullptr;
            if (i == Errors && g_pMOMVX_Errors != nullptr && g_pMOMVX_Errors->GetParent() == nullptr) {
                pChild = g_pMOMVX_Errors;
            } else {
                pChild = CreateObjectByTypeId(ChildTypeIds[i]);
                if (pChild == nullptr)
                    continue;
                pChild->Init(nullptr);
            }
            InsertChild(pChild, GetChildCount(), TRUE);
        }
    }
    CMorvexObj::Init(pInfo);
}

void CMOMorvex::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}

namespace {

void RefillConfigurationTree()
{
    if (CMainFrameAccess* pFrame = CMainFrameAccess::Get())
        pFrame->RefillMorvexTree();
}

} // namespace

void CMOMorvex::ReloadConfiguration()
{
    if (g_pMOMVX_Colors != nullptr)
        g_pMOMVX_Colors->ReloadColors(FALSE);
    if (g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->ReloadCommunications(FALSE);
    // The levels have nothing to reload.
    if (g_pMOMVX_Units != nullptr)
        g_pMOMVX_Units->ReloadUnits(FALSE);
    if (g_pMOMVX_WndTypes != nullptr)
        g_pMOMVX_WndTypes->ReloadWndTypes(FALSE);
    if (g_pMOMVX_WorkingModes != nullptr)
        g_pMOMVX_WorkingModes->ReloadModes(FALSE);
    if (g_pMOMVX_SoftwarePackages != nullptr)
        g_pMOMVX_SoftwarePackages->ReloadPackages(FALSE);
    if (g_pMOMVX_ZonesFamilies != nullptr)
        g_pMOMVX_ZonesFamilies->ReloadFamilies(FALSE);
    ReloadControlStyles();
    RefillConfigurationTree();
}

void CMOMorvex::ReloadControlStyles()
{
    // The families name styles: the control types load first.
    if (g_pMOMVX_Controls != nullptr)
        g_pMOMVX_Controls->ReloadControls(FALSE);
    if (g_pMOMVX_ControlFamilies != nullptr)
        g_pMOMVX_ControlFamilies->ReloadFamilies(FALSE);
    // The items of the dashboards shown or held pointed at the styles just
    // deleted.
    CMOMVX_DashboardItem::RebindAllStyles();
}

void CMOMorvex::ReloadModeDependent()
{
    if (g_pMOMVX_SplitsFamilies != nullptr)
        g_pMOMVX_SplitsFamilies->ReloadFamilies(FALSE);
    if (g_pMOMVX_ZonesFamilies != nullptr)
        g_pMOMVX_ZonesFamilies->ReloadFamilies(FALSE);
    if (g_pMOMVX_DashboardsSets != nullptr)
        g_pMOMVX_DashboardsSets->Reload(FALSE);
    RefillConfigurationTree();
}
