// One scripted ride on each simulated bike, model A over its pseudo-terminal
// and model B over the simulated HID transport, in the real main frame:
// the crank-dependent values (power, velocity, distance, calories) come out
// alike on both, live and when the saved file is analysed again.

#include "config/CurrentSubdevice.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "model/COpenFileHelper.h"
#include "platform/user/Timers.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMorvexFileSpecialFields.h"
#include "session/analysis/CAnalyseHelper.h"
#include "session/analysis/CMOAM.h"
#include "tests/app/LiveRideFixture.h"
#include "tests/session/analysis/AnalyseRideFixture.h"
#include "tools/bikesim/ModelABikeSim.h"
#include "tools/bikesim/ModelBBikeSim.h"
#include "views/pages/signals/CPFL_View_Signals_Monitor.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using liveride::BikeModel;
using liveride::kModelA;
using liveride::kModelB;

// 20 s at 90 rpm, the heart at 140: both bikes report the force offset 40
// and the crank length 175 mm.
const bikesim::Ride kRide(std::vector<bikesim::RideSegment>{{20, 90, 600, 140}});
// 20 s at the 100 records a second that FeedScript asks of the script.
constexpr int kRecords = 2000;
// Must be a multiple of 4, because model B is fed in reports of four samples. 2000 records make 20
// rounds.
constexpr int kChunk = 100;
constexpr int kForceOffset = 40;

// The test looks these up with at(), so a module that is absent from either ride ends the test
// with an exception instead of comparing nothing.
const char* const kKeys[] = {"AN_POWPERSTR (CIRCLE)", "AN_POWAVR (CIRCLE)", "AN_VEL_BIKE", "AN_VELAVR_BIKE",
                             "AN_DISTOT_BIKE",        "AN_CALAVR (CIRCLE)", "AN_TORQUEPERSTR", "AN_CPV"};

// The values are copies, so two rides can be compared after their frames and files are gone. A
// ride that breaks off early leaves the later members empty.
struct RideResult {
    std::map<std::string, std::vector<double>> live, recalled;
    std::map<std::string, CString> shown;   // the live read-out text after the ride
    CString crankRadius;                     // the saved rider's crank radius
};

class SameRideBothBikesTest : public liveride::LiveRideTest {
protected:
    // Both branches take their samples from the same script, rate and force offset. Model A gets
    // the whole chunk in one write, model B one report for four samples, so 25 reports for a chunk
    // of 100.
    void FeedScript(const BikeModel& model, int nFirst, int n)
    {
        if (liveride::IsModelA(model)) {
            m_bikeA->WriteRaw(bikesim::EncodeLiveMessages(kRide, 100, kForceOffset, nFirst, n));
            return;
        }
        // A count that is not a multiple of 4 would run into the next chunk: 102 records from 0
        // would end with the group 100 to 103.
        for (int r = nFirst; r < nFirst + n; r += 4) {
            bikesim::ModelBSample samples[4];
            for (int k = 0; k < 4; ++k)
                samples[k] = bikesim::ModelBSampleOf(kRide.SampleAt(r + k, 100, kForceOffset));
            m_bikeB->QueueReport(bikesim::ModelBLiveReport(samples));
        }
    }

    static std::map<std::string, std::vector<double>> Values(const CMOPFL* pFile)
    {
        // Keyed by the module's type text. Should two modules share a type, the later one's values
        // replace the earlier one's.
        std::map<std::string, std::vector<double>> values;
        for (CMOPFL_AnalyseModule* pModule : ModulesOf(pFile)) {
            const CMODoubleArray& stored = pModule->GetValues();
            values[pModule->m_strModuleType.str()].assign(stored.GetData(), stored.GetData() + stored.GetSize());
        }
        return values;
    }

    // Runs one ride from choosing the subdevice to analysing the saved file again. It returns a
    // value, so the fatal ASSERT macros cannot be used here. Failures are noted with EXPECT, and a
    // null page, file or interval leads to an early return.
    RideResult Ride(const BikeModel& model)
    {
        RideResult result;
        SetCurrentSubdevice(g_pMPA_SubDevicesSet->GetSubDeviceId(model.subDeviceType), TRUE);
        Pump();
        EXPECT_TRUE(BikeArrives(model, kRide));
        if (!liveride::IsModelA(model))
            m_bikeB->SetRide(kRide, kForceOffset);
        auto* pFrame = OpenMonitorFrame(model.serial, RiderFile(model));
        EXPECT_NE(pFrame, nullptr);
        auto* pPage = pFrame != nullptr ? dynamic_cast<CPFL_View_Signals_Monitor*>(pFrame->GetSignalsView()) : nullptr;
        EXPECT_NE(pPage, nullptr);
        if (pPage == nullptr)
            return result;
        // The signals page has to be the shown one before F5 is sent to it.
        if (pFrame->GetShownPageId() != 1u)
            pFrame->SwitchView(1, TRUE, TRUE);
        EXPECT_TRUE(PressF5On(*pPage, *pPage));
        for (int nDone = 0; nDone < kRecords; nDone += kChunk) {
            FeedScript(model, nDone, kChunk);
            // Two samples a record: 200 after the first chunk and 4000 after the last.
            const int nWanted = 2 * (nDone + kChunk);
            EXPECT_TRUE(testsupport::PumpUntil([&] { return pPage->GetSampleIndex() >= nWanted; }))
                << pPage->GetSampleIndex() << " of " << nWanted;
        }
        Pump();
        // Taken before the frame is closed, as the page and its file are out of reach after that.
        result.live = Values(pPage->GetPageFile());
        for (CMOPFL_AnalyseModule* pModule : ModulesOf(pPage->GetPageFile()))
            if (auto* pParameter = dynamic_cast<CMOAM*>(pModule->GetParameter())) {
                CString text;
                pParameter->FormatValueOfKind(text, 1);
                result.shown[pModule->m_strModuleType.str()] = text;
            }
        Shot((std::string("same_ride_") + model.name + ".png").c_str());

        CHeadlessDisplay::PressKey(VK_F6);
        Pump();
        m_ui.Clear();
        // The Yes is in place before the close is posted, so a question asked while closing finds
        // its answer.
        m_ui.questionAnswers = {QuestionAnswer::Yes};
        ::PostMessage(pFrame->GetSafeHwnd(), WM_CLOSE, 0, 0);
        Pump();

        // The saved file analysed again over the ride's whole session.
        CMOPFL_RecallFiles list;
        auto* pFile = liveride::LoadStoredFile(list, SavedFile(), model.subDeviceType);
        EXPECT_NE(pFile, nullptr);
        if (pFile == nullptr)
            return result;
        const CMOID personId(3460, 9);
        if (auto* pRider = dynamic_cast<CMOPFL_Person*>(pFile->FindDescendant(&personId)))
            result.crankRadius = pFile->GetSpecialFields()->GetValueFromBlob(&pRider->m_specialFieldsBytes,
                                                                             SPECIALFIELD_CRANK_RADIUS);
        const CMOID intervalId(CMOPFL_Interval::TypeId, 0);
        const CMOPFL_Interval* pRide = nullptr;
        // Walks the intervals, each search going on from the last hit. The ride is the one with ID
        // 0 that ends at sample 4000, twice the 2000 records, so a recording cut short is not
        // taken for it.
        for (CMorvexObj* p = pFile->NextDescendant(&intervalId, -1, nullptr); p != nullptr;
             p = pFile->NextDescendant(&intervalId, -1, p))
            if (auto* pInterval = dynamic_cast<CMOPFL_Interval*>(p);
                pInterval != nullptr && pInterval->m_nID == 0 && pInterval->m_nEndSample == 2 * kRecords)
                pRide = pInterval;
        EXPECT_NE(pRide, nullptr);
        if (pRide == nullptr)
            return result;
        CAnalyseHelper helper;
        // The helper is given its file before the command runs over the ride's interval. The
        // values are then read from that same file.
        helper.SetDocumentFile(pFile);
        helper.RunAnalysisCommand(1, 255, 0, pRide);
        result.recalled = Values(pFile);
        return result;
    }
};

// The mean of the whole strokes (not the first, which the start cuts, nor
// the last two, which the end may cut).
double MeanOfWholeStrokes(const std::vector<double>& values)
{
    // With six values, those at 1, 2 and 3 are counted. Writing s + 2 < size() avoids subtracting
    // from an unsigned size, which would wrap round for fewer than two values. Three values or
    // fewer give NAN, which the test's isfinite check turns down.
    double dSum = 0.0;
    int n = 0;
    for (size_t s = 1; s + 2 < values.size(); ++s) {
        dSum += values[s];
        ++n;
    }
    return n > 0 ? dSum / n : NAN;
}

TEST_F(SameRideBothBikesTest, TheSameScriptGivesBothBikesThePowerVelocityDistanceAndCalories)
{
    // Recalled strokes as the live ones: stroke mode.
    ASSERT_TRUE(g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Type", 1));
    const RideResult a = Ride(kModelA);
    ASSERT_FALSE(HasFatalFailure());
    const RideResult b = Ride(kModelB);
    ASSERT_FALSE(HasFatalFailure());
    // Each model writes the bike's crank length in its own form.
    EXPECT_EQ(a.crankRadius, "175");
    EXPECT_EQ(b.crankRadius, "175.00");

    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        using Side = std::map<std::string, std::vector<double>> RideResult::*;
        for (const Side pSide : {&RideResult::live, &RideResult::recalled}) {
            SCOPED_TRACE(pSide == &RideResult::live ? "live" : "recalled");
            const auto& valuesA = (a.*pSide).at(key);
            const auto& valuesB = (b.*pSide).at(key);
            // 20 s at 90 rpm are 30 revolutions, so 20 strokes leave room for cut ones. The bound
            // also keeps the index size() - 3 below valid.
            ASSERT_GE(valuesA.size(), 20u);
            ASSERT_GE(valuesB.size(), 20u);
            const double dA = MeanOfWholeStrokes(valuesA);
            const double dB = MeanOfWholeStrokes(valuesB);
            // Needed besides the comparison: two means of zero would agree with each other and
            // prove nothing.
            EXPECT_TRUE(std::isfinite(dA) && dA > 0.0) << dA;
            // The same samples reach both: only the protocols' rounding differs.
            EXPECT_NEAR(dB, dA, 0.01 * dA);
            // This is the last stroke that the mean counts. The tolerance is taken from the mean
            // of A: at a mean of 200 the two strokes may differ by 2.
            EXPECT_NEAR(valuesB[valuesB.size() - 3], valuesA[valuesA.size() - 3], 0.01 * dA);
        }
        // Checked first, as two read-outs without a value would be equal too.
        EXPECT_NE(a.shown.at(key), "- -");
        EXPECT_EQ(b.shown.at(key), a.shown.at(key));
    }
}

} // namespace
