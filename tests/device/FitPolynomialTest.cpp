/*
 * Runs FitPolynomial on points with known coefficients, on input it must refuse and on a y list
 * shorter than x. The Fit helper moves plain vectors into the calibration arrays and back, and
 * answers the result flag together with the coefficients left in the array. The fixture installs a
 * recording UI service around each test, so a message box becomes an entry in m_ui.calls that can
 * be counted and read.
 */
#include "device/FitPolynomial.h"

#include "platform/base/UiServices.h"
#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Points = std::vector<double>;

Points ValuesAt(const Points& x, const std::function<double(double)>& f)
{
    Points y;
    for (double xi : x)
        y.push_back(f(xi));
    return y;
}

void Fill(CCalibrationValues& array, const Points& values)
{
    array.RemoveAll();
    for (double value : values)
        array.Add(value);
}

struct FitResult {
    BOOL bFitted = FALSE;
    Points coefs;
};

FitResult Fit(int nDegree, const Points& x, const Points& y, BOOL bShowErrors)
{
    CCalibrationValues xs;
    CCalibrationValues ys;
    Fill(xs, x);
    Fill(ys, y);
    // Leftovers of an earlier fit, which every fit must clear.
    CCalibrationValues coefs;
    Fill(coefs, {7.0, 8.0, 9.0});
    FitResult result;
    result.bFitted = FitPolynomial(nDegree, xs, ys, coefs, bShowErrors);
    // After a refused fit the size is 0, begin and end are equal, and the vector stays empty.
    result.coefs.assign(coefs.GetData(), coefs.GetData() + coefs.GetSize());
    return result;
}

class FitPolynomialTest : public ::testing::Test {
protected:
    // The former services must come back in TearDown: m_ui dies with the fixture, and the
    // installed pointer would dangle.
    void SetUp() override { m_previousUi = AfxSetUiServices(&m_ui); }
    void TearDown() override { AfxSetUiServices(m_previousUi); }

    CRecordingUiServices m_ui;
    CUiServices* m_previousUi = nullptr;
};

TEST_F(FitPolynomialTest, FindsTheLeastSquaresCoefficients)
{
    const auto cubic = [](double x) { return 1 + 2 * x - x * x + 0.5 * x * x * x; };
    // Raw sensor counts as the force dialogs collect them.
    const auto forceCurve = [](double x) { return 3 + 0.02 * x + 1e-6 * x * x + 2e-10 * x * x * x; };
    // Sums (i + 1) * x^i for i from 0 to 9, so the expected coefficients are 1 to 10; at x = 1 the
    // sum is 55.
    const auto degreeNine = [](double x) {
        double sum = 0.0;
        double power = 1.0;
        for (int i = 0; i < 10; ++i, power *= x)
            sum += (i + 1) * power;
        return sum;
    };
    const Points counts = {1000, 2000, 3000, 4000, 5000, 6000};
    // Ten distinct x values for ten parameters, so the curve is fixed exactly. They lie within -1
    // and 1, where the high powers stay small.
    const Points nineX = {-1, -0.8, -0.6, -0.4, -0.2, 0.1, 0.3, 0.5, 0.7, 0.9};
    struct Case {
        const char* pszName;
        int nDegree;
        Points x;
        Points y;
        Points expected;
        double tolerance;   // relative to each coefficient
    };
    // The regression line by hand: the means are 1.5 and 1.25, the slope is 4.5 / 5 = 0.9, and the
    // constant is 1.25 - 0.9 * 1.5 = -0.1.
    const Case cases[] = {
        {"line through three points", 1, {0, 1, 2}, {1, 3, 5}, {1.0, 2.0}, 1e-12},
        {"cubic through four points", 3, {0, 1, 2, 3}, ValuesAt({0, 1, 2, 3}, cubic), {1, 2, -1, 0.5}, 1e-10},
        // Four points, two parameters: the regression line, not a
        // line through two of them.
        {"regression line", 1, {0, 1, 2, 3}, {0, 1, 1, 3}, {-0.1, 0.9}, 1e-11},
        {"constant is the mean", 0, {1, 2, 3}, {2, 4, 9}, {5.0}, 1e-12},
        {"y values past x unused", 1, {0, 1}, {1, 3, 1000, -1000}, {1.0, 2.0}, 1e-12},
        {"cubic on raw counts", 3, counts, ValuesAt(counts, forceCurve), {3, 0.02, 1e-6, 2e-10}, 1e-9},
        {"degree nine", 9, nineX, ValuesAt(nineX, degreeNine), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1e-7},
    };
    for (const Case& c : cases) {
        const FitResult fit = Fit(c.nDegree, c.x, c.y, TRUE);
        ASSERT_TRUE(fit.bFitted) << c.pszName;
        ASSERT_EQ(fit.coefs.size(), c.expected.size()) << c.pszName;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            // The bound scales with the coefficient: 2e-10 at a tolerance of 1e-9 may be off by
            // 2e-19. An expected 0 would demand an exact match.
            EXPECT_NEAR(fit.coefs[i], c.expected[i], c.tolerance * std::fabs(c.expected[i])) << c.pszName << ", a" << i;
        }
    }
    // The fits above ran with errors shown, so an empty list proves that success is silent.
    EXPECT_TRUE(m_ui.calls.empty());
}

TEST_F(FitPolynomialTest, FailuresLeaveNoCoefficientsAndSpeakOnlyWhenAsked)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* pszName;
        int nDegree;
        Points x;
        Points y;
        const char* pszText;
    };
    // Degree ten gets eleven points, enough for its parameters, so the degree alone is the reason
    // to refuse it. The square of 1e200 is beyond the range of a double although the value itself
    // is finite.
    const Case cases[] = {
        {"negative degree", -1, {0, 1, 2}, {1, 3, 5}, "No parameters to be fitted"},
        {"lowest degree", INT_MIN, {0, 1}, {1, 3}, "No parameters to be fitted"},
        {"degree ten", 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         "Degree above 9 not supported"},
        {"highest degree", INT_MAX, {0, 1}, {1, 3}, "Degree above 9 not supported"},
        // The exactly representable values make an exactly zero pivot; the
        // others leave rounding noise where the pivot would be 0.
        {"identical x of 2", 1, {2, 2, 2}, {0, 1, 2}, "gaussj: Singular matrix-2"},
        {"identical x of 0.1", 1, {0.1, 0.1, 0.1, 0.1, 0.1}, {0, 1, 2, 3, 4},
         "gaussj: Singular matrix-2"},
        {"identical x of a count", 2, {1234.567, 1234.567, 1234.567, 1234.567}, {0, 1, 2, 3},
         "gaussj: Singular matrix-2"},
        {"two x values for three parameters", 2, {1, 1, 2, 2}, {0, 1, 2, 3},
         "gaussj: Singular matrix-2"},
        {"fewer points than parameters", 3, {0, 1, 2}, {1, 3, 5}, "gaussj: Singular matrix-2"},
        {"no points", 0, {}, {}, "gaussj: Singular matrix-2"},
        {"x not a number", 1, {0, nan, 2}, {1, 3, 5}, "Point values out of range"},
        {"infinite y", 1, {0, 1, 2}, {1, inf, 5}, "Point values out of range"},
        {"squares overflow", 1, {1e200, 2e200}, {1, 2}, "Point values out of range"},
    };
    for (const Case& c : cases) {
        for (BOOL bShowErrors : {FALSE, TRUE}) {
            // The recorder serves all cases; without this the count of one box would fail from the
            // second case on.
            m_ui.Clear();
            const FitResult fit = Fit(c.nDegree, c.x, c.y, bShowErrors);
            EXPECT_FALSE(fit.bFitted) << c.pszName;
            EXPECT_TRUE(fit.coefs.empty()) << c.pszName;
            if (!bShowErrors) {
                EXPECT_TRUE(m_ui.calls.empty()) << c.pszName;
                continue;
            }
            ASSERT_EQ(m_ui.calls.size(), 1u) << c.pszName;
            const CRecordingUiServices::Call& box = m_ui.calls[0];
            EXPECT_EQ(box.kind, CRecordingUiServices::Kind::MessageBox) << c.pszName;
            EXPECT_EQ(std::string(box.text), c.pszText) << c.pszName;
            EXPECT_EQ(std::string(box.caption), "") << c.pszName;
            EXPECT_EQ(box.type, static_cast<UINT>(MB_OK)) << c.pszName;
        }
    }
}

TEST_F(FitPolynomialTest, AShorterYIsAnInvalidArgument)
{
    for (BOOL bShowErrors : {FALSE, TRUE}) {
        CCalibrationValues x;
        CCalibrationValues y;
        CCalibrationValues coefs;
        Fill(x, {0, 1, 2});
        Fill(y, {1, 3});
        Fill(coefs, {7.0, 8.0, 9.0});
        // A length mismatch raises with either flag and shows no box, unlike the failures above,
        // which return FALSE. The leftovers must be gone even though the call never returns.
        EXPECT_TRUE(ThrowsInvalidArg([&] { FitPolynomial(1, x, y, coefs, bShowErrors); }));
        EXPECT_EQ(coefs.GetSize(), 0);
    }
    EXPECT_TRUE(m_ui.calls.empty());
}

}  // namespace
