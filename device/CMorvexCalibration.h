#pragma once
// One class per calibration kind: each turns a sensor's raw count into a
// calibrated value, given the count at rest (the zero value) and the
// sensor's coefficients c0, c1, ... The dialogs create the kind of a
// sensor by its class name.

#include "platform/base/CObject.h"

class CCalibrationCoefs;

class CMorvexCalibration : public CObject {
    DECLARE_DYNCREATE(CMorvexCalibration)

public:
    CMorvexCalibration() = default;
    ~CMorvexCalibration() override = default;

    // The base calibrates nothing: 0.0.
    virtual double Calibrate(int nRaw, int nZero, const CCalibrationCoefs& coefs);

protected:
    // c0 * raw - c0 * zero; without a coefficient throws
    // CInvalidArgException*.
    static double CalibrateLinear(int nRaw, int nZero, const CCalibrationCoefs& coefs);
};

// The kinds that only scale the count by c0.
#define MORVEX_DECLARE_LINEAR_CALIBRATION(class_name)                                  \
    class class_name : public CMorvexCalibration {                                     \
        DECLARE_DYNCREATE(class_name)                                                  \
                                                                                       \
    public:                                                                            \
        double Calibrate(int nRaw, int nZero, const CCalibrationCoefs& coefs) override \
        {                                                                              \
            return CalibrateLinear(nRaw, nZero, coefs);                                \
        }                                                                              \
    };

MORVEX_DECLARE_LINEAR_CALIBRATION(CCalibrationAccel)
MORVEX_DECLARE_LINEAR_CALIBRATION(CCalibrationAngle)
MORVEX_DECLARE_LINEAR_CALIBRATION(CCalibrationDiameter)
MORVEX_DECLARE_LINEAR_CALIBRATION(CCalibrationHR)
MORVEX_DECLARE_LINEAR_CALIBRATION(CCalibrationLength)
MORVEX_DECLARE_LINEAR_CALIBRATION(CCalibrationVelocity)

#undef MORVEX_DECLARE_LINEAR_CALIBRATION

// A velocity sensor that needs no scale: raw - zero, the coefficients
// unused.
class CCalibrationVelocitySym : public CMorvexCalibration {
    DECLARE_DYNCREATE(CCalibrationVelocitySym)

public:
    double Calibrate(int nRaw, int nZero, const CCalibrationCoefs& coefs) override;
};

// p(raw) - p(zero), p the polynomial of the coefficients: c0 * x for one
// coefficient (no constant term), c0 + c1 x + ... up to c3 x^3 for two to
// four. The zero value 0 subtracts nothing, so the constant stays in then.
// Any other coefficient count gives 0.0.
class CCalibrationForce : public CMorvexCalibration {
    DECLARE_DYNCREATE(CCalibrationForce)

public:
    double Calibrate(int nRaw, int nZero, const CCalibrationCoefs& coefs) override;
};
