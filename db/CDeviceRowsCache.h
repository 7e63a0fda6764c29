#pragma once
// The rows of [DEVICES] and [SUBDEVICES] as last read, for what is asked
// over and over: the command states of a frame are updated on every idle
// pass, and a streaming bike brings one after each packet. The rows are
// read again only when their database was written since (by any path: the
// device dialogs, a page's analysis options, the migration of an earlier
// installation's rows) or opened anew, so a change is seen at the next
// question and nothing is queried while nothing changes.

#include "platform/base/CString.h"

#include <vector>

class CDaoDatabase;

class CDeviceRowsCache {
public:
    // The cache of the parameters database the program's devices set is on.
    static CDeviceRowsCache& Shared();

    // A feature column (CMPA_DevicesSet::Feature) of the [DEVICES] row of the
    // sub-device's device type; FALSE when either row is missing.
    BOOL GetDeviceFeatureOfSubDevice(int nSubDeviceId, int nFeature);
    // The device type of the [SUBDEVICES] row with that id; empty without one.
    CString GetDeviceTypeOfSubDevice(int nSubDeviceId);

private:
    struct DeviceRow {
        CString strType;
        unsigned nFeatures = 0;   // bit n: feature code n
    };
    struct SubDeviceRow {
        int nId = 0;
        CString strDeviceType;
    };

    // Reads the rows again when the database is another, or was written.
    void Follow(CDaoDatabase* pDatabase);
    const DeviceRow* FindDevice(const CString& strType) const;
    const SubDeviceRow* FindSubDevice(int nId) const;

    unsigned long long m_nStamp = 0;   // the write stamp the rows were read under; 0: none read
    std::vector<DeviceRow> m_devices;
    std::vector<SubDeviceRow> m_subDevices;
};
