#pragma once
// The race parameters: the values a race file keeps per contestant and
// stroke (time, distance, power, speed, cadence, work, heart rate). They
// compute nothing: the race-file model fills their module's value array
// from the stored race values, and the parameter only gives the module the
// CMOAM services (values by kind, statistics, value texts). So the family
// keeps the base binding, an empty LoadDeviceConstant and an empty Step,
// and its reset is the base reset.
//
// The members (CMORAM_*, CMORAM_Members.h) are created by type id from the
// module key of a [RAMSTODEVICE] row; CreateRaceParameter below does it for
// the race module.

#include "session/analysis/CMOAM.h"

class CMOAnalyseModule;
class CMPA_RAMsToDeviceSetBase;

class CMORAM : public CMOAM {
    DECLARE_DYNAMIC(CMORAM)

public:
    // The base class has no type id of its own.
    CMORAM() : CMOAM(0) {}

protected:
    // For the members: their type id, refreshed after each stroke end.
    explicit CMORAM(int nTypeId) : CMOAM(nTypeId) { m_nUpdateKind = AM_UPDATE_STROKE; }
};

// The collection node of the race parameters.
class CMORAMs : public CMorvexObj {
    DECLARE_DYNCREATE(CMORAMs)

public:
    static constexpr int TypeId = 10000;
    CMORAMs() : CMorvexObj(TypeId) {}
};

// The type id the module key of a [RAMSTODEVICE] row names, of whatever
// family the key is (a per-stroke key gives its per-stroke id). A key the
// module key table does not know is reported (code 1002, the row skipped)
// and gives -1. nSourceId: the reporting object's type id.
int GetRaceParameterTypeId(LPCTSTR lpszModuleKey, LPCTSTR lpszSubDeviceType, int nSourceId);
int GetRaceParameterTypeId(const CMPA_RAMsToDeviceSetBase& row, int nSourceId);

// What a race module does with the key of its [RAMSTODEVICE] row: takes
// the key and the key's name, short name and description, creates the
// parameter by type id (named by its default caption), makes it the
// module's parameter, initialises it without detector group (-1, -1) and
// gives it the window type of the race file list. A key that creates no
// parameter is reported (by the module's type id) and skipped: nothing is
// created and the module is left as it was; the answer is then null.
CMOAM* CreateRaceParameter(CMOAnalyseModule& module, LPCTSTR lpszModuleKey, LPCTSTR lpszSubDeviceType,
                           ULONGLONG nWindowType);
CMOAM* CreateRaceParameter(CMOAnalyseModule& module, const CMPA_RAMsToDeviceSetBase& row, ULONGLONG nWindowType);
