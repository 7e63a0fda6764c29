#pragma once
// A personal file being recorded live. Its Init takes the riders the
// monitor start prepared (the main frame's person list), one person each,
// and builds every rider's subtree: signals, sessions, analysis modules and
// group periods. The model classes carry the file's special fields.

#include "session/CMOPFL.h"
#include "session/CMorvexFileSpecialFields.h"

class CMOPFL_Person;

// The riders the monitor command or a logger transfer prepared; the main
// frame installs its person list here. Without one a monitor file starts
// without persons. The list lends the persons: a monitor file's Init takes
// each of them into its tree.
class CMonitorPersonList {
public:
    virtual ~CMonitorPersonList() = default;
    virtual int GetPersonCount() const = 0;
    virtual CMOPFL_Person* GetPersonAt(int nIndex) const = 0;

    // The installed list, or null.
    static CMonitorPersonList* Get();
    // Installs (or with null removes) the list; returns the previous one.
    static CMonitorPersonList* Set(CMonitorPersonList* pList);
};

class CMOPFL_Monitor : public CMOPFL {
    DECLARE_DYNCREATE(CMOPFL_Monitor)

public:
    enum : int { TypeId = 3100 };

    CMOPFL_Monitor();
    ~CMOPFL_Monitor() override;

    // CMOII_PFL: the sub-device type from the open-file entry, then the
    // riders' subtrees, then CMOPFL::Init.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // The device settings and the serial-port settings of the device.
    void Load(int nFlags) override;
    void Refresh(int nArg, BOOL bModified, BOOL bNotify) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    CMorvexFileSpecialFields* GetSpecialFields() override;

    const CString& GetPort() const { return m_strPort; }
    LONG GetBaudRate() const { return m_nBaudRate; }
    int GetDataBits() const { return m_nDataBits; }
    const CString& GetParity() const { return m_strParity; }
    const CString& GetStopBits() const { return m_strStopBits; }
    // Base samples per device record.
    int GetRecordCount() const { return m_nRecordCount; }
    void SetRecordCount(int nCount) { m_nRecordCount = nCount; }

protected:
    CString m_strPort;
    LONG m_nBaudRate = 0;
    int m_nDataBits = 0;
    CString m_strParity;
    CString m_strStopBits;
    int m_nRecordCount = 2;
};

class CMOPFL_MonitorZentRova : public CMOPFL_Monitor {
    DECLARE_DYNCREATE(CMOPFL_MonitorZentRova)

public:
    CMorvexFileSpecialFields* GetSpecialFields() override { return &m_SpecialFields; }

private:
    CFileSpecialFieldsZentRova m_SpecialFields;
};

class CMOPFL_MonitorZentRovaB : public CMOPFL_Monitor {
    DECLARE_DYNCREATE(CMOPFL_MonitorZentRovaB)

public:
    CMorvexFileSpecialFields* GetSpecialFields() override { return &m_SpecialFields; }

private:
    CFileSpecialFieldsZentRovaB m_SpecialFields;
};

// The registry type id of the monitor file class of a device-type key
// (collated comparison); -1 for an unknown key.
int GetMonitorFileTypeId(LPCTSTR lpszDeviceType);
