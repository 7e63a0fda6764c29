#include "device/FitPolynomial.h"

#include "platform/base/CException.h"
#include "platform/base/UiServices.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr int kMaxParams = FitPolynomialMaxDegree + 1;

using Matrix = double[kMaxParams][kMaxParams];

// Gauss-Jordan elimination with full pivoting on the n x n part of a, b the
// right side: a becomes its inverse, b the solution. Answers the failure
// text, or null.
const char* SolveGaussJordan(Matrix& a, double (&b)[kMaxParams], int n)
{
    int indxc[kMaxParams] = {};
    int indxr[kMaxParams] = {};
    int ipiv[kMaxParams] = {};
    for (int i = 0; i < n; ++i) {
        double big = 0.0;
        int irow = -1;
        int icol = -1;
        for (int j = 0; j < n; ++j) {
            if (ipiv[j] == 1)
                continue;
            for (int k = 0; k < n; ++k) {
                if (ipiv[k] == 0) {
                    if (std::fabs(a[j][k]) >= big) {
                        big = std::fabs(a[j][k]);
                        irow = j;
                        icol = k;
                    }
                } else if (ipiv[k] > 1) {
                    return "gaussj: Singular matrix-1";
                }
            }
        }
        // Only a value that is not a number loses every comparison; the
        // sums are finite, so it comes from an overflow on a tiny pivot.
        if (icol < 0)
            return "gaussj: Singular matrix-2";
        ++ipiv[icol];
        if (irow != icol) {
            for (int l = 0; l < n; ++l)
                std::swap(a[irow][l], a[icol][l]);
            std::swap(b[irow], b[icol]);
        }
        indxr[i] = irow;
        indxc[i] = icol;
        if (a[icol][icol] == 0.0)
            return "gaussj: Singular matrix-2";
        const double pivinv = 1.0 / a[icol][icol];
        a[icol][icol] = 1.0;
        for (int l = 0; l < n; ++l)
            a[icol][l] *= pivinv;
        b[icol] *= pivinv;
        for (int ll = 0; ll < n; ++ll) {
            if (ll == icol)
                continue;
            const double dum = a[ll][icol];
            a[ll][icol] = 0.0;
            for (int l = 0; l < n; ++l)
                a[ll][l] -= a[icol][l] * dum;
            b[ll] -= b[icol] * dum;
        }
    }
    for (int l = n - 1; l >= 0; --l) {
        if (indxr[l] == indxc[l])
            continue;
        for (int k = 0; k < n; ++k)
            std::swap(a[k][indxr[l]], a[k][indxc[l]]);
    }
    return nullptr;
}

constexpr const char* kOutOfRange = "Point values out of range";

bool AllFinite(const double* pValues, INT_PTR n)
{
    for (INT_PTR i = 0; i < n; ++i) {
        if (!std::isfinite(pValues[i]))
            return false;
    }
    return true;
}

// The number of different x values: the normal equations are singular
// when it is below the number of parameters. Rounding hides that from the
// elimination, which then finds pivots of rounding noise.
INT_PTR CountDistinct(const CCalibrationValues& x)
{
    std::vector<double> sorted(x.GetData(), x.GetData() + x.GetSize());
    std::sort(sorted.begin(), sorted.end());
    return std::unique(sorted.begin(), sorted.end()) - sorted.begin();
}

// The normal equations of the points in the basis 1, x, ..., x^(m-1),
// solved into solution. Answers the failure text, or null.
const char* SolveNormalEquations(const CCalibrationValues& x, const CCalibrationValues& y, int m,
                                 double (&solution)[kMaxParams])
{
    const INT_PTR nPoints = x.GetSize();
    // A value that is not finite would spread through the sums, and the
    // pivot search would find nothing to compare.
    if (!AllFinite(x.GetData(), nPoints) || !AllFinite(y.GetData(), nPoints))
        return kOutOfRange;
    if (CountDistinct(x) < m)
        return "gaussj: Singular matrix-2";

    Matrix a = {};
    for (INT_PTR i = 0; i < nPoints; ++i) {
        double f[kMaxParams];
        f[0] = 1.0;
        for (int j = 1; j < m; ++j)
            f[j] = f[j - 1] * x[i];
        for (int j = 0; j < m; ++j) {
            for (int k = 0; k <= j; ++k)
                a[j][k] += f[j] * f[k];
            solution[j] += y[i] * f[j];
        }
    }
    for (int j = 1; j < m; ++j) {
        for (int k = 0; k < j; ++k)
            a[k][j] = a[j][k];
    }
    // High powers of large values overflow.
    for (int j = 0; j < m; ++j) {
        if (!AllFinite(a[j], m))
            return kOutOfRange;
    }
    if (!AllFinite(solution, m))
        return kOutOfRange;

    if (const char* pFault = SolveGaussJordan(a, solution, m))
        return pFault;
    return AllFinite(solution, m) ? nullptr : kOutOfRange;
}

}  // namespace

BOOL FitPolynomial(int nDegree, const CCalibrationValues& x, const CCalibrationValues& y,
                   CCalibrationValues& coefs, BOOL bShowErrors)
{
    coefs.RemoveAll();
    const char* pFault = nullptr;
    double solution[kMaxParams] = {};
    if (nDegree < 0) {
        pFault = "No parameters to be fitted";
    } else if (nDegree > FitPolynomialMaxDegree) {
        pFault = "Degree above 9 not supported";
    } else {
        if (y.GetSize() < x.GetSize())
            AfxThrowInvalidArgException();
        pFault = SolveNormalEquations(x, y, nDegree + 1, solution);
    }
    if (pFault != nullptr) {
        if (bShowErrors)
            AfxMessageBox(pFault, MB_OK);
        return FALSE;
    }
    for (int j = 0; j <= nDegree; ++j)
        coefs.Add(solution[j]);
    return TRUE;
}
