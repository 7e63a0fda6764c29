#pragma once
// The least-squares polynomial through a sensor's reference points, which
// the calibration dialogs store as the sensor's force coefficients.

#include "db/CCalibrationCoefs.h"

inline constexpr int FitPolynomialMaxDegree = 9;

// Fits a0 + a1 x + ... + an x^n (n = nDegree, 0 to 9) to the points
// (x[i], y[i]), i < x's length, and answers TRUE with a0..an in coefs. On
// failure (a degree outside 0..9, fewer different x values than
// parameters, values that are not finite or overflow) answers FALSE with
// coefs empty; with bShowErrors the reason is also shown in a message box
// without caption. A y shorter than x throws CInvalidArgException*.
BOOL FitPolynomial(int nDegree, const CCalibrationValues& x, const CCalibrationValues& y,
                   CCalibrationValues& coefs, BOOL bShowErrors);
