#include "session/analysis/CMOPAM_StrokeCadenceHR.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/session/analysis/AnalyseTestHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int S = PERIODE_END;
constexpr int B = PERIODE_FIRST_END;
constexpr int I = PERIODE_TIME_TICK;
constexpr int F = PERIODE_TIME_FIRST;

constexpr double kNone = NAN;
// The circumference of the rider's 170 mm crank.
const double kCircumference = 170.0 / 1000.0 * 6.283185307179586;

constexpr const char* ModelA = "SDE_ZENTROVA";    // sub-device 3
constexpr const char* ModelB = "SDE_ZENTROVA_B";  // sub-device 28

// A recalled personal file of one bike below its files list, with a rider
// (80 kg, 170 mm crank) and one module list whose members the test picks by
// key. The members are bound as an analysis binds them (context, module
// reset, inputs and device constant) and stepped with a scripted detector
// word; channel 0 carries the heart-rate members' raw input.
class StrokeCadenceHRTest : public PFLDatabaseTest {
protected:
    void SetUp() override
    {
        PFLDatabaseTest::SetUp();
        m_helper.SetChannelCount(1);
    }

    // nSpeed: Setup_Analysis_Speed (0: a step is 0.005 s, 1: 0.025 s).
    void MakeFile(const char* subDevice, int nSpeed = 0)
    {
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Speed", nSpeed);
        m_members.clear();
        m_files = std::make_unique<CMOPFL_MonitorFiles>();
        m_files->SetWindowType(WNDTYPE_PFL_RECALL);
        CMOPFL_Recall* pFile = CString(subDevice) == ModelB ? static_cast<CMOPFL_Recall*>(new CMOPFL_RecallZentRovaB)
                                                           : new CMOPFL_RecallZentRova;
        pFile->SetSubDeviceType(subDevice);
        m_files->InsertChild(pFile, -1, FALSE);
        auto* pPerson = new CMOPFL_MoPerson;
        pFile->InsertChild(pPerson, -1, FALSE);
        pPerson->m_fWeight = 80.0f;
        CMorvexFileSpecialFields* pFields = pFile->GetSpecialFields();
        pFields->LoadFromBlob(&pPerson->m_specialFieldsBytes);
        pFields->SetValue(SPECIALFIELD_CRANK_RADIUS, "170");
        m_pList = new CMOPFL_AnalyseModules;
        pPerson->InsertChild(m_pList, -1, FALSE);
        m_pFile = pFile;
    }

    CMOPAM* Add(const char* key)
    {
        auto* pModule = new CMOPFL_AnalyseModule;
        pModule->m_strModuleName = key;
        pModule->m_strModuleType = key;
        m_pList->InsertChild(pModule, -1, FALSE);
        auto* pMember = dynamic_cast<CMOPAM*>(CreateObjectByTypeId(GetAnalyseModuleTypeId(key)));
        EXPECT_NE(pMember, nullptr) << key;
        pModule->SetParameter(pMember);
        pMember->SetAnalyseModule(pModule);
        CMOII_AM info(1, 0);
        pMember->Init(&info);
        pMember->SetWindowType(-1, WNDTYPE_PFL_RECALL);
        if (pMember->GetExpectedInputCount() == 1)
            pMember->AddInputChannel(0);
        m_members[key] = pMember;
        return pMember;
    }

    // nSubDeviceId: an id given after the binding, for a sub-device without a row.
    void Bind(int nSubDeviceId = -1)
    {
        m_helper.SetDocumentFile(m_pFile);
        m_helper.BindParameters();
        m_pList->ResetModules();
        m_pList->BindModules();
        if (nSubDeviceId != -1) {
            for (auto& [key, pMember] : m_members)
                pMember->SetSubDeviceId(nSubDeviceId);
        }
    }

    void Step(int nFlags, SHORT nRaw = 0)
    {
        m_helper.SetDetectorFlags(nFlags);
        m_helper.m_rawValues[0] = nRaw;
        for (auto& [key, pMember] : m_members) {
            ASSERT_TRUE(pMember->ReportBadComponents()) << key;
            pMember->Step();
        }
    }
    // A stroke of n steps after the last boundary: n - 1 plain steps, then
    // the end; the reading stays on the channel throughout.
    void Stroke(int nSteps, SHORT nReading = 0, int nEnd = S)
    {
        for (int i = 1; i < nSteps; ++i)
            Step(0, nReading);
        Step(nEnd, nReading);
    }

    std::vector<double> Values(const std::string& key) const
    {
        const CMODoubleArray& values = m_members.at(key)->GetAnalyseModule()->GetValues();
        return std::vector<double>(values.GetData(), values.GetData() + values.GetSize());
    }

    CTestAnalyseHelper m_helper;
    std::unique_ptr<CMOPFL_MonitorFiles> m_files;
    CMOPFL* m_pFile = nullptr;
    CMOPFL_AnalyseModules* m_pList = nullptr;
    std::map<std::string, CMOPAM*> m_members;
};

// Each value within the last printed digit; NaN expects no value.
void ExpectNear(double actual, double expected, double tolerance = 0.005)
{
    if (std::isnan(expected))
        EXPECT_FALSE(std::isfinite(actual)) << actual;
    else
        EXPECT_NEAR(actual, expected, tolerance);
}
void ExpectValues(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance = 0.005)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "stroke " << i + 1);
        ExpectNear(actual[i], expected[i], tolerance);
    }
}

TEST_F(StrokeCadenceHRTest, EachStrokeGivesTheMembersValueAndAverage)
{
    // After a first boundary, strokes of the given numbers of steps.
    struct Case {
        const char* key;
        const char* subDevice;
        int speed;
        std::vector<int> strokes;
        std::vector<double> values;
        double average;
    };
    const double v120 = 120.0 * kCircumference / 60.0;
    const Case cases[] = {
        {"AN_STRNR", ModelB, 0, {100, 50}, {1, 2}, 1.5},
        // Strokes over the time of all strokes, not the mean of the cadences.
        {"AN_CADENCE", ModelB, 0, {100, 50}, {120, 240}, 160},
        {"AN_CADENCE", ModelA, 0, {100, 50}, {120, 240}, 160},
        {"AN_CADENCE", ModelA, 1, {40}, {60}, 60},
        {"AN_CADENCEPEAK", ModelB, 0, {100, 50}, {120, 240}, 180},
        {"AN_CADENCEPEAK", ModelA, 0, {100, 90, 110}, {120, 133.33, 133.33}, (120 + 2 * 400.0 / 3) / 3},
        {"AN_CADENCEAVR", ModelB, 0, {100, 50}, {120, 160}, 140},
        {"AN_CPV", ModelB, 0, {100, 50}, {v120, 2 * v120}, 160 * kCircumference / 60.0},
        {"AN_TIMEPERSTROKE", ModelB, 0, {100, 50}, {500, 250}, 375},
        {"AN_TIMEPERSTROKE", ModelB, 1, {40, 20}, {1000, 500}, 750},
        {"AN_TIMETOTAL", ModelB, 0, {100, 50}, {500, 750}, 625},
        // Steps since the reset, the first boundary included.
        {"AN_ELPSTM", ModelB, 0, {100, 50}, {101, 151}, 126},
        {"AN_ELPSTM_POSTPROC", ModelB, 0, {100, 50}, {500, 250}, 375},
        {"AN_ELPSTM_POSTPROC", ModelA, 0, {100, 50}, {500, 250}, 375},
        {"AN_ELPSTM_POSTPROC_TOTAL", ModelB, 0, {100, 50}, {500, 750}, 625},
        // Model A has no stroke times and no beat rate: the time per stroke
        // stays at its reset 0, the others commit no value.
        {"AN_TIMEPERSTROKE", ModelA, 0, {100, 50}, {0, 0}, 0},
        {"AN_TIMETOTAL", ModelA, 0, {100, 50}, {kNone, kNone}, kNone},
        {"AN_HR", ModelA, 0, {100, 50}, {kNone, kNone}, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " on " << c.subDevice << " speed " << c.speed);
        MakeFile(c.subDevice, c.speed);
        CMOPAM* pMember = Add(c.key);
        Bind();
        Step(B);
        for (const int nSteps : c.strokes)
            Stroke(nSteps);
        ExpectValues(Values(c.key), c.values);
        ExpectNear(pMember->GetValue(AMV_AVERAGE), c.average);
    }
}

TEST_F(StrokeCadenceHRTest, ARestartStartsTheTotalsAgainWhereTheMemberSaysSo)
{
    // A stroke of 100 steps, a broken one of 37 ending in a restart, then a
    // stroke of 50.
    struct Case {
        const char* key;
        const char* subDevice;
        std::vector<double> values;
        double average;
    };
    const Case cases[] = {
        {"AN_CADENCE", ModelB, {120, 240}, 240},
        // Model A's average starts again at a restart; model B's keeps the
        // strokes before it and drops only the broken one.
        {"AN_CADENCEAVR", ModelA, {120, 240}, 180},
        {"AN_CADENCEAVR", ModelB, {120, 160}, 140},
        {"AN_CPV", ModelB, {120 * kCircumference / 60.0, 240 * kCircumference / 60.0}, 240 * kCircumference / 60.0},
        {"AN_TIMETOTAL", ModelB, {500, 250}, 375},
        {"AN_ELPSTM_POSTPROC", ModelB, {500, 250}, 375},
        {"AN_ELPSTM_POSTPROC_TOTAL", ModelB, {500, 250}, 375},
        {"AN_STRNR", ModelB, {1, 2}, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " on " << c.subDevice);
        MakeFile(c.subDevice);
        CMOPAM* pMember = Add(c.key);
        Bind();
        Step(B);
        Stroke(100);
        Stroke(37, 0, B);
        Stroke(50);
        ExpectValues(Values(c.key), c.values);
        ExpectNear(pMember->GetValue(AMV_AVERAGE), c.average);
    }
}

TEST_F(StrokeCadenceHRTest, InTimeModeTheWindowCadenceTakesTheMeanStrokeOfItsSubDevice)
{
    // Strokes of 100 and 101 steps in the first window: the mean stroke is
    // 100 steps with the fraction dropped, 100.5 on model B. The second
    // window holds one stroke of 50 steps, the first window's tail included.
    struct Case {
        const char* subDevice;
        int nSubDeviceId;
        double cadence;
    };
    const Case cases[] = {
        {ModelA, -1, 120.0},
        {ModelB, -1, 119.40},
        {ModelB, 5, 120.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.subDevice << " id " << c.nSubDeviceId);
        MakeFile(c.subDevice);
        Add("AN_CADENCE");
        Add("AN_CPV");
        Add("AN_ELPSTM_POSTPROC");
        Add("AN_ELPSTM_POSTPROC_TOTAL");
        Add("AN_TIMEPERSTROKE");
        Bind(c.nSubDeviceId);
        m_helper.SetTimeMode(1);
        Step(F | B);
        Stroke(100);
        Stroke(101);
        Stroke(20, 0, I);
        Stroke(30);
        Stroke(10, 0, I);
        ExpectValues(Values("AN_CADENCE"), {c.cadence, 240.0});
        ExpectValues(Values("AN_CPV"), {c.cadence * kCircumference / 60.0, 4 * kCircumference}, 0.0005);
        // 221 steps from the window start to its end, then 40; the total
        // runs on from the window start.
        ExpectValues(Values("AN_ELPSTM_POSTPROC"), {1105, 200});
        ExpectValues(Values("AN_ELPSTM_POSTPROC_TOTAL"), {1105, 1305});
        // Stroke times are not measured in time mode.
        ExpectValues(Values("AN_TIMEPERSTROKE"), {0, 0});
    }
}

TEST_F(StrokeCadenceHRTest, HeartRateMembersCountOnlyReadingsFrom30To240)
{
    // Strokes of {steps, reading} after a first boundary.
    struct Case {
        const char* key;
        const char* subDevice;
        std::vector<std::pair<int, SHORT>> strokes;
        std::vector<double> values;
        double average;
    };
    const Case cases[] = {
        // Beats over the time they take: 2 × 60 / (1 + 0.5).
        {"AN_HR_DIRECT", ModelA, {{100, 60}, {100, 120}}, {60, 120}, 80},
        {"AN_HR_DIRECT", ModelA, {{100, 60}, {100, 25}, {100, 250}, {100, 120}, {100, 241}},
         {60, kNone, kNone, 120, kNone}, 80},
        {"AN_HR_DIRECT", ModelA, {{100, 240}}, {240}, 240},
        {"AN_HR_DIRECT", ModelA, {{100, 241}}, {kNone}, kNone},
        // Model B weighs each reading by the time of its stroke: (60 × 0.5 + 120 × 1.5) / 2.
        {"AN_HR_DIRECT", ModelB, {{100, 60}, {300, 120}, {100, 25}}, {60, 120, kNone}, 105},
        // A peak has no average.
        {"AN_HR_PEAK", ModelA, {{100, 25}, {100, 60}, {100, 120}, {100, 100}}, {kNone, 60, 120, 120}, kNone},
        {"AN_HR_PEAK", ModelB, {{100, 25}, {100, 60}, {100, 241}, {100, 50}}, {0, 60, 60, 60}, kNone},
        // An average of its own: the module's average stays invalid.
        {"AN_HR_AVERAGE", ModelA, {{100, 60}, {100, 250}, {100, 120}}, {60, 60, 80}, kNone},
        {"AN_HR_AVERAGE", ModelB, {{100, 60}, {300, 120}, {100, 25}}, {60, 105, 105}, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " on " << c.subDevice << " case " << &c - cases);
        MakeFile(c.subDevice);
        CMOPAM* pMember = Add(c.key);
        Bind();
        Step(B);
        for (const auto& [nSteps, nReading] : c.strokes)
            Stroke(nSteps, nReading);
        ExpectValues(Values(c.key), c.values);
        ExpectNear(pMember->GetValue(AMV_AVERAGE), c.average);
    }
}

TEST_F(StrokeCadenceHRTest, InTimeModeTheDirectHeartRateIsTheMeanOfTheWindow)
{
    struct Case {
        const char* subDevice;
        double window1;
        double average;
    };
    const Case cases[] = {
        // Per reading: (60 + 120) / 2; the average counts beats over their
        // time, 3 × 60 / (1 + 0.5 + 0.6).
        {ModelA, 90, 180 / 2.1},
        // Weighted by the strokes' times: (60 × 0.5 + 120 × 1.5) / 2; the
        // invalid reading's stroke weighs nothing, (210 + 100 × 0.5) / 2.5.
        {ModelB, 105, 104},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subDevice);
        MakeFile(c.subDevice);
        Add("AN_HR_DIRECT");
        Bind();
        m_helper.SetTimeMode(1);
        Step(F | B);
        Stroke(100, 60);
        Stroke(300, 120);
        Stroke(10, 0, I);
        // A window whose only reading is invalid has no value.
        Stroke(90, 25);
        Stroke(10, 0, I);
        Stroke(90, 100);
        Stroke(10, 0, I);
        ExpectValues(Values("AN_HR_DIRECT"), {c.window1, kNone, 100});
        ExpectNear(m_members["AN_HR_DIRECT"]->GetValue(AMV_AVERAGE), c.average);
    }
}

TEST_F(StrokeCadenceHRTest, TheBeatRateIsPublishedOncePerAnalysedSecond)
{
    // Beats every 0.8 s for 4 s, every 0.6 s up to 7 s, then every 0.2 s
    // (300 per minute, no rate); strokes end every 2 s. Each beat is a pulse
    // of three nonzero steps, of which only the first counts.
    struct Case {
        int speed;
        int stepsPerSecond;
    };
    const Case cases[] = {{0, 200}, {1, 40}, {2, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed);
        MakeFile(ModelB, c.speed);
        CMOPAM* pMember = Add("AN_HR");
        Bind();
        const int N = c.stepsPerSecond;
        std::vector<int> beats;
        for (int k = 1; k <= 5; ++k)
            beats.push_back(k * 4 * N / 5);
        for (int k = 1; k <= 5; ++k)
            beats.push_back(4 * N + k * 3 * N / 5);
        beats.push_back(7 * N + N / 5);
        beats.push_back(7 * N + 2 * N / 5);

        std::vector<std::pair<int, double>> changes;
        double dLast = kNone;
        for (int step = 1; step <= 8 * N; ++step) {
            SHORT nPulse = 0;
            for (const int beat : beats)
                nPulse = step >= beat && step < beat + 3 ? 1 : nPulse;
            Step(step % (2 * N) == 0 ? S : 0, nPulse);
            const double v = pMember->GetValue(AMV_CURRENT);
            if (std::isnan(v) != std::isnan(dLast) || (!std::isnan(v) && v != dLast))
                changes.emplace_back(step, v);
            dLast = v;
        }
        ASSERT_EQ(changes.size(), 3u);
        EXPECT_EQ(changes[0].first, N);
        EXPECT_DOUBLE_EQ(changes[0].second, 75.0);
        EXPECT_EQ(changes[1].first, 5 * N);
        EXPECT_DOUBLE_EQ(changes[1].second, 100.0);
        EXPECT_EQ(changes[2].first, 8 * N);
        EXPECT_TRUE(std::isnan(changes[2].second));
        ExpectValues(Values("AN_HR"), {75, 75, 100, kNone}, 1e-9);
        EXPECT_DOUBLE_EQ(pMember->GetValue(AMV_AVERAGE), 250.0 / 3);
    }
}

TEST_F(StrokeCadenceHRTest, AResetStartsCountsAndNumbersAgain)
{
    MakeFile(ModelB);
    for (const char* key : {"AN_STRNR", "AN_CADENCE", "AN_CADENCEPEAK", "AN_TIMEPERSTROKE", "AN_ELPSTM", "AN_HR_DIRECT"})
        Add(key);
    Bind();
    Step(B);
    Stroke(100, 60);
    Stroke(100, 60);
    Stroke(60, 60);
    ExpectValues(Values("AN_STRNR"), {1, 2, 3});
    // A reset in the middle of a stroke: the steps before it are forgotten.
    Stroke(30, 60, 0);
    Bind();
    Stroke(50, 120);
    Stroke(100, 120);
    ExpectValues(Values("AN_STRNR"), {1, 2});
    ExpectValues(Values("AN_CADENCE"), {60 / (0.005 * 49), 120});
    ExpectValues(Values("AN_CADENCEPEAK"), {60 / (0.005 * 49), 60 / (0.005 * 49)});
    ExpectValues(Values("AN_TIMEPERSTROKE"), {245, 500});
    ExpectValues(Values("AN_ELPSTM"), {50, 150});
    ExpectNear(m_members["AN_HR_DIRECT"]->GetValue(AMV_AVERAGE), 120);
    ExpectNear(m_members["AN_CADENCE"]->GetValue(AMV_AVERAGE), 2 / (0.005 * 149 / 60));
}

TEST_F(StrokeCadenceHRTest, PlainTextsOfRatesAndTheTotalTime)
{
    struct Case {
        const char* key;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {"AN_CADENCE", 300, "0"},        {"AN_CADENCE", 89.5, "90"},      {"AN_CADENCE", kNone, "0"},
        {"AN_CADENCE", INFINITY, "0"},   {"AN_CADENCE", -0.5, "0"},       {"AN_CADENCE", 255, "255"},
        {"AN_CADENCE", 89.49, "89"},     {"AN_HR_DIRECT", 89.5, "90"},    {"AN_HR_PEAK", 256, "0"},
        {"AN_HR_AVERAGE", kNone, "0"},   {"AN_HR_AVERAGE", 141.7, "142"},
        {"AN_ELPSTM_POSTPROC_TOTAL", 12340, "12.34"}, {"AN_ELPSTM_POSTPROC_TOTAL", kNone, "0.00"},
        // The others keep the parameter's text.
        {"AN_ELPSTM_POSTPROC", kNone, "0.0"},
    };
    MakeFile(ModelA);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " " << c.value);
        CMOPAM* pMember = m_members.count(c.key) ? m_members[c.key] : Add(c.key);
        CString text;
        pMember->FormatPlainValue(text, c.value);
        EXPECT_EQ(text, c.text);
    }
}

} // namespace
