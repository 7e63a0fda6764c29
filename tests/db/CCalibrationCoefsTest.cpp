#include "db/CCalibrationCoefs.h"

#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

void Fill(CByteArray& blob, const std::vector<BYTE>& bytes)
{
    blob.RemoveAll();
    for (BYTE b : bytes)
        blob.Add(b);
}

std::vector<BYTE> Bytes(const CByteArray& blob)
{
    return std::vector<BYTE>(blob.GetData(), blob.GetData() + blob.GetSize());
}

void Fill(CCalibrationValues& array, const std::vector<double>& values)
{
    array.RemoveAll();
    for (double v : values)
        array.Add(v);
}

std::vector<double> ToVector(const CCalibrationValues& array)
{
    return std::vector<double>(array.GetData(), array.GetData() + array.GetSize());
}

const std::vector<BYTE> OneAndTwoAndAHalf = {0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                             0xF0, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x40};

} // namespace

TEST(CalibrationBlob, SavesTheCountThenTheDoubles)
{
    CCalibrationCoefs coefs;
    CByteArray blob;
    EXPECT_TRUE(coefs.SaveToBlob(blob, nullptr));
    EXPECT_EQ(Bytes(blob), (std::vector<BYTE>{0, 0, 0, 0}));

    CCalibrationValues source;
    Fill(source, {1.0, 2.5});
    EXPECT_TRUE(coefs.SaveToBlob(blob, &source));
    EXPECT_EQ(Bytes(blob), OneAndTwoAndAHalf);
    EXPECT_EQ(coefs.GetCount(), 2);

    // Definitions have the same form; without a source the object's own values are written.
    CCalibrationDefs defs;
    defs.LoadFromBlob(blob, nullptr);
    CByteArray again;
    defs.SaveToBlob(again);
    EXPECT_EQ(Bytes(again), OneAndTwoAndAHalf);
}

TEST(CalibrationBlob, LoadingReplacesTheListAndAppendsToTheOutput)
{
    CCalibrationCoefs coefs;
    CCalibrationValues first;
    Fill(first, {9.0, 9.0, 9.0});
    CByteArray unused;
    coefs.SaveToBlob(unused, &first);

    CCalibrationValues output;
    Fill(output, {7.0});
    CByteArray blob;
    Fill(blob, OneAndTwoAndAHalf);
    EXPECT_TRUE(coefs.LoadFromBlob(blob, &output));
    EXPECT_EQ(ToVector(coefs.GetValues()), (std::vector<double>{1.0, 2.5}));
    EXPECT_EQ(ToVector(output), (std::vector<double>{7.0, 1.0, 2.5}));
    EXPECT_DOUBLE_EQ(coefs.GetAt(1), 2.5);
    EXPECT_TRUE(ThrowsInvalidArg([&] { coefs.GetAt(2); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { coefs.GetAt(-1); }));

    // An empty blob empties the list and hands nothing on.
    EXPECT_TRUE(coefs.LoadFromBlob(CByteArray(), &output));
    EXPECT_EQ(coefs.GetCount(), 0);
    EXPECT_EQ(output.GetSize(), 3);
}

TEST(CalibrationBlob, CoefficientsThatAreNotFiniteReachTheCallerAsOne)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    CByteArray blob;
    CCalibrationDefs writer;
    CCalibrationValues source;
    Fill(source, {nan, 3.0, -inf});
    writer.SaveToBlob(blob, &source);

    CCalibrationCoefs coefs;
    CCalibrationValues output;
    coefs.LoadFromBlob(blob, &output);
    EXPECT_EQ(ToVector(output), (std::vector<double>{1.0, 3.0, 1.0}));
    EXPECT_TRUE(std::isnan(coefs.GetAt(0)));
    EXPECT_TRUE(std::isinf(coefs.GetAt(2)));

    // Definitions are handed on as they are.
    CCalibrationDefs defs;
    CCalibrationValues defOutput;
    defs.LoadFromBlob(blob, &defOutput);
    ASSERT_EQ(defOutput.GetSize(), 3);
    EXPECT_TRUE(std::isnan(defOutput[0]));
    EXPECT_TRUE(std::isinf(defOutput[2]));
}

TEST(CalibrationBlob, DamagedBlobsThrowWithoutFillingAnything)
{
    const std::vector<std::vector<BYTE>> damaged = {
        {0x02, 0x00},                                                 // count cut short
        {0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0},    // second value cut short
        {0xFF, 0xFF, 0xFF, 0xFF},                                     // negative count
        {0xFF, 0xFF, 0xFF, 0x7F},                                     // count far beyond the bytes
    };
    for (const auto& bytes : damaged) {
        CCalibrationCoefs coefs;
        CCalibrationValues output;
        CByteArray blob;
        Fill(blob, bytes);
        EXPECT_TRUE(ThrowsFrameworkException<CArchiveException>([&] { coefs.LoadFromBlob(blob, &output); }));
        EXPECT_EQ(coefs.GetCount(), 0);
        EXPECT_EQ(output.GetSize(), 0);
    }
}
