/*
 * Converts raw sensor counts to calibrated values through one virtual Calibrate per kind, all of
 * them working in double and keeping no state between calls.
 */
#include "device/CMorvexCalibration.h"

#include "db/CCalibrationCoefs.h"

IMPLEMENT_DYNCREATE(CMorvexCalibration, CObject)
IMPLEMENT_DYNCREATE(CCalibrationAccel, CMorvexCalibration)
IMPLEMENT_DYNCREATE(CCalibrationAngle, CMorvexCalibration)
IMPLEMENT_DYNCREATE(CCalibrationDiameter, CMorvexCalibration)
IMPLEMENT_DYNCREATE(CCalibrationHR, CMorvexCalibration)
IMPLEMENT_DYNCREATE(CCalibrationLength, CMorvexCalibration)
IMPLEMENT_DYNCREATE(CCalibrationVelocity, CMorvexCalibration)
IMPLEMENT_DYNCREATE(CCalibrationVelocitySym, CMorvexCalibration)
IMPLEMENT_DYNCREATE(CCalibrationForce, CMorvexCalibration)

double CMorvexCalibration::Calibrate(int /*nRaw*/, int /*nZero*/, const CCalibrationCoefs& /*coefs*/)
{
    return 0.0;
}

double CMorvexCalibration::CalibrateLinear(int nRaw, int nZero, const CCalibrationCoefs& coefs)
{
    const double c0 = coefs.GetAt(0);
    // Both products are formed in double, so the subtraction cannot overflow an int. With c0 =
    // 0.5, raw 120 and zero 20 the result is 60 - 10 = 50.
    return c0 * nRaw - c0 * nZero;
}

double CCalibrationVelocitySym::Calibrate(int nRaw, int nZero, const CCalibrationCoefs& /*coefs*/)
{
    // In double: counts far apart would overflow an int difference.
    return static_cast<double>(nRaw) - static_cast<double>(nZero);
}

namespace {

double ForcePolynomial(const CCalibrationCoefs& coefs, double x)
{
    switch (coefs.GetCount()) {
    case 1: return coefs.GetAt(0) * x;
    case 2: return coefs.GetAt(0) + coefs.GetAt(1) * x;
    case 3: return coefs.GetAt(0) + coefs.GetAt(1) * x + coefs.GetAt(2) * x * x;
    case 4: return coefs.GetAt(0) + coefs.GetAt(1) * x + coefs.GetAt(2) * x * x + coefs.GetAt(3) * x * x * x;
    default: return 0.0;
    }
}

}  // namespace

double CCalibrationForce::Calibrate(int nRaw, int nZero, const CCalibrationCoefs& coefs)
{
    const INT_PTR nCount = coefs.GetCount();
    if (nCount < 1 || nCount > 4)
        return 0.0;
    // A zero value of 0 skips the polynomial. With c0 = 5 and c1 = 2, raw 10 gives 25 for zero 0,
    // but 25 - 7 = 18 for zero 1.
    const double atZero = nZero != 0 ? ForcePolynomial(coefs, nZero) : 0.0;
    return ForcePolynomial(coefs, nRaw) - atZero;
}
