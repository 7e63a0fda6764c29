/*
 * Turns a module key into a parameter object tied to a module: the key is looked up for a type id,
 * the id makes the object, and only then is the module written to. The overloads that take a row
 * just unpack its key and sub-device type. An unknown key and an id that yields no CMOAM end in
 * the same report, so a caller has to test only for null.
 */
#include "session/analysis/CMORAM.h"

#include "db/generated/ParametersSets.h"
#include "model/AnalyseModuleNames.h"
#include "model/CMOInitInfo.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORuntimeClasses.h"
#include "res/resource.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOModule.h"

IMPLEMENT_DYNAMIC(CMORAM, CMOAM)
IMPLEMENT_DYNCREATE(CMORAMs, CMorvexObj)

namespace {

constexpr int kUnknownKeyCode = 1002;

void ReportUnusableKey(LPCTSTR lpszModuleKey, LPCTSTR lpszSubDeviceType, int nSourceId)
{
    CString strFormat, strMessage, strAction;
    strFormat.LoadString(IDS_RFL_AM_UNKNOWN_KEY);
    // A null key or sub-device type is shown as empty text, since a null pointer must not reach a
    // string format argument.
    strMessage.Format(strFormat, lpszModuleKey != nullptr ? lpszModuleKey : "",
                      lpszSubDeviceType != nullptr ? lpszSubDeviceType : "");
    strAction.LoadString(IDS_PFL_AM_NOT_LOADED);
    MorvexReportError(nSourceId, kUnknownKeyCode, strMessage, strAction);
}

} // namespace

int GetRaceParameterTypeId(LPCTSTR lpszModuleKey, LPCTSTR lpszSubDeviceType, int nSourceId)
{
    const int nTypeId = GetAnalyseModuleTypeId(lpszModuleKey);
    if (nTypeId == -1)
        ReportUnusableKey(lpszModuleKey, lpszSubDeviceType, nSourceId);
    return nTypeId;
}

int GetRaceParameterTypeId(const CMPA_RAMsToDeviceSetBase& row, int nSourceId)
{
    return GetRaceParameterTypeId(row.m_AnalysisModuleType, row.m_SubDeviceType, nSourceId);
}

CMOAM* CreateRaceParameter(CMOAnalyseModule& module, LPCTSTR lpszModuleKey, LPCTSTR lpszSubDeviceType,
                           ULONGLONG nWindowType)
{
    const int nTypeId = GetRaceParameterTypeId(lpszModuleKey, lpszSubDeviceType, module.GetTypeId());
    // The lookup has already reported the key, so this exit adds no second message.
    if (nTypeId == -1)
        return nullptr;
    // A known key whose id makes no parameter (a statistics key, a class
    // that is not built) is skipped the same way.
    CMorvexObj* pNode = CreateObjectByTypeId(nTypeId);
    auto* pParameter = dynamic_cast<CMOAM*>(pNode);
    // The cast gives null both when nothing was created and when the object is of another class.
    // In the second case the object still belongs to this function; in the first the delete does
    // nothing.
    if (pParameter == nullptr) {
        delete pNode;
        ReportUnusableKey(lpszModuleKey, lpszSubDeviceType, module.GetTypeId());
        return nullptr;
    }

    module.m_strModuleType = lpszModuleKey;
    module.m_strModuleName = GetAnalyseModuleName(lpszModuleKey);
    module.m_strShortName = GetAnalyseModuleShortName(lpszModuleKey);
    module.m_strDescription = GetAnalyseModuleDescription(lpszModuleKey);

    // Both directions of the link are in place before Init runs, so the parameter can already
    // reach its module from there.
    module.SetParameter(pParameter);
    pParameter->SetAnalyseModule(&module);
    CMOII_AM info(-1, -1);
    pParameter->Init(&info);
    pParameter->SetWindowType(0, nWindowType);
    return pParameter;
}

CMOAM* CreateRaceParameter(CMOAnalyseModule& module, const CMPA_RAMsToDeviceSetBase& row, ULONGLONG nWindowType)
{
    return CreateRaceParameter(module, row.m_AnalysisModuleType, row.m_SubDeviceType, nWindowType);
}
