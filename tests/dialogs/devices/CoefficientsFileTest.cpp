// The coefficients file as the sensor calibration writes it, and the
// payloads of the two commands that carry it into the bike.

#include "dialogs/devices/CoefficientsFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a file that is accepted as it stands. The values come in as text, so a test can spoil a
// single one, or write it with a comma, and leave the rest good.
std::string File(const std::string& a = "0.12345", const std::string& b = "1.5", const std::string& c = "-2.25",
                 const std::string& crank = "175", const std::string& sensor = "12345")
{
    return "[Coefficients]\r\n[SensorID]\r\n" + sensor + "\r\n[Pre-calibration cycles]\r\n3\r\n[Offset]\r\n512\r\n[A]\r\n" +
           a + "\r\n[B]\r\n" + b + "\r\n[C]\r\n" + c + "\r\n[CrankLength]\r\n" + crank +
           "\r\n[Calibration table]\r\n1\t2\r\n";
}

// As ints the bytes print as plain numbers when a comparison fails, not as characters.
std::vector<int> Bytes(const BYTE* p, int n)
{
    return std::vector<int>(p, p + n);
}

}  // namespace

TEST(CoefficientsFile, ValuesAndPayloadsWithPointsOrCommasAlike)
{
    CoefficientsFileValues points;
    ASSERT_TRUE(ParseCoefficientsFile(File(), points));
    EXPECT_EQ(points.sensorId, 12345);
    EXPECT_EQ(points.offset, 512);
    EXPECT_DOUBLE_EQ(points.a, 0.12345);
    EXPECT_DOUBLE_EQ(points.b, 1.5);
    EXPECT_DOUBLE_EQ(points.c, -2.25);
    EXPECT_DOUBLE_EQ(points.crankLength, 175.0);

    BYTE id[6] = {};
    MakeSensorIdPayload(points.sensorId, id);
    // 12345 is 0x3039: its low seven bits are 57, the next seven are 96, and the four groups above
    // them are zero.
    EXPECT_EQ(Bytes(id, 6), (std::vector<int>{0, 0, 0, 0, 96, 57}));

    CoefficientsFileValues commas;
    ASSERT_TRUE(ParseCoefficientsFile(File("0,12345", "1,5", "-2,25", "175"), commas));
    BYTE withPoints[24] = {};
    BYTE withCommas[24] = {};
    MakeCoefficientsPayload(points, withPoints);
    MakeCoefficientsPayload(commas, withCommas);
    // Equal payloads show that both spellings were read as the same numbers, down to the last bit
    // that is sent.
    EXPECT_EQ(Bytes(withPoints, 24), Bytes(withCommas, 24));
    // The groups carry seven bits, so the top bit must stay clear. Values such as 0.12345, whose
    // singles have many bits set, put this to the test better than round ones.
    for (const BYTE b : withPoints)
        EXPECT_LT(b, 0x80);
}

TEST(CoefficientsFile, EachNumberTravelsAsItsReversedSingleInSevenBitGroups)
{
    // C, B, A and the crank length: 1.0 gives 0x0000803F, 0.5 0x0000003F.
    CoefficientsFileValues values;
    values.c = 1.0;
    values.b = 0.5;
    values.a = 1.0;
    values.crankLength = 0.5;
    BYTE payload[24] = {};
    MakeCoefficientsPayload(values, payload);
    // Traced for C: 0x0000803F has 63 in its low seven bits, then 0, then 2, then 0 and 0, and
    // goes out highest group first as 0, 0, 2, 0, 63. For B, 0x0000003F gives 0, 0, 0, 0, 63. The
    // pairs 0, 3 and 1, 1 stand before C and before the crank length.
    EXPECT_EQ(Bytes(payload, 24), (std::vector<int>{0, 3, 0, 0, 2, 0, 63, 0, 0, 0, 0, 63, 0, 0, 2, 0, 63, 1, 1, 0, 0,
                                                    0, 0, 63}));
    // Filled with nines first, so the zeros expected below must have been written by the call and
    // cannot be left over.
    BYTE id[6] = {9, 9, 9, 9, 9, 9};
    MakeSensorIdPayload(0, id);
    EXPECT_EQ(Bytes(id, 6), (std::vector<int>(6, 0)));
}

TEST(CoefficientsFile, FilesThatAreNotCoefficientsFilesAreRefused)
{
    const std::string good = File();
    const std::string endsAtTable = good.substr(0, good.find("[Calibration table]") + 19);
    std::string swapped = good;
    // [B] and [C] change places: the values would be read across sections.
    swapped.replace(swapped.find("[B]"), 3, "[X]");
    // The first marker waits as [X] meanwhile. Renamed to [C] at once, it would be the first [C]
    // found here, and the two markers would end up as they began.
    swapped.replace(swapped.find("[C]"), 3, "[B]");
    swapped.replace(swapped.find("[X]"), 3, "[C]");
    std::string noC = good;
    noC.replace(noC.find("[C]"), 3, "[D]");
    // Each text differs from the good file in one respect, except the empty one, so a refusal
    // points at its cause. The wide values are one character over: 13 against 12 and 51 against
    // 50.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"ending exactly at the last marker", endsAtTable},
        {"markers out of order", swapped},
        // "[Coefficients]" and "[Calibration table]" do not stand in for it.
        {"no [C]", noC},
        {"a sensor id wider than 12", File("1", "1", "1", "175", std::string(13, '1'))},
        {"a value wider than 50", File(std::string(51, '1'))},
        {"a value that is no number", File("0.1x")},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        CoefficientsFileValues values;
        // A mark that parsing would overwrite. It must survive a refusal, so a caller keeps its
        // old values when a file is not taken.
        values.sensorId = 77;
        EXPECT_FALSE(ParseCoefficientsFile(c.text, values)) << c.what;
        EXPECT_EQ(values.sensorId, 77) << c.what << ": nothing taken over";
    }
    CoefficientsFileValues values;
    // The counterpart of the first case above: the same text with a line end behind the marker is
    // accepted, so it was the missing rest that had it refused.
    EXPECT_TRUE(ParseCoefficientsFile(endsAtTable + "\r\n", values)) << "one byte after the marker is enough";
}
