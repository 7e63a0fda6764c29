// The race report written from a race of known racers through the race
// source, with the staged "RACEFILE" components of model A and rows made
// for a test.

#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/generated/ParametersSets.h"
#include "platform/dao/COleVariant.h"
#include "platform/display/CHeadlessDisplay.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/PngPixels.h"
#include "tests/views/reports/ReportPageShot.h"
#include "views/reports/CReport.h"
#include "views/reports/CReportElement.h"
#include "views/reports/race/CMvxRep_RaceFile.h"
#include "views/reports/race/CRaceReportSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Exercises the race report writer against a hand-filled race instead of a real one. CKnownRace
// stands in for the race source. The fixture fills it with one complete race and no racers, and
// each test changes only what it is about. A test then calls CMvxRep_RaceFile::Build on a CReport
// and reads back the elements, mostly through Texts and ValueAfter, which treat the report as a
// flat list in building order. Parameters and component rows live in the database sets, not in the
// report, so they have to be set before Build runs.
class CKnownRace : public CRaceReportSource {
public:
    // The pointer aims into this object, so it holds only while the race lives. Clearing bHasFile
    // gives null, which is how a test plays a source with no race file.
    const CRaceReportFile* GetRaceReportFile() const override { return bHasFile ? &file : nullptr; }
    std::vector<CRaceReportRacer> GetRankedRacers() const override { return racers; }

    bool bHasFile = true;
    CRaceReportFile file;
    std::vector<CRaceReportRacer> racers;
};

class CMvxRep_RaceFileTest : public PFLDatabaseTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the tests work on its database. A fatal failure in
        // SetUp keeps the test body from running, so a missing display stops the test here.
        PFLDatabaseTest::SetUp();
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        race_.file.strSubDeviceType = "SDE_ZENTROVA";
        // One value feeds two lines of the report: the date part goes to "Date:" and the time part
        // to "Time:".
        race_.file.dateTime = COleDateTime(2024, 5, 18, 14, 30, 5);
        race_.file.strFileName = "RACE_18052024_143005.rdb";
        race_.file.strCompetition = "Spring Cup";
        race_.file.strClass = "Open";
        race_.file.strRace = "Final";
        race_.file.dDistance = 2000.0;
        race_.file.strGender = "Women";
        race_.file.strTown = "Brno";
        race_.file.strCountry = "Czechia";
        race_.file.strComment = "Calm water";
    }

    // The texts in building order, page numbers left out.
    static std::vector<std::string> Texts(const CReport& report)
    {
        std::vector<std::string> texts;
        for (const CReportElement* pElement : report.GetElements())
            if (const auto* p = dynamic_cast<const CTextBox*>(pElement); p != nullptr && dynamic_cast<const CPageNum*>(p) == nullptr)
                texts.emplace_back(p->GetText().GetString());
        return texts;
    }
    static std::string ValueAfter(const std::vector<std::string>& texts, const std::string& label)
    {
        for (size_t i = 0; i + 1 < texts.size(); ++i)
            if (texts[i] == label)
                return texts[i + 1];
        return "<none>";
    }
    // The ranking list's own elements: what stands after "Time" up to the
    // page footer, each as its text or "rule".
    static std::vector<std::string> RankingElements(const CReport& report)
    {
        std::vector<std::string> seen;
        // The match is on "Time" exactly, so the "Time:" label of the file lines doesn't start the
        // list. The heading itself is skipped by the continue. Without that heading the result is
        // empty.
        bool bAfterTime = false;
        const auto& elements = report.GetElements();
        // The last three elements are the footer's rule, page number and its
        // page end; the list stops before them.
        for (size_t i = 0; i + 2 < elements.size(); ++i) {
            const CReportElement* pElement = elements[i];
            const auto* pText = dynamic_cast<const CTextBox*>(pElement);
            if (!bAfterTime) {
                bAfterTime = pText != nullptr && pText->GetText() == "Time";
                continue;
            }
            // Anything that isn't a text box is recorded as "rule", whatever element it is.
            seen.push_back(pText != nullptr ? std::string(pText->GetText().GetString()) : "rule");
        }
        return seen;
    }

    CKnownRace race_;
};

TEST_F(CMvxRep_RaceFileTest, TheStagedComponentsPrintTheRaceTheFileAndTheRanking)
{
    // Ida has no splits, which is the case that prints "--" instead of a clock.
    race_.racers = {{"Eva", "Kral", {1234.0, 45678.9}}, {"Ida", "Bor", {}}};
    // All on one page.
    ASSERT_TRUE(g_pMPA_ParametersSet->SetParameterBool("Report_RFL_PrintWithBreaks", FALSE));
    CReport report;
    ASSERT_TRUE(CMvxRep_RaceFile().Build(report, &race_));
    const std::vector<std::string> texts = Texts(report);
    // The title uses the device name found through the sub-device, so the expectation follows the
    // database instead of a fixed name.
    const std::string title = std::string(g_pMPA_DevicesSet->GetDeviceNameOfSubDevice("SDE_ZENTROVA")) + " Race Report";
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], title) << "the page header";
    EXPECT_EQ(texts[1], title);
    EXPECT_EQ(report.GetPageHeaderText(), title.c_str());
    // The date and time go through the same locale formatting as a report would use, so the test
    // doesn't depend on the machine's settings. 30 December 1899 is day zero of an OLE date, which
    // leaves a pure time of day.
    const std::vector<std::pair<std::string, std::string>> lines = {
        {"Competition:", "Spring Cup"}, {"Class:", "Open"},     {"Race:", "Final"},
        {"Distance:", "2000 m"},        {"Gender:", "Women"},   {"Town:", "Brno"},
        {"Country:", "Czechia"},        {"Comment:", "Calm water"},
        {"Date:", COleDateTime(2024, 5, 18, 0, 0, 0).Format(VAR_DATEVALUEONLY).GetString()},
        {"Time:", COleDateTime(1899, 12, 30, 14, 30, 5).Format(VAR_TIMEVALUEONLY).GetString()},
        {"File name:", "RACE_18052024_143005.rdb"},
    };
    for (const auto& [label, value] : lines)
        EXPECT_EQ(ValueAfter(texts, label), value) << label;
    // The last split (hundredths) as a clock; none gives "--".
    EXPECT_EQ(ValueAfter(texts, "01. Eva Kral"), "0:07:36.78");
    EXPECT_EQ(ValueAfter(texts, "02. Ida Bor"), "--");
    EXPECT_EQ(report.GetCurrentPage(), 0);
    EXPECT_EQ(report.GetPageCount(), 1);
    // The race title and the ranking heading are font 3, which the race
    // report makes 12 pt and upright.
    LOGFONT lf{};
    ASSERT_NE(report.GetFont(3), nullptr);
    report.GetFont(3)->GetLogFont(&lf);
    EXPECT_FALSE(lf.lfItalic);
}

// "Break after component": the race, the file and the ranking each on a
// page of their own; without it all three share the one page.
TEST_F(CMvxRep_RaceFileTest, BreakAfterComponentStartsEachGroupOnAPageOfItsOwn)
{
    race_.racers = {{"Eva", "Kral", {1234.0}}};
    // TRUE has to stay last: the parameter keeps its value after the loop, and the report built
    // below it needs the breaks switched on.
    for (const auto& [bBreaks, nPages] : {std::pair{FALSE, 1}, std::pair{TRUE, 3}}) {
        ASSERT_TRUE(g_pMPA_ParametersSet->SetParameterBool("Report_RFL_PrintWithBreaks", bBreaks));
        CReport report;
        ASSERT_TRUE(CMvxRep_RaceFile().Build(report, &race_));
        EXPECT_EQ(report.GetPageCount(), nPages) << bBreaks;
    }
    CReport report;
    ASSERT_TRUE(CMvxRep_RaceFile().Build(report, &race_));
    // Finds the first page holding a text box with exactly this text. A page's elements run from
    // its first element up to, but not including, its end element. Pages count from 0, and -1
    // means the text is on none of them.
    auto pageOf = [&](const std::string& text) {
        for (int n = 0; n < report.GetPageCount(); ++n)
            for (int i = report.GetPageFirstElement(n); i < report.GetPageEndElement(n); ++i)
                if (const auto* p = dynamic_cast<const CTextBox*>(report.GetElements()[static_cast<size_t>(i)]);
                    p != nullptr && p->GetText() == text.c_str())
                    return n;
        return -1;
    };
    EXPECT_EQ(pageOf("Competition:"), 0);
    EXPECT_EQ(pageOf("File name:"), 1);
    EXPECT_EQ(pageOf("01. Eva Kral"), 2);
}

// An empty text drops the whole line, label included, so ValueAfter finds no label. The distance
// is a number with no empty state, so 0.0 still prints as "0 m".
TEST_F(CMvxRep_RaceFileTest, EmptyValuesGiveNoLineButTheDistanceAlwaysPrints)
{
    race_.file.strTown.Empty();
    race_.file.strCountry.Empty();
    race_.file.strComment.Empty();
    race_.file.dDistance = 0.0;
    CReport report;
    ASSERT_TRUE(CMvxRep_RaceFile().Build(report, &race_));
    const std::vector<std::string> texts = Texts(report);
    for (const char* label : {"Town:", "Country:", "Comment:"})
        EXPECT_EQ(ValueAfter(texts, label), "<none>") << label;
    EXPECT_EQ(ValueAfter(texts, "Distance:"), "0 m");
    EXPECT_EQ(ValueAfter(texts, "Competition:"), "Spring Cup");
}

TEST_F(CMvxRep_RaceFileTest, TheRankingListNumbersItsRacersAndIsTwoRulesWithoutAny)
{
    {
        CReport report;
        ASSERT_TRUE(CMvxRep_RaceFile().Build(report, &race_));
        const std::vector<std::string> texts = Texts(report);
        // With no racers the headings are still written, one directly after the other: "Ranking
        // List", "Name", "Time".
        EXPECT_EQ(ValueAfter(texts, "Ranking List"), "Name");
        EXPECT_EQ(ValueAfter(texts, "Name"), "Time");
        EXPECT_EQ(RankingElements(report), (std::vector<std::string>{"rule", "rule"}));
    }
    race_.racers.clear();
    // Twelve racers take the numbering from one digit to two, from "09." to "10.". Their times run
    // from 100 to 1200 hundredths, so each row is distinct.
    for (int i = 0; i < 12; ++i)
        race_.racers.push_back({"Rider", std::to_string(i + 1).c_str(), {100.0 * (i + 1)}});
    CReport report;
    ASSERT_TRUE(CMvxRep_RaceFile().Build(report, &race_));
    const std::vector<std::string> seen = RankingElements(report);
    // One rule in front, a name and a time for each of the 12 racers, and one rule behind: 26
    // entries. Racer i therefore has the name at 1 + 2i and the time at 2 + 2i; for i = 11 these
    // are 23 and 24, just before the closing rule at 25.
    ASSERT_EQ(seen.size(), 2u + 24u);
    EXPECT_EQ(seen.front(), "rule");
    for (int i = 0; i < 12; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "%02d. Rider %d", i + 1, i + 1);
        EXPECT_EQ(seen[1 + 2 * static_cast<size_t>(i)], name);
        EXPECT_EQ(seen[2 + 2 * static_cast<size_t>(i)],
                  CMvxRep_RaceFile::FormatRacerTime({100.0 * (i + 1)}).GetString());
    }
    EXPECT_EQ(seen.back(), "rule");
    // The loop compares the report with FormatRacerTime itself, so this fixed value pins down the
    // format: 100 hundredths are one second.
    EXPECT_EQ(CMvxRep_RaceFile::FormatRacerTime({100.0}), "0:00:01.00");
}

// A good build comes first so that there is content to lose. Both refusals, a source without a
// file and no source at all, must return false before they touch the report.
TEST_F(CMvxRep_RaceFileTest, WithoutARaceFileTheBuildFailsAndTheReportStays)
{
    race_.racers = {{"Eva", "Kral", {1234.0}}};
    CReport report;
    ASSERT_TRUE(CMvxRep_RaceFile().Build(report, &race_));
    const std::vector<std::string> before = Texts(report);
    const int nPages = report.GetPageCount();
    race_.bHasFile = false;
    EXPECT_FALSE(CMvxRep_RaceFile().Build(report, &race_));
    EXPECT_FALSE(CMvxRep_RaceFile().Build(report, nullptr));
    EXPECT_EQ(Texts(report), before);
    EXPECT_EQ(report.GetPageCount(), nPages);
}

TEST_F(CMvxRep_RaceFileTest, AGroupNotUsedHidesItsItemsAndUnknownKeysPrintNothing)
{
    CMPA_ReportCompsToDeviceSet* pSet = g_pMPA_ReportCompsToDeviceSet;
    ASSERT_NE(pSet, nullptr);
    // The race names the sub-device SDE_ZENTROVA, but component rows are kept under the device
    // DE_ZENTROVA. The staged rows have to go first, or they would print alongside the ones added
    // below.
    ASSERT_TRUE(pSet->DeleteWhere("WHERE DEVICETYPE = ?1 AND TYPE = 'RACEFILE'", {COleVariant(CString("DE_ZENTROVA"))}));
    struct Row {
        const char* key;
        short nLevel;
        BOOL bUsed;
    };
    // Level 1 opens a group and level 2 is an item in it. The race has a town and a competition,
    // so their absence from the report comes from these rows and not from empty values.
    const Row rows[] = {
        {"RP_RFL_RACEINFO_TOWN", 2, TRUE},   // before any group: never
        {"RP_RFL_RACEINFO", 1, FALSE},       {"RP_RFL_RACEINFO_COMPETITION", 2, TRUE},
        {"RP_RFL_FILEINFO", 1, TRUE},        {"RP_RFL_FILEINFO_FILENAME", 2, TRUE},
        {"RP_RFL_NOTHING", 2, TRUE},         {"RP_RFL_FILEINFO_DATE", 2, FALSE},
    };
    short nId = 700;
    for (const Row& row : rows) {
        pSet->AddNew();
        pSet->m_ID = nId++;
        pSet->m_DeviceType = "DE_ZENTROVA";
        pSet->m_Type = "RACEFILE";
        pSet->m_ComponentType = row.key;
        pSet->m_Level = row.nLevel;
        pSet->m_Visible = TRUE;
        pSet->m_Used = row.bUsed;
        pSet->Update();
    }
    CReport report;
    ASSERT_TRUE(CMvxRep_RaceFile().Build(report, &race_));
    const std::vector<std::string> texts = Texts(report);
    ASSERT_EQ(texts.size(), 4u) << "header, title, the file name line";
    EXPECT_EQ(texts[2], "File name:");
    EXPECT_EQ(texts[3], "RACE_18052024_143005.rdb");
    // An unknown key gives -1. The lookup ignores case, and ids count from 1, so the last of the
    // 15 race keys has id 15.
    EXPECT_EQ(CMvxRep_RaceFile::GetComponentId("RP_RFL_NOTHING"), -1);
    EXPECT_EQ(CMvxRep_RaceFile::GetComponentId("rp_rfl_rankinginfo_names"), 15);
}

// "Print color" prints each racer's ranking line in the racer's colour;
// off, the page holds no colour at all.
TEST_F(CMvxRep_RaceFileTest, PrintColorPrintsEachRankingLineInItsRacersColour)
{
    CRaceReportRacer eva{"Eva", "Kral", {1234.0}};
    eva.crColor = RGB(220, 0, 0);
    CRaceReportRacer ida{"Ida", "Bor", {2345.0}};
    ida.crColor = RGB(0, 0, 220);
    race_.racers = {eva, ida};
    ASSERT_TRUE(g_pMPA_ParametersSet->SetParameterBool("Report_RFL_PrintWithBreaks", FALSE));
    reporttest::CReportShots shots;
    // The limits accept only strongly coloured pixels. A red letter edge blended half with white
    // is about (237, 127, 127) and doesn't count, and neither does black text.
    auto red = [](COLORREF c) { return GetRValue(c) > 150 && GetGValue(c) < 90 && GetBValue(c) < 90; };
    auto blue = [](COLORREF c) { return GetBValue(c) > 150 && GetRValue(c) < 90 && GetGValue(c) < 90; };
    for (const BOOL bColours : {TRUE, FALSE}) {
        ASSERT_TRUE(g_pMPA_ParametersSet->SetParameterBool("Report_RFL_PrintColors", bColours));
        CReport report;
        ASSERT_TRUE(CMvxRep_RaceFile().Build(report, &race_));
        // Each pass has its own picture name, so the second shot doesn't replace the first.
        testsupport::PngPixels png(shots.Shot(report, bColours ? "race_colours" : "race_black"));
        ASSERT_TRUE(png.Ok());
        const CRect page(0, 0, reporttest::kShotWidth, reporttest::kShotHeight);
        if (bColours) {
            EXPECT_GT(png.Count(page, red), 20);
            EXPECT_GT(png.Count(page, blue), 20);
        } else {
            EXPECT_EQ(png.Count(page, red) + png.Count(page, blue), 0);
        }
    }
}

} // namespace
