#include "controls/base/CMorvexPresentationControl.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "config/dashboards/CMCSettings.h"
#include "config/dashboards/CMOMVX_ControlThemes.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMOMVX_DashboardsSets.h"
#include "config/dashboards/CMorvexControlHelper.h"
#include "config/dashboards/DashboardHelpers.h"
#include "controls/base/ControlMessages.h"
#include "controls/themes/CMCTheme.h"
#include "db/CMOTable.h"
#include "db/CMPA_SMsToDeviceSet.h"
#include "model/CMOID.h"
#include "model/MorvexGlobals.h"
#include "session/CMOModule.h"

IMPLEMENT_DYNAMIC(CMorvexPresentationControl, CMorvexControl)

BEGIN_MESSAGE_MAP(CMorvexPresentationControl, CMorvexControl)
    ON_MESSAGE(WM_CTRL_BIND_MODULE, &CMorvexPresentationControl::OnBindModule)
END_MESSAGE_MAP()

namespace {

// Type ids of the analysis modules of a personal file.
constexpr int kFirstAnalysisModuleType = 3400;
constexpr int kLastAnalysisModuleType = 3439;
// A configured theme's modules kind: its controls show analysis modules.
constexpr int kModulesAnalysis = 1;

}  // namespace

CMorvexPresentationControl::CMorvexPresentationControl(LPCTSTR lpszCaption)
    : CMorvexControl(lpszCaption)
{
}

CMorvexPresentationControl::~CMorvexPresentationControl() = default;

void CMorvexPresentationControl::ResetContent()
{
    ClearBoundData();
    m_pDataSource = nullptr;
    m_strPresentation.Empty();
}

void CMorvexPresentationControl::FillSampleContent()
{
    UpdatePresentation(0, TRUE);
}

BOOL CMorvexPresentationControl::OnObjectNotify(const CMODashboardMessage& message)
{
    const BOOL bResult = CMorvexControl::OnObjectNotify(message);
    // A changed data set refreshes even when the theme turned the sender down.
    if (message.nCode == CTRL_NOTIFY_MODULES)
        UpdateData(1);
    const BOOL bOwn = m_pItem != nullptr && (message.pSourceItem == m_pItem || message.pObject == m_pItem);
    if (bResult && !bOwn && m_pProvider != nullptr) {
        m_pProvider->OnObjectNotify(message);
        m_bNotified = TRUE;
    }
    return bResult;
}

BOOL CMorvexPresentationControl::UpdateData(int nArg)
{
    UpdatePresentation(nArg, FALSE);
    if (m_pProvider != nullptr)
        m_pProvider->UpdateData(nArg);
    return TRUE;
}

void CMorvexPresentationControl::OnDataChanged(CObject* pData)
{
    SetData(pData);
}

void CMorvexPresentationControl::UpdatePresentation(int, BOOL)
{
}

void CMorvexPresentationControl::BindToDashboardItem()
{
    BindPresentationControlData(m_pItem, this);
    // The kinds read their range and zones from the zone list, so it comes
    // with the modules, before the control is placed or fed: the first
    // module's own.
    if (CMOModule* pModule = GetFirstBoundModule(); pModule != nullptr && pModule->GetZones() != nullptr)
        SetDataSource(pModule->GetZones());
}

void CMorvexPresentationControl::ClearPresentation()
{
}

void CMorvexPresentationControl::SetData(CObject*)
{
}

CMorvexObj* CMorvexPresentationControl::FindModuleFor(const CString& moduleKey) const
{
    if (m_boundObjects.empty() || m_boundObjects.front() == nullptr)
        return nullptr;
    const CMorvexObj* pParent = m_boundObjects.front()->GetParent();
    if (pParent == nullptr)
        return nullptr;
    for (int i = 0; i < pParent->GetChildCount(); ++i) {
        CMorvexObj* pChild = pParent->ChildAt(i);
        if (pChild == nullptr || pChild->GetTypeId() < kFirstAnalysisModuleType ||
            pChild->GetTypeId() > kLastAnalysisModuleType)
            continue;
        const auto* pModule = dynamic_cast<const CMOModule*>(pChild);
        // Keys compare exactly, case included.
        if (pModule != nullptr && pModule->m_strModuleType == moduleKey)
            return pChild;
    }
    return nullptr;
}

CMorvexObj* CMorvexPresentationControl::FindModuleFor(const CMODashboardMessage& message) const
{
    if (m_boundObjects.empty())
        return nullptr;
    const int nOwnKind = CMOMVX_ControlThemes::GetModulesType(m_pSettings != nullptr ? m_pSettings->m_nThemeId : 0);
    const int nSenderKind = CMOMVX_ControlThemes::GetModulesType(message.nSenderTheme);
    if (nOwnKind == nSenderKind)
        return FindModuleFor(message.strText1);
    const CString statisticsType = !message.strText3.IsEmpty() ? message.strText3 : message.strText1;
    if (nOwnKind != kModulesAnalysis)
        return FindModuleFor(statisticsType);
    if (g_pMPA_SMsToDeviceSet == nullptr)
        return nullptr;
    const CString key = g_pMPA_SMsToDeviceSet->GetAMTypeStr(CurrentSubdeviceTypeKey, statisticsType);
    return key.IsEmpty() ? nullptr : FindModuleFor(key);
}

void CMorvexPresentationControl::ClearBoundData()
{
    m_boundObjects.clear();
    m_boundModules.clear();
    m_boundSecondary.clear();
    m_boundExtra.clear();
}

BOOL CMorvexPresentationControl::BindData(CMorvexControlHelper& helper)
{
    if (m_pItem == nullptr)
        return FALSE;
    helper.BindControl(*m_pItem, *this);
    return !m_boundObjects.empty();
}

std::vector<CMorvexObj*>* CMorvexPresentationControl::GetDataList(int nList)
{
    switch (nList) {
    case DataAll:
        return &m_boundObjects;
    case DataAnalysis:
        return &m_boundModules;
    case DataStatistics:
        return &m_boundSecondary;
    case DataExtra:
        return &m_boundExtra;
    default:
        return nullptr;
    }
}

namespace {

// The data name of a picked object: an analysis module's key, else its name.
CString DataNameOf(const CMorvexObj& object)
{
    if (const auto* pModule = dynamic_cast<const CMOModule*>(&object))
        return pModule->m_strModuleType;
    return object.GetName();
}

// The item follows the picked object; FALSE when it already shows it.
BOOL TakeDataNameFrom(CMOMVX_DashboardItem& item, const CString& name)
{
    if (item.HasDataName(name))
        return FALSE;
    item.SetDataNames({name});
    return TRUE;
}

}  // namespace

BOOL CMorvexPresentationControl::FollowDataObject(const CMorvexObj& data)
{
    if (m_pItem == nullptr || !TakeDataNameFrom(*m_pItem, DataNameOf(data)))
        return FALSE;
    // The bound lists still hold the old objects: a refresh alone would show
    // them again.
    BindToDashboardItem();
    UpdateData(1);
    return TRUE;
}

BOOL CMorvexPresentationControl::FollowNotifiedModule(const CMODashboardMessage& message)
{
    if (message.nCode != kModuleChosenCode)
        return FALSE;
    const CMorvexObj* pModule = FindModuleFor(message);
    return pModule != nullptr && FollowDataObject(*pModule);
}

LRESULT CMorvexPresentationControl::OnBindModule(WPARAM wParam, LPARAM)
{
    const auto* pPicked = reinterpret_cast<const CMorvexObj*>(wParam);
    if (m_pItem == nullptr || pPicked == nullptr)
        return 0;
    const CString name = DataNameOf(*pPicked);
    FollowDataObject(*pPicked);
    // The configured item of the same id keeps the change.
    if (g_pMOMVX_DashboardsSets != nullptr) {
        const CMOID_MVX_DashboardItem id(m_pItem->GetRecordId(), "");
        auto* pConfigured = dynamic_cast<CMOMVX_DashboardItem*>(g_pMOMVX_DashboardsSets->FindDescendant(&id));
        if (pConfigured != nullptr && pConfigured != m_pItem)
            TakeDataNameFrom(*pConfigured, name);
    }
    return 0;
}

CMOModule* CMorvexPresentationControl::GetFirstBoundModule() const
{
    return m_boundObjects.empty() ? nullptr : dynamic_cast<CMOModule*>(m_boundObjects.front());
}
