#pragma once
// The ComponentsToDevice table of the parameters database. Its query helpers are members of this class; keys
// from outside are bound as parameters, never pasted into the SQL.

#include "db/CCalibrationCoefs.h"
#include "db/generated/ParametersSets.h"

class CMPA_CompsToDeviceSet : public CMPA_CompsToDeviceSetBase {
public:
    using CMPA_CompsToDeviceSetBase::CMPA_CompsToDeviceSetBase;

    BOOL TypeDefinedForDevice(LPCTSTR lpszDeviceType, LPCTSTR lpszType);
    BOOL ComponentDefinedForDevice(LPCTSTR lpszDeviceType, LPCTSTR lpszComponentType);
    // Rows of the component on the device in ID order, for the caller to
    // walk; the count as OpenSql gives it.
    int OpenForComponent(LPCTSTR lpszComponentType, LPCTSTR lpszDeviceType);
    // Name of a row of the device and type; empty without one.
    CString GetComponentName(LPCTSTR lpszDeviceType, LPCTSTR lpszType);
    // TRUE when the device of the sub-device (its SubDevices row) has the
    // type for the sub-device itself or for all of its sub-devices.
    BOOL ComponentDefinedForSubDevice(LPCTSTR lpszSubDeviceType, LPCTSTR lpszType);
    // Appends the calibration coefficients of a row to the array (a value
    // that is not finite as 1.0). With both texts the set first selects the
    // device's row of the type, and FALSE without one; otherwise the row on
    // which the set stands. A damaged blob throws CArchiveException*.
    BOOL GetCalibrationCoefs(LPCTSTR lpszDeviceType, LPCTSTR lpszType, CCalibrationValues& coefficients);
};
