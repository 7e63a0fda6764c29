// A ride in the real main frame with the program's own live page, display
// bar and axis bars: the simulated bike arrives, "Monitor..." opens the
// monitor frame, F5 starts monitoring once the bike's information came,
// the scripted ride sweeps the page while the display bar follows each
// stroke, F6 stops, and closing saves the session into the rider's file.
// Model A on a pseudo-terminal, model B over the simulated HID transport.

#include "config/CMOMVX_Devices.h"
#include "config/CurrentSubdevice.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "device/CHIDDeviceList.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "model/COpenFileHelper.h"
#include "platform/devices/DeviceNotification.h"
#include "platform/base/PathHelpers.h"
#include "platform/devices/HidApi.h"
#include "platform/user/InputInjection.h"
#include "platform/user/Timers.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/analysis/CMOAM.h"
#include "tests/app/LiveRideFixture.h"
#include "tests/support/DeviceTargetWindow.h"
#include "tests/support/PngPixels.h"
#include "tools/bikesim/ModelABikeSim.h"
#include "tools/bikesim/ModelBBikeSim.h"
#include "views/bars/axes/CPFL_Bar_Signals_AxisX.h"
#include "views/bars/display/CPFL_Bar_Display.h"
#include "views/documents/CPFL_Document.h"
#include "views/pages/signals/CPFL_View_Signals_Monitor.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// What the display bar's stroke read-outs show when a stroke ends, before
// the page refreshes them for it: the previous stroke's values.
class CStrokeWatch : public CBroadcastReceiver {
public:
    void OnBroadcast(int nCode, INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override
    {
        if (nCode != UPD_STROKE_ENDED && nCode != UPD_HALF_STROKE)
            return;
        if (nCode == UPD_STROKE_ENDED)
            ++nStrokes;
        if (pBar == nullptr)
            return;
        Snapshot snapshot;
        snapshot.bEnd = nCode == UPD_STROKE_ENDED;
        for (int i = 0; i < pBar->GetItemCount(); ++i) {
            CMOPFL_AnalyseModule* pModule = pBar->GetItem(i);
            auto* pParameter = pModule != nullptr ? dynamic_cast<CMOAM*>(pModule->GetParameter()) : nullptr;
            if (pParameter == nullptr || pParameter->GetUpdateKind() != 2)
                continue;
            snapshot.shown.push_back(pBar->GetReadout(i).GetText());
            // The value the previous stroke stored: this stroke's is the last.
            CString strPrevious;
            const int nCount = pModule->GetValueCount();
            if (nCount >= 2)
                pParameter->FormatValue(strPrevious, pModule->GetValues()[nCount - 2]);
            snapshot.previous.push_back(nCount >= 2 ? strPrevious : CString("?"));
        }
        snapshots.push_back(snapshot);
    }
    struct Snapshot {
        bool bEnd = false;
        std::vector<CString> shown;
        std::vector<CString> previous;
    };
    CPFL_Bar_Display* pBar = nullptr;
    int nStrokes = 0;
    std::vector<Snapshot> snapshots;
};

using liveride::BikeModel;
using liveride::kModelA;
using liveride::kModelB;

// The screen x of the first white tick of the time axis (its row 3 below
// the bar's client top), if any.
std::optional<int> FirstXTick(const testsupport::PngPixels& png, CWnd& bar)
{
    CRect rc;
    bar.GetClientRect(&rc);
    bar.ClientToScreen(&rc);
    for (int x = rc.left; x < rc.right; ++x)
        if (png.At(x, rc.top + 3) == RGB(255, 255, 255))
            return x;
    return std::nullopt;
}

class LiveSignalsEndToEndTest : public liveride::WatchedRideTest<CStrokeWatch> {
protected:
    void RideAndSave(const BikeModel& model);
};

void LiveSignalsEndToEndTest::RideAndSave(const BikeModel& model)
{
    SCOPED_TRACE(std::string("model ") + model.name);
    SetCurrentSubdevice(g_pMPA_SubDevicesSet->GetSubDeviceId(model.subDeviceType), TRUE);
    Pump();
    ASSERT_TRUE(BikeArrives(model));

    // "Monitor..." by its keys: the frame opens on the model's opening page.
    auto* pFrame = OpenMonitorFrame(model.serial, RiderFile(model));
    ASSERT_EQ(m_dialogs.asked, std::vector<CString>{CString(model.subDeviceType) + " 1"});
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->GetDocumentKind(), 16u);
    auto* pPage = dynamic_cast<CPFL_View_Signals_Monitor*>(pFrame->GetSignalsView());
    ASSERT_NE(pPage, nullptr);
    EXPECT_STREQ(pPage->GetRuntimeClass()->m_lpszClassName, model.pageClass);
    auto* pDisplay = dynamic_cast<CPFL_Bar_Display*>(pFrame->GetDisplayBar());
    ASSERT_NE(pDisplay, nullptr) << "the program's display bar";
    m_watch.pBar = pDisplay;
    // Monitor document (16), personal file (16).
    const int nOpening = g_pMPA_DevicesSet->GetOpeningView(
        16, 16, g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(model.subDeviceType));
    EXPECT_EQ(pFrame->GetShownPageId(), static_cast<ULONGLONG>(nOpening));
    Shot((std::string(model.name) + "_1_opened.png").c_str());
    if (pFrame->GetShownPageId() != 1u)
        pFrame->SwitchView(1, TRUE, TRUE);
    ASSERT_EQ(pFrame->GetShownPageId(), 1u);
    EXPECT_FALSE(pPage->IsMonitoring());

    // The time axis starts at its client left + 6 without the left scale and
    // the scale's client width further right with it, under the page's time
    // origin.
    CPFL_Bar* pLeft = pFrame->GetSignalsAxisYLeftBar();
    CPFL_Bar* pAxisX = pFrame->GetSignalsAxisXBar();
    ASSERT_NE(pLeft, nullptr);
    ASSERT_NE(pAxisX, nullptr);
    ASSERT_TRUE(pLeft->IsShownForPage(1)) << "the rider's file draws a signal on the left";
    std::optional<int> xTick[2];
    for (const BOOL bShown : {FALSE, TRUE}) {
        SCOPED_TRACE(bShown ? "left scale shown" : "left scale hidden");
        pFrame->ShowSignalsAxisYLeftBar(FALSE, bShown);
        pFrame->RecalcLayout();
        pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        EXPECT_EQ(pLeft->IsWindowVisible() != FALSE, bShown != FALSE);
        testsupport::PngPixels png(Shot((std::string(model.name) + (bShown ? "_1_left_shown.png" : "_1_left_hidden.png")).c_str()));
        ASSERT_TRUE(png.Ok());
        xTick[bShown] = FirstXTick(png, *pAxisX);
        ASSERT_TRUE(xTick[bShown].has_value());
        if (bShown) {
            CPoint ptOrigin(pPage->SampleToX(pPage->FirstSample()), 0);
            pPage->ClientToScreen(&ptOrigin);
            EXPECT_EQ(*xTick[bShown], ptOrigin.x);
        } else {
            CRect rcAxis;
            pAxisX->GetClientRect(&rcAxis);
            pAxisX->ClientToScreen(&rcAxis);
            EXPECT_EQ(*xTick[bShown], rcAxis.left + 6);
        }
    }
    CRect rcLeftClient;
    pLeft->GetClientRect(&rcLeftClient);
    EXPECT_EQ(rcLeftClient.Width(), 45);
    EXPECT_EQ(*xTick[1] - *xTick[0], rcLeftClient.Width());

    // F5: the page asks the bike, and its information starts the session.
    ASSERT_TRUE(PressF5On(*pPage, *pPage));

    // The ride, a chunk at a time, each pumped through before the next.
    m_watch.snapshots.clear();
    m_watch.nStrokes = 0;
    for (int nDone = 0; nDone < model.nRecords; nDone += model.nChunk) {
        Feed(model, nDone, model.nChunk);
        const int nWanted = 2 * (nDone + model.nChunk);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return pPage->GetSampleIndex() >= nWanted; }))
            << pPage->GetSampleIndex() << " of " << nWanted;
    }
    Pump();
    EXPECT_EQ(pPage->GetSampleIndex(), 2 * model.nRecords);
    const int nStrokes = pPage->GetStrokeCount();
    EXPECT_EQ(m_watch.nStrokes, nStrokes);
    // The first revolution only starts the count; the last may end with the ride.
    EXPECT_GE(nStrokes, model.nRevolutions - 2);
    EXPECT_LE(nStrokes, model.nRevolutions);

    // Stroke read-outs change only when a stroke ends, to what it stored.
    ASSERT_FALSE(m_watch.snapshots.empty());
    ASSERT_FALSE(m_watch.snapshots.front().shown.empty()) << "no read-out of update kind 2";
    int nChanges = 0;
    for (size_t s = 1; s < m_watch.snapshots.size(); ++s) {
        const CStrokeWatch::Snapshot& before = m_watch.snapshots[s - 1];
        const CStrokeWatch::Snapshot& now = m_watch.snapshots[s];
        if (now.shown != before.shown) {
            ++nChanges;
            EXPECT_TRUE(before.bEnd) << "changed at broadcast " << s << " without a stroke end";
        }
        if (now.bEnd && now.previous.front() != "?") {
            EXPECT_EQ(now.shown, now.previous) << "at broadcast " << s;
        }
    }
    EXPECT_LE(nChanges, nStrokes);
    EXPECT_GT(nChanges, 0);
    for (int i = 0; i < pDisplay->GetItemCount(); ++i)
        EXPECT_FALSE(pDisplay->GetReadout(i).GetText().IsEmpty()) << "read-out " << i;

    // The sweep on black, with the display bar and the axis bars.
    const std::string path = Shot((std::string(model.name) + "_2_sweep.png").c_str());
    testsupport::PngPixels png(path);
    ASSERT_TRUE(png.Ok());
    CRect rcPage;
    pPage->GetWindowRect(&rcPage);
    const int nBlack = png.Count(rcPage, [](COLORREF c) { return c == RGB(0, 0, 0); });
    const int nTrace = png.Count(rcPage, [](COLORREF c) {
        return c != RGB(0, 0, 0) && c != CPFL_View_Signals_Monitor::OffsetDotColour;
    });
    EXPECT_GT(nBlack, rcPage.Width() * rcPage.Height() / 2);
    EXPECT_GT(nTrace, 300);
    for (CPFL_Bar* pBar : {pFrame->GetSignalsAxisXBar(), pFrame->GetSignalsAxisYLeftBar()}) {
        ASSERT_NE(pBar, nullptr);
        EXPECT_TRUE(pBar->IsWindowVisible());
    }
    EXPECT_TRUE(pDisplay->IsWindowVisible());

    // F6 stops; the read-outs keep the ride's totals: the stroke values as
    // they were, the others at their last value.
    auto strokeReadouts = [pDisplay] {
        std::vector<CString> shown;
        for (int i = 0; i < pDisplay->GetItemCount(); ++i) {
            CMOPFL_AnalyseModule* pModule = pDisplay->GetItem(i);
            auto* pParameter = pModule != nullptr ? dynamic_cast<CMOAM*>(pModule->GetParameter()) : nullptr;
            if (pParameter != nullptr && pParameter->GetUpdateKind() == 2)
                shown.push_back(pDisplay->GetReadout(i).GetText());
        }
        return shown;
    };
    const std::vector<CString> strokesBeforeStop = strokeReadouts();
    std::vector<CString> shownBeforeStop;
    for (int i = 0; i < pDisplay->GetItemCount(); ++i)
        shownBeforeStop.push_back(pDisplay->GetReadout(i).GetText());
    CHeadlessDisplay::PressKey(VK_F6);
    Pump();
    EXPECT_FALSE(pPage->IsMonitoring());
    Shot((std::string(model.name) + "_3_stopped.png").c_str());
    EXPECT_EQ(strokeReadouts(), strokesBeforeStop);
    for (int i = 0; i < pDisplay->GetItemCount() && i < static_cast<int>(shownBeforeStop.size()); ++i) {
        const CString strShown = pDisplay->GetReadout(i).GetText();
        if (shownBeforeStop[static_cast<size_t>(i)] != "--") {
            EXPECT_FALSE(strShown.IsEmpty() || strShown == "--") << "read-out " << i << " blanked";
        }
    }

    // Closing asks to save the ride's file, by its name; yes.
    auto* pDocument = dynamic_cast<CPFL_Document*>(pFrame->GetActiveDocument());
    ASSERT_NE(pDocument, nullptr);
    ASSERT_FALSE(pDocument->GetPaths().IsEmpty());
    const CString strRideFile = AfxPathFileName(pDocument->GetPaths().GetAt(0));
    const auto questions = CloseSaving(*pFrame);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Would You like to save changes in file(s)?\n" + strRideFile);

    // The file as stored: the template's session and the ride's, which ends
    // at the ride's last sample.
    const std::filesystem::path saved = SavedFile();
    ASSERT_FALSE(saved.empty());
    const liveride::StoredRiderFile stored(saved, model);
    CMOPFL_Recall* pFile = stored.pFile;
    ASSERT_NE(pFile, nullptr);
    // The rider the basic-data dialog wrote into the new file is still its
    // rider after the monitor's save.
    const CMOID personId(3460, 9);
    const auto* pRider = dynamic_cast<const CMOPFL_Person*>(pFile->FindDescendant(&personId));
    ASSERT_NE(pRider, nullptr);
    EXPECT_EQ(pRider->m_strLastName, "Dal");
    EXPECT_EQ(pRider->m_strFirstName, "Anna");
    EXPECT_EQ(pRider->m_strSex, "F");
    EXPECT_EQ(pRider->m_nHeight, 170);
    EXPECT_EQ(pRider->GetDate(), COleDateTime(2024, 5, 1, 10, 30, 0));
    EXPECT_EQ(pFile->CountInTypeRange(CMOPFL_Session::TypeId, 0, -1), 2);
    const std::vector<int> wholeEnds = stored.WholeSessionEnds();
    EXPECT_NE(std::find(wholeEnds.begin(), wholeEnds.end(), 2 * model.nRecords), wholeEnds.end());
}

TEST_F(LiveSignalsEndToEndTest, TheModelARideInTheMainFrameSweepsFollowsEachStrokeAndIsSaved)
{
    RideAndSave(kModelA);
}

TEST_F(LiveSignalsEndToEndTest, TheModelBRideInTheMainFrameSweepsFollowsEachStrokeAndIsSaved)
{
    RideAndSave(kModelB);
}

} // namespace
