/*
 * Checks a stroke's values by working them out again from the ride's samples, then reads one back
 * out of the encoded report. The second test takes the reports from a running bike over a local
 * socket and counts live samples to see where each stroke report falls. Both rest on the ride
 * being a function of the stroke or sample number alone, so expected values can be computed apart
 * from the stream.
 */
#include "tools/bikesim/ModelBBikeSim.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TEST(BikesimModelBStrokes, AStrokesValuesAreTheSumsOfItsSamples)
{
    const bikesim::ModelBStrokeValues v = bikesim::ModelBRideStrokeValues(3);
    double dSum = 0, dLeft = 0;
    int nPeak = 0;
    // Stroke 3 covers samples 150 to 199; its first 25 make up the left share.
    for (long k = 0; k < bikesim::ModelBRideStrokeSamples; ++k) {
        const int nForce = bikesim::ModelBRideSample(3 * bikesim::ModelBRideStrokeSamples + k).nForce;
        dSum += nForce;
        dLeft += k < bikesim::ModelBRideStrokeSamples / 2 ? nForce : 0;
        nPeak = std::max(nPeak, nForce);
    }
    EXPECT_FLOAT_EQ(v[0], static_cast<float>(dSum));
    EXPECT_FLOAT_EQ(v[1], 0.5f);
    EXPECT_FLOAT_EQ(v[2], static_cast<float>(dLeft));
    EXPECT_FLOAT_EQ(v[4], static_cast<float>(nPeak));
    EXPECT_LT(v[5], 0.25f);
    EXPECT_GE(v[6], 0.25f);

    const bikesim::HidReport report = bikesim::ModelBStrokeReport(v, 84);
    EXPECT_EQ(report[0], 35);
    EXPECT_EQ(report[2], 84);
    float f = 0;
    // The floats follow three leading bytes, so value 4 starts at byte 19, which is not
    // float-aligned and is therefore copied out.
    std::memcpy(&f, report.data() + 3 + 4 * 4, 4);
    EXPECT_EQ(f, v[4]);
}

// The scripted ride sends a stroke report right after the live report in
// which each stroke of 50 samples ends, with that stroke's values.
TEST(BikesimModelBStrokes, TheRideReportsEveryStrokeAfterItsLastSample)
{
    char pattern[] = "/tmp/morvex-simb-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    bikesim::ModelBBikeSim bike(folder, 0x1209, 0x0001, "1");
    ASSERT_TRUE(bike.Start());
    bike.SetStrokeReportId(84);
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, bike.SocketPath().c_str(), sizeof(addr.sun_path) - 1);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ASSERT_TRUE(bike.WaitForConnection(10000));
    bike.SetLiveInterval(1);

    long nSamples = 0;
    int nStrokes = 0;
    while (nStrokes < 3) {
        bikesim::HidReport report{};
        // A SOCK_SEQPACKET socket keeps message boundaries, so one recv yields exactly one report.
        ASSERT_EQ(recv(fd, report.data(), report.size(), 0), 64);
        if (report[2] == 53) {
            nSamples += 4;
            continue;
        }
        ASSERT_EQ(report[2], 84);
        // Live reports carry four samples each, so a stroke can end inside one: the first ends at
        // sample 50, within the 13th report, when nSamples is 52. That gives 52 / 50 = 1 and a
        // remainder of 2; a remainder of 4 or more would mean the stroke report came a live report
        // late.
        EXPECT_EQ(nSamples / bikesim::ModelBRideStrokeSamples, nStrokes + 1);
        EXPECT_LT(nSamples % bikesim::ModelBRideStrokeSamples, 4);
        EXPECT_EQ(report, bikesim::ModelBStrokeReport(bikesim::ModelBRideStrokeValues(nStrokes), 84));
        ++nStrokes;
    }
    close(fd);
    bike.Stop();
    EXPECT_GE(bike.StrokeReportsQueued(), 3);
    std::system(("rm -rf " + folder).c_str());
}

} // namespace
