#pragma once
// What the personal-file object reads and writes of the nodes below it
// whose classes arrive with the sessions, signals, intervals and analysis
// modules. Those classes implement these interfaces beside CMorvexObj; the
// file reaches them with dynamic_cast, so a node that implements none of
// them is treated like a missing one.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// A signal (type ids 5030-5039): one recorded component of a person.
class CPFLSignalAccess {
public:
    virtual ~CPFLSignalAccess() = default;
    // The signal's key, compared without regard to case.
    virtual CString GetCDType() const = 0;
    // The periode kind (0 none, 1-3) and the detector group and sub-group.
    virtual int GetPeriodeSignal() const = 0;
    virtual int GetGroup() const = 0;
    virtual int GetSubGroup() const = 0;
    virtual CString GetPeriodeSearchType() const = 0;
    // The [Components] ID of the signal's component type, -1 for none.
    virtual int GetComponentId() const = 0;
    virtual BOOL IsVisibleInWindow(ULONGLONG nWindowType, int nSubType) const = 0;
    // The [Components] flags of the component: symmetrical signals are
    // drawn against the right axis.
    virtual BOOL IsSymetrical() const = 0;
    virtual int GetVisualization() const = 0;
};

// A session (type ids 3660-3669); its ID and dates are those of CMOSession.
class CPFLSessionAccess {
public:
    virtual ~CPFLSessionAccess() = default;
    virtual void SetSampleRate(int nSampleRate) = 0;
};

// An interval (type ids 5060-5069).
class CPFLIntervalAccess {
public:
    virtual ~CPFLIntervalAccess() = default;
    virtual void SetSessionId(int nSessionId) = 0;
    virtual void SetStartSample(int nStartSample) = 0;
};

// An analysis module (type ids 3405-3444).
class CPFLAnalyseModuleAccess {
public:
    virtual ~CPFLAnalyseModuleAccess() = default;
    // The module's Analyse flag.
    virtual BOOL IsAnalysed() const = 0;
    // The number of per-stroke values the module holds.
    virtual int GetValuesCount() const = 0;
};
