#include "session/CMOAnalyseModule.h"

#include "model/CMOID.h"
#include "config/CMOMVX_ZonesFamilies.h"
#include "session/CMOPerson.h"
#include "session/CMOSM.h"
#include "session/CAnalyseBindLookups.h"

#include <cmath>

namespace {

constexpr int kPersonFirstTypeId = 3450, kPersonLastTypeId = 3489;
constexpr int kSessionsFirstTypeId = 3600, kSessionsLastTypeId = 3649;
constexpr int kSessionFirstTypeId = 3650, kSessionLastTypeId = 3699;

} // namespace

// --- CMOAnalyseModule ---------------------------------------------------------

IMPLEMENT_DYNAMIC(CMOAnalyseModule, CMOModule)

CMOAnalyseModule::CMOAnalyseModule(int nTypeId, LPCTSTR lpszName, WORD wStyle) : CMOModule(nTypeId, lpszName, wStyle)
{
}

CMOAnalyseModule::~CMOAnalyseModule()
{
    delete m_pParameter;
}

BOOL CMOAnalyseModule::Matches(const CMOID* pId) const
{
    const auto* pKey = CMOID::As<CMOID_MAI_AnalyseModule>(pId);
    if (pKey == nullptr)
        return CMOModule::Matches(pId);
    BOOL bModule = FALSE;
    if (pKey->m_nNumber != -1)
        bModule = pKey->m_nNumber == m_nID;
    else if (!pKey->m_strName.IsEmpty())
        bModule = pKey->m_strName.CompareNoCase(m_strModuleType) == 0;
    return bModule && (pKey->m_nGroup == -1 || pKey->m_nGroup == m_nGroup) &&
           (pKey->m_nSubGroup == -1 || pKey->m_nSubGroup == m_nSubGroup);
}

BOOL CMOAnalyseModule::HasAverage() const
{
    const CAnalyseParameterAccess* pParameter = GetParameterAccess();
    return pParameter != nullptr ? pParameter->HasAverageStatistic() : 0;
}

BOOL CMOAnalyseModule::HasTotal() const
{
    const CAnalyseParameterAccess* pParameter = GetParameterAccess();
    return pParameter != nullptr ? pParameter->HasTotalStatistic() : 0;
}

BOOL CMOAnalyseModule::HasMaximum() const
{
    const CAnalyseParameterAccess* pParameter = GetParameterAccess();
    return pParameter != nullptr ? pParameter->HasMaximumStatistic() : 0;
}

BOOL CMOAnalyseModule::HasMinimum() const
{
    const CAnalyseParameterAccess* pParameter = GetParameterAccess();
    return pParameter != nullptr ? pParameter->HasMinimumStatistic() : 0;
}

void CMOAnalyseModule::AppendStrokeValue()
{
    CAnalyseParameterAccess* pParameter = GetParameterAccess();
    if (pParameter == nullptr)
        return;
    const BOOL bCounts = pParameter->CheckCurrentValue();
    const double dValue = pParameter->GetCurrentValue();
    m_values.Add(dValue);
    m_dLastValue = dValue;
    if (bCounts) {
        m_dAverage = pParameter->GetAverageValue();
        m_dTotal = pParameter->GetTotalValue();
        if (m_values.GetSize() == 1) {
            m_dMaximum = dValue;
            m_dMinimum = dValue;
        } else {
            if (dValue >= m_dMaximum)
                m_dMaximum = dValue;
            if (dValue <= m_dMinimum)
                m_dMinimum = dValue;
        }
        if (m_pZones != nullptr)
            m_pZones->CountValue(dValue);
    }
    if (m_pStatisticItem != nullptr) {
        m_pStatisticItem->m_dValue = dValue;
        // The item's module keeps one value per item, the last for this session.
        if (auto* pModule = dynamic_cast<CMOModule*>(m_pStatisticItem->GetParent())) {
            CMODoubleArray& values = pModule->GetValues();
            if (!values.IsEmpty())
                values[values.GetUpperBound()] = dValue;
        }
    }
    SetModified(TRUE, FALSE, TRUE);
}

BOOL CMOAnalyseModule::IsReady(INT_PTR /*nArg1*/, INT_PTR /*nArg2*/)
{
    return TRUE;
}

void CMOAnalyseModule::Reset()
{
    m_boundObjects.RemoveAll();
    m_values.RemoveAll();
    m_values.FreeExtra();
    m_dLastValue = 0.0;
    m_dAverage = 0.0;
    m_dMaximum = 0.0;
    // Above any real value, so the first counted value becomes the minimum.
    m_dMinimum = std::ldexp(1.0, 64);
    if (m_pZones != nullptr)
        m_pZones->ResetCounters();
    if (CAnalyseParameterAccess* pParameter = GetParameterAccess())
        pParameter->ResetParameter();
}

void CMOAnalyseModule::BindInputs(INT_PTR nArg)
{
    if (CAnalyseParameterAccess* pParameter = GetParameterAccess())
        pParameter->BindParameterInputs(nArg);
}

void CMOAnalyseModule::LoadDeviceConstant()
{
    if (CAnalyseParameterAccess* pParameter = GetParameterAccess())
        pParameter->LoadParameterDeviceConstant();
}

void CMOAnalyseModule::BindStatisticItem()
{
    Reset();
    if (m_strSMType.IsEmpty())
        return;
    m_pStatisticItem = nullptr;
    const CMOID personId(kPersonFirstTypeId, kPersonLastTypeId - kPersonFirstTypeId);
    const CMorvexObj* pPerson = FindAncestor(&personId);
    if (pPerson == nullptr)
        return;
    const CMOID sessionsId(kSessionsFirstTypeId, kSessionsLastTypeId - kSessionsFirstTypeId);
    const CMorvexObj* pSessions = pPerson->FindDescendant(&sessionsId);
    if (pSessions == nullptr)
        return;
    const CMOID sessionId(kSessionFirstTypeId, kSessionLastTypeId - kSessionFirstTypeId);
    const auto* pSession = dynamic_cast<const CMOSession*>(pSessions->FindLastDescendant(&sessionId));
    if (pSession == nullptr)
        return;
    const CMOID_MAI_SM moduleId(-1, m_strSMType);
    const CMorvexObj* pModule = pPerson->FindDescendant(&moduleId);
    if (pModule == nullptr)
        return;
    const CMOID_MAI_SMItem itemId(pSession->m_StartDate.m_dt);
    m_pStatisticItem = dynamic_cast<CMOSMItem*>(pModule->FindDescendant(&itemId));
}

void CMOAnalyseModule::ResetAll()
{
    Reset();
}

void CMOAnalyseModule::SetParameter(CMorvexObj* pParameter)
{
    if (pParameter == m_pParameter)
        return;
    delete m_pParameter;
    m_pParameter = pParameter;
    m_pParameterAccess = dynamic_cast<CAnalyseParameterAccess*>(pParameter);
}

CAnalyseParameterAccess* CMOAnalyseModule::GetParameterAccess() const
{
    return m_pParameterAccess;
}

// --- CMOAnalyseModules ---------------------------------------------------------

IMPLEMENT_DYNAMIC(CMOAnalyseModules, CMOModules)

CMOAnalyseModules::CMOAnalyseModules(int nTypeId, LPCTSTR lpszName, WORD wStyle)
    : CMOModules(nTypeId, lpszName, wStyle)
{
}

void CMOAnalyseModules::Load(int /*nFlags*/)
{
    ResetModules();
    BindModules();
    SetModified(FALSE, TRUE, FALSE);
}

void CMOAnalyseModules::CreateModules(int /*nValue*/, LPCTSTR /*lpszSubDeviceType*/) {}

void CMOAnalyseModules::Prepare() {}

void CMOAnalyseModules::ResetModules()
{
    CArray<CMOAnalyseModule*, CMOAnalyseModule*> modules;
    CollectAnalyseModules(modules);
    for (INT_PTR i = 0; i < modules.GetSize(); ++i)
        modules[i]->Reset();
}

void CMOAnalyseModules::BindModules()
{
    const CAnalyseBindLookups lookups;
    CArray<CMOAnalyseModule*, CMOAnalyseModule*> modules;
    CollectAnalyseModules(modules);
    for (INT_PTR i = 0; i < modules.GetSize(); ++i) {
        CMOAnalyseModule* pModule = modules[i];
        pModule->BindInputs(0);
        pModule->LoadDeviceConstant();
        if (const CAnalyseParameterAccess* pParameter = pModule->GetParameterAccess())
            m_dReferenceValue = pParameter->GetReferenceValue();
    }
}

void CMOAnalyseModules::BindStatisticItems()
{
    CArray<CMOAnalyseModule*, CMOAnalyseModule*> modules;
    CollectAnalyseModules(modules);
    for (INT_PTR i = 0; i < modules.GetSize(); ++i)
        modules[i]->BindStatisticItem();
}

void CMOAnalyseModules::ResetModulesAll()
{
    CArray<CMOAnalyseModule*, CMOAnalyseModule*> modules;
    CollectAnalyseModules(modules);
    for (INT_PTR i = 0; i < modules.GetSize(); ++i)
        modules[i]->ResetAll();
}

int CMOAnalyseModules::QueryDetector(INT_PTR /*nArg*/)
{
    return 0;
}

void CMOAnalyseModules::ResetDetector(INT_PTR /*nArg*/) {}

int CMOAnalyseModules::DetectStroke(int, int, BOOL, int, float, int, float, int, BOOL)
{
    return 0;
}

void CMOAnalyseModules::BeginSample(INT_PTR /*nArg*/) {}

void CMOAnalyseModules::CollectAnalyseModules(CArray<CMOAnalyseModule*, CMOAnalyseModule*>& modules) const
{
    modules.RemoveAll();
    const CMOID moduleId(AnalyseModuleFirstTypeId, AnalyseModuleLastTypeId - AnalyseModuleFirstTypeId);
    for (CMorvexObj* p = NextDescendant(&moduleId, -1, nullptr); p != nullptr; p = NextDescendant(&moduleId, -1, p)) {
        if (auto* pModule = dynamic_cast<CMOAnalyseModule*>(p))
            modules.Add(pModule);
    }
}
