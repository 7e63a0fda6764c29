// What the race bars write and where: the semaphore's lines and row
// height, the track's scale, icon and read-out places, the distance
// scales' ticks and captions.

#include "race/CRFL_Bar_Race_Distance.h"
#include "race/CRFL_Bar_Race_RaceTrack.h"
#include "race/CRFL_Bar_Race_Semaphore.h"
#include "session/race/CMORFL_Person.h"

#include <gtest/gtest.h>

namespace {

using Semaphore = CRFL_Bar_Race_Semaphore;
using Track = CRFL_Bar_Race_RaceTrack;

TEST(RaceSemaphoreTexts, RowHeightTakesTheLargestThatFitsTheSpaceLeft)
{
    struct Case {
        int nBar, nRacers, nCurrent, nExpected;
    };
    const Case cases[] = {
        {400, 3, 12, 40},   // 400 + 36 - 200 = 236 > 120
        {400, 3, 40, 40},   // the next paint keeps it
        {250, 3, 12, 28},   // 86: 84 fits, 120 does not
        {230, 3, 12, 18},   // 66: 54 fits
        {210, 3, 12, 12},   // 46: nothing larger fits
    };
    for (const Case& c : cases)
        EXPECT_EQ(Semaphore::RowHeightFor(c.nBar, c.nRacers, c.nCurrent), c.nExpected) << c.nBar;
}

TEST(RaceSemaphoreTexts, TheCountdownSpellsStartWithItsDigitAndGoFollows)
{
    const std::vector<CString> seven = Semaphore::CountdownRows(7);
    ASSERT_EQ(seven.size(), 10u);
    EXPECT_EQ(seven[0], CString(' ', 36));
    EXPECT_EQ(seven[2], "    ~~~   ~~~~~   ~~~   ~~~~   ~~~~~");
    const std::vector<CString> three = Semaphore::CountdownRows(3);
    EXPECT_EQ(three[0].GetLength(), 49);
    EXPECT_EQ(three[2], CString("    ~~~   ~~~~~   ~~~   ~~~~   ~~~~~") + "        ~~~  ");
    EXPECT_EQ(three[8], CString("    ~~~     ~    ~   ~  ~   ~    ~  ") + "        ~~~  ");
    EXPECT_EQ(Semaphore::CountdownRows(1)[3], CString("   ~   ~    ~    ~   ~  ~   ~    ~  ") + "        ~~   ");
    const std::vector<CString> go = Semaphore::GoRows();
    ASSERT_EQ(go.size(), 10u);
    EXPECT_EQ(go[6], "   ~  ~~  ~   ~ ");
}

TEST(RaceSemaphoreTexts, TheTimeLineCountsWholeSeconds)
{
    EXPECT_EQ(Semaphore::TimeLine(5), "Time        : 00:00:05.00");
    EXPECT_EQ(Semaphore::FormatElapsedSeconds(3725), "01:02:05.00");
    EXPECT_EQ(Semaphore::FormatElapsedSeconds(-1), "");
}

TEST(RaceSemaphoreTexts, TheRankingGivesTheGapToTheLeaderInRoundedMetres)
{
    CMORFL_Person leader, second;
    leader.m_strFirstName = "Anna";
    leader.m_strLastName = "Berg";
    leader.m_dCoveredDistance = 250.4;
    second.m_strFirstName = "Bea";
    second.m_strLastName = "Berg";
    second.m_dCoveredDistance = 239.6;
    const std::vector<CString> lines = Semaphore::RankingLines({}, {&leader, &second});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Name                                 Distance    Diff. ");
    EXPECT_EQ(lines[1], "01. Anna Berg                           250 m          ");
    EXPECT_EQ(lines[2], "02. Bea Berg                            240 m    -10 m ");
    EXPECT_TRUE(Semaphore::RankingLines({}, {}).empty());
}

TEST(RaceTrackPlaces, ScaleIconAndReadOuts)
{
    // A 347-pixel track area is drawn 340 wide.
    EXPECT_EQ(Track::ScaleWidth(0, 347 + 100 + 310 + 2, 100, 310), 340);
    // At the left edge the icon's right edge (left + 15) sits on the scale start.
    EXPECT_EQ(Track::IconLeft(28, 100.0, 100.0, 150.0, 340), 28 + 15);
    EXPECT_EQ(Track::IconLeft(28, 125.0, 100.0, 150.0, 340), 28 + 170 + 15);
    EXPECT_EQ(Track::IconLeft(28, 99.9, 100.0, 150.0, 340), -1);
    // Three shown modules: read-outs at right - 300, -200, -100; margin 304.
    EXPECT_EQ(Track::ReadoutLeft(1000, 0, 3), 700);
    EXPECT_EQ(Track::ReadoutLeft(1000, 2, 3), 900);
    EXPECT_EQ(Track::RightMarginFor(3), 304);
}

TEST(RaceDistanceScale, TicksLabelsAndCaptions)
{
    using Scale = CRFL_Bar_Race_Distance;
    // 50 m wide from 123 m on 340 px: every 5 m, the 120 m tick left of the
    // area skipped, so the labels start at 125 m.
    const auto ticks = Scale::Ticks(123.0, 50.0, 101, 340);
    ASSERT_EQ(ticks.size(), 10u);
    EXPECT_EQ(Scale::TickLabel(ticks.front().dMetres), "125m");
    EXPECT_EQ(ticks.front().x, 101 + static_cast<int>(2.0 / 50.0 * 340));
    EXPECT_EQ(Scale::TickLabel(ticks.back().dMetres), "170m");
    EXPECT_DOUBLE_EQ(ticks[1].dMetres - ticks[0].dMetres, 5.0);
    // From 0 all eleven, the first on the area's start.
    const auto whole = Scale::Ticks(0.0, 500.0, 101, 340);
    ASSERT_EQ(whole.size(), 11u);
    EXPECT_EQ(whole.front().x, 101);
    EXPECT_EQ(whole.back().x, 441);
    EXPECT_EQ(Scale::TickLabel(whole.back().dMetres), "500m");
    // A window of no width (a race of no distance) has no scale.
    EXPECT_TRUE(Scale::Ticks(0.0, 0.0, 101, 340).empty());
    // Three captions head the read-out columns.
    EXPECT_EQ(Scale::CaptionLeft(1000, 0, 3), 700);
    EXPECT_EQ(Scale::CaptionLeft(1000, 2, 3), 900);
}

} // namespace
