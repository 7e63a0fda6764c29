#pragma once
// The Devices table of the parameters database. Its query helpers are members of this class.
// Each helper leaves the set on the result of its own query; keys and ids are bound as
// parameters, never pasted into the SQL.

#include "db/generated/ParametersSets.h"

class CMPA_DevicesSet : public CMPA_DevicesSetBase {
public:
    using CMPA_DevicesSetBase::CMPA_DevicesSetBase;

    // Feature codes of GetDeviceFeature.
    enum Feature { FeatureXYplotView = 1, FeatureTransfer, FeatureRemote, FeatureTimeAnalyseMode, FeatureEnabled, FeatureHasID };

    // Rows whose Enabled is set; 0 when none or the query fails.
    int CountEnabledDevices();

    // Lookups that need exactly one row of the type or id, else the default.
    int GetDeviceId(LPCTSTR lpszType);                  // -1
    BOOL DeviceTypeExists(LPCTSTR lpszType);
    BOOL DeviceIdExists(int nId);
    CString GetDeviceName(LPCTSTR lpszType);
    CString GetTextById(int nId);
    CString GetDeviceTypeById(int nId);
    CString GetPeriodesName(LPCTSTR lpszType);
    CString GetFilterName(LPCTSTR lpszType);
    // The highest id in use; -1 for an empty table.
    int GetLastDeviceId();

    // Values of the first row found; with no row 0 or FALSE (an earlier query's row is
    // never answered for a device that is not there).
    int GetHardwareSampleRate(LPCTSTR lpszType);
    int GetHardwareSampleRateById(int nId);
    int GetVisualizationSampleRate(LPCTSTR lpszType);
    BOOL GetRemoteById(int nId);
    BOOL GetEditWorkoutsById(int nId);
    BOOL GetDeviceFeature(LPCTSTR lpszType, int nFeature);     // FALSE for unknown codes
    BOOL GetDeviceFeatureById(int nId, int nFeature);
    // The feature column of the row the set stands on; FALSE for unknown codes.
    BOOL FeatureOfCurrentRow(int nFeature) const;
    BOOL GetFilterPeriodeSignalForAnalyse(int nId);
    BOOL GetEnableFilterPeriodeSignalForAnalyse(int nId);
    BOOL GetEnableFilterPeriodeSignalForAnalyseByType(LPCTSTR lpszType);
    BOOL GetStartAnalyseWithFirstSample(int nId);
    BOOL GetStartAnalyseWithFirstSampleByType(LPCTSTR lpszType);
    // View type that opens first for a document kind (16/32 personal monitor/recall,
    // 256/512 race monitor/recall) of a file kind (16 personal, 32 race); -1 otherwise.
    int GetOpeningView(ULONGLONG nDocKind, int nFileKind, LPCTSTR lpszType);

    // Serial settings of a device; outputs unchanged when no row has the id.
    void GetPortSettings(int nId, CString& strParity, CString& strPort, CString& strStopBits, LONG& nBaudRate,
                         int& nDataBits);
    // Writes the port (NULL when empty); nothing when no row has the id.
    void SetPort(int nId, LPCTSTR lpszPort);
    // Writes the opening-view key of a document kind. The row must exist: without one the
    // edit throws the CDaoException to the caller.
    void SetOpeningView(ULONGLONG nDocKind, LPCTSTR lpszType, LPCTSTR lpszViewTypeKey);

    // Name of the device that a sub-device belongs to; empty when either lookup fails.
    CString GetDeviceNameOfSubDevice(LPCTSTR lpszSubDeviceType);

private:
    int OpenByType(LPCTSTR lpszType);
    int OpenById(int nId);
};
