#pragma once
// The database answers a module list's modules read while the list binds
// or loads them: every module asks the same few questions (its file's
// sub-device id, the analysis speed, the sub-device's force margin and
// zones family), each a query of its own. While one pass runs the answers
// cannot change, so the pass keeps them; they go with the pass, and
// outside one every read queries as before.

#include "platform/base/CString.h"

#include <map>
#include <string>
#include <utility>

class CAnalyseBindLookups {
public:
    // Opens a pass on this thread; a pass opened inside another shares it.
    CAnalyseBindLookups();
    ~CAnalyseBindLookups();
    CAnalyseBindLookups(const CAnalyseBindLookups&) = delete;
    CAnalyseBindLookups& operator=(const CAnalyseBindLookups&) = delete;

    // The sub-device id of a type, -1 when unknown or without the table.
    static int SubDeviceId(LPCTSTR lpszSubDeviceType);
    // An integer setting; 0 without the table.
    static int ParameterInt(LPCTSTR lpszKey);
    // [PAMSPARAMETERS] value of a sub-device type and code; 0 without the table.
    static double PAMParameterValue(LPCTSTR lpszSubDeviceType, int nCode);
    // The zones family of a sub-device type; 1 when unknown or without the table.
    static int ZonesFamily(LPCTSTR lpszSubDeviceType);

private:
    CAnalyseBindLookups* m_pOuter = nullptr;
    std::map<std::string, int> m_subDeviceIds;
    std::map<std::string, int> m_parameterInts;
    std::map<std::pair<std::string, int>, double> m_pamValues;
    std::map<std::string, int> m_zonesFamilies;
};
