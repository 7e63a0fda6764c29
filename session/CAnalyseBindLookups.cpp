#include "session/CAnalyseBindLookups.h"

#include "db/CMOTable.h"
#include "db/CMPA_PAMsParametersSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"

namespace {

thread_local CAnalyseBindLookups* t_pPass = nullptr;

// The pass's answer to a key, asked of the database once.
template <typename Key, typename Value, typename Ask>
Value Remembered(std::map<Key, Value>* pAnswers, const Key& key, Ask ask)
{
    if (pAnswers == nullptr)
        return ask();
    auto found = pAnswers->find(key);
    if (found == pAnswers->end())
        found = pAnswers->emplace(key, ask()).first;
    return found->second;
}

} // namespace

CAnalyseBindLookups::CAnalyseBindLookups() : m_pOuter(t_pPass)
{
    if (t_pPass == nullptr)
        t_pPass = this;
}

CAnalyseBindLookups::~CAnalyseBindLookups()
{
    if (t_pPass == this)
        t_pPass = m_pOuter;
}

int CAnalyseBindLookups::SubDeviceId(LPCTSTR lpszSubDeviceType)
{
    if (g_pMPA_SubDevicesSet == nullptr)
        return -1;
    return Remembered(t_pPass != nullptr ? &t_pPass->m_subDeviceIds : nullptr, std::string(lpszSubDeviceType),
                      [&] { return g_pMPA_SubDevicesSet->GetSubDeviceId(lpszSubDeviceType); });
}

int CAnalyseBindLookups::ParameterInt(LPCTSTR lpszKey)
{
    if (g_pMPA_ParametersSet == nullptr)
        return 0;
    return Remembered(t_pPass != nullptr ? &t_pPass->m_parameterInts : nullptr, std::string(lpszKey),
                      [&] { return g_pMPA_ParametersSet->GetParameterInt(lpszKey); });
}

double CAnalyseBindLookups::PAMParameterValue(LPCTSTR lpszSubDeviceType, int nCode)
{
    if (g_pMPA_PAMsParametersSet == nullptr)
        return 0.0;
    return Remembered(t_pPass != nullptr ? &t_pPass->m_pamValues : nullptr,
                      std::make_pair(std::string(lpszSubDeviceType), nCode),
                      [&] { return g_pMPA_PAMsParametersSet->GetParameterValue(lpszSubDeviceType, nCode); });
}

int CAnalyseBindLookups::ZonesFamily(LPCTSTR lpszSubDeviceType)
{
    if (g_pMPA_SubDevicesSet == nullptr)
        return 1;
    return Remembered(t_pPass != nullptr ? &t_pPass->m_zonesFamilies : nullptr, std::string(lpszSubDeviceType),
                      [&] { return g_pMPA_SubDevicesSet->GetZonesFamily(lpszSubDeviceType); });
}
