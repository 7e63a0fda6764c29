/*
 * Runs calibration objects and the calibration state table against fixed tables of expected
 * results. Each calibration object is created from its class name, given coefficients through a
 * blob save, and asked to turn a raw and a zero reading into a value. Cases run in a loop, so
 * failure messages carry the kind or state that identifies the row.
 */
#include "device/CMorvexCalibration.h"

#include "db/CCalibrationCoefs.h"
#include "device/CalibrationStateTable.h"
#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The blob is discarded: the helper relies on SaveToBlob also leaving the source's values in
// coefs, which the expected results depend on.
void SetCoefs(CCalibrationCoefs& coefs, const std::vector<double>& values)
{
    CCalibrationValues source;
    for (double value : values)
        source.Add(value);
    CByteArray blob;
    coefs.SaveToBlob(blob, &source);
}

// A kind made as the dialogs make it: by its class name.
std::unique_ptr<CMorvexCalibration> CreateKind(const char* pszClassName)
{
    CRuntimeClass* pClass = CRuntimeClass::FromName(pszClassName);
    // FromName gives null for an unregistered name, and the static_cast below is unchecked, so
    // both conditions must hold before an object is made.
    if (pClass == nullptr || !pClass->IsDerivedFrom(RUNTIME_CLASS(CMorvexCalibration)))
        return nullptr;
    std::unique_ptr<CMorvexCalibration> pKind(static_cast<CMorvexCalibration*>(pClass->CreateObject()));
    EXPECT_STREQ(pKind->GetRuntimeClass()->m_lpszClassName, pszClassName);
    return pKind;
}

// These kinds share one formula, (raw - zero) * first coefficient, and throw when there is no
// coefficient.
const char* const kLinearKinds[] = {"CCalibrationAccel",  "CCalibrationAngle", "CCalibrationDiameter",
                                    "CCalibrationHR",     "CCalibrationLength", "CCalibrationVelocity"};

struct CalibrateCase {
    const char* pszKind;
    std::vector<double> coefs;
    int nRaw;
    int nZero;
    double expected;
};

TEST(CMorvexCalibration, EachKindCalibratesTheRawValue)
{
    // This difference does not fit in an int, so a kind that subtracts before widening to double
    // fails these cases.
    const double kIntSpan = 4294967295.0;   // INT_MAX - INT_MIN
    std::vector<CalibrateCase> cases = {
        {"CMorvexCalibration", {2.0}, 100, 10, 0.0},
        // One coefficient: no constant term.
        {"CCalibrationForce", {2.0}, 100, 10, 180.0},
        {"CCalibrationForce", {2.0}, 100, 0, 200.0},
        // The constant stays with the zero value 0 and cancels otherwise.
        {"CCalibrationForce", {1.0, 2.0}, 5, 0, 11.0},
        {"CCalibrationForce", {1.0, 2.0}, 5, 1, 8.0},
        {"CCalibrationForce", {1.0, 2.0, 3.0}, 2, 1, 17.0 - 6.0},
        {"CCalibrationForce", {1.0, 2.0, 3.0, 4.0}, 2, 0, 49.0},
        {"CCalibrationForce", {1.0, 2.0, 3.0, 4.0}, 2, -1, 49.0 - (1.0 - 2.0 + 3.0 - 4.0)},
        // Powers in double: 100000^3 is far beyond an int.
        {"CCalibrationForce", {0.0, 0.0, 0.0, 1.0}, 100000, 0, 1e15},
        {"CCalibrationForce", {1.0, 2.0, 3.0, 4.0, 5.0}, 5, 1, 0.0},
        {"CCalibrationForce", {}, 5, 1, 0.0},
        {"CCalibrationVelocitySym", {}, 7, 3, 4.0},
        {"CCalibrationVelocitySym", {100.0, -3.0}, 7, 3, 4.0},
        {"CCalibrationVelocitySym", {0.5}, INT_MAX, INT_MIN, kIntSpan},
    };
    for (const char* pszKind : kLinearKinds) {
        cases.push_back({pszKind, {0.5}, 7, 3, 2.0});
        // Coefficients after the first are ignored: (7 - 3) * -2 = -8, whatever the 99s say.
        cases.push_back({pszKind, {-2.0, 99.0, 99.0}, 7, 3, -8.0});
        cases.push_back({pszKind, {1.0}, INT_MAX, INT_MIN, kIntSpan});
    }
    for (const CalibrateCase& c : cases) {
        std::unique_ptr<CMorvexCalibration> pKind = CreateKind(c.pszKind);
        ASSERT_NE(pKind, nullptr) << c.pszKind;
        CCalibrationCoefs coefs;
        SetCoefs(coefs, c.coefs);
        EXPECT_DOUBLE_EQ(pKind->Calibrate(c.nRaw, c.nZero, coefs), c.expected)
            << c.pszKind << " with " << c.coefs.size() << " coefficients, raw " << c.nRaw << ", zero " << c.nZero;
    }
}

TEST(CMorvexCalibration, LinearKindsNeedACoefficient)
{
    // An empty set is an error only for the linear kinds; the table above expects
    // CCalibrationForce to return 0 and CCalibrationVelocitySym the plain difference.
    const CCalibrationCoefs none;
    for (const char* pszKind : kLinearKinds) {
        std::unique_ptr<CMorvexCalibration> pKind = CreateKind(pszKind);
        ASSERT_NE(pKind, nullptr) << pszKind;
        EXPECT_TRUE(ThrowsInvalidArg([&] { pKind->Calibrate(7, 3, none); })) << pszKind;
    }
}

TEST(CalibrationStateTable, NamesAndCellValues)
{
    struct Row {
        int nState;
        const char* pszName;
        int nValue;
    };
    // States 4 and -1 lie just outside the named range 0 to 3 and must give an empty name and 0.
    const Row rows[] = {{0, "Done", 0},  {1, "Needed", 255}, {2, "No need", 0},
                        {3, "Post proc", 255}, {4, "", 0}, {-1, "", 0}};
    for (const Row& row : rows) {
        // Wrapping in std::string compares text rather than pointers, and needs a non-null name
        // even for unknown states.
        EXPECT_EQ(std::string(GetCalibrationStateName(row.nState)), row.pszName) << row.nState;
        EXPECT_EQ(GetCalibrationStateValue(row.nState), row.nValue) << row.nState;
    }
}

}  // namespace
