// The display bar of a monitor frame, made by the frame from its bar table,
// over the modules of a real personal file: its place in the frame, the
// layout of its read-outs and that it keeps its height paint after paint,
// zone colours, the refresh by update kind, and what it does not show.

#include "model/BroadcastUpdate.h"
#include "session/analysis/CMOAM.h"
#include "tests/support/PngPixels.h"
#include "tests/support/ZoneLists.h"
#include "tests/views/bars/display/DisplayBarFixture.h"

namespace {

using displaybar::DisplayBarTest;
using DisplayBarFrameTest = DisplayBarTest;

// A parameter of the real base whose current value the test sets, as the
// live step would after a stroke.
class CValueParameter : public CMOAM {
public:
    explicit CValueParameter(double dValue) { m_dCurrentValue = dValue; }
};

// The module computes through a parameter holding the value.
void GiveValue(CMOPFL_AnalyseModule& module, double dValue)
{
    auto* pParameter = new CValueParameter(dValue);
    module.SetParameter(pParameter);
    pParameter->SetAnalyseModule(&module);
}

constexpr const char* kFive[] = {"AN_ELPSTM_POSTPROC_TOTAL", "AN_POWPERSTR (CIRCLE)", "AN_CADENCE", "AN_VEL_BIKE",
                                 "AN_HR_DIRECT"};

TEST_F(DisplayBarFrameTest, TheMonitorFrameMakesTheDisplayBarFromItsTable)
{
    CPFL_CldFrm* pFrame = OpenFrame(1000);
    ASSERT_NE(pFrame, nullptr);
    auto* pBar = dynamic_cast<CPFL_Bar_Display*>(pFrame->GetDisplayBar());
    ASSERT_NE(pBar, nullptr) << "the bar table names CPFL_Bar_Display_Monitor";
    EXPECT_TRUE(pBar->IsKindOf(RUNTIME_CLASS(CPFL_Bar_Display_Monitor)));
    EXPECT_EQ(pBar->GetDlgCtrlID(), 11524);
    EXPECT_EQ(pBar->GetBarBit(), 0x10u);
    EXPECT_EQ(pBar->m_nContextSubMenu, 17);
    EXPECT_TRUE(pBar->m_initialised);
    EXPECT_EQ(pBar->m_frame, pFrame);
    EXPECT_TRUE(pFrame->IsDisplayBarOn());
    // The template's 80 statics are the bar's controls.
    for (int i = 0; i < CPFL_Bar_Display::kPairs; ++i) {
        EXPECT_EQ(pBar->GetCaptionControl(i).GetDlgCtrlID(), 8225 + i);
        EXPECT_EQ(pBar->GetReadout(i).GetDlgCtrlID(), 8265 + i);
    }
    for (const auto& [nPage, bShown] : std::vector<std::pair<ULONGLONG, BOOL>>{
             {1, TRUE}, {2, FALSE}, {4, FALSE}, {8, TRUE}, {16, TRUE}, {32, TRUE}, {64, TRUE}, {~0ULL, TRUE}, {9, FALSE}})
        EXPECT_EQ(pBar->IsShownForPage(nPage), bShown) << nPage;
}

TEST_F(DisplayBarFrameTest, OneRowOfFiveKeepsItsHeightPaintAfterPaint)
{
    ShowOnly({{kFive[0], 1, 1}, {kFive[1], 1, 2}, {kFive[2], 1, 3}, {kFive[3], 1, 4}, {kFive[4], 1, 5}});
    CPFL_Bar_Display* pBar = OpenBar(1000);
    ASSERT_NE(pBar, nullptr);
    CPFL_CldFrm* pFrame = pBar->m_frame;
    ASSERT_EQ(ClientOf(*pBar).Width(), 1000);

    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(ClientOf(*pBar).Height(), 74);
        EXPECT_EQ(pBar->m_nFixedHeight, 74);
        EXPECT_EQ(pFrame->m_nLowerPaneHeight, 74);
        ASSERT_EQ(pBar->GetItemCount(), 5);
        // Column 1 from 7 to 196, column 5 four times 199 further.
        const int nFirst = IndexOf(*pBar, Module(kFive[0]));
        const int nFifth = IndexOf(*pBar, Module(kFive[4]));
        ASSERT_TRUE(nFirst >= 0 && nFifth >= 0);
        EXPECT_EQ(InBar(*pBar, pBar->GetReadout(nFirst)), CRect(7, 20, 196, 74));
        EXPECT_EQ(InBar(*pBar, pBar->GetCaptionControl(nFirst)), CRect(7, 5, 196, 20));
        EXPECT_EQ(InBar(*pBar, pBar->GetReadout(nFifth)), CRect(803, 20, 992, 74));
        for (int i = 0; i < CPFL_Bar_Display::kPairs; ++i)
            EXPECT_EQ(pBar->GetReadout(i).IsWindowVisible() != FALSE, i < 5) << i;
    };
    check("first paint");
    for (int i = 0; i < 10; ++i) {
        pBar->Invalidate(FALSE);
        pBar->UpdateWindow();
        Pump();
    }
    check("ten repaints later");

    CString strCaption;
    pBar->GetCaptionControl(IndexOf(*pBar, Module(kFive[1]))).GetWindowText(strCaption);
    EXPECT_EQ(strCaption, CString("Power [W]"));
    Shot("five");
}

TEST_F(DisplayBarFrameTest, ZoneColoursGiveSegmentsByTheZonesDarkness)
{
    ShowOnly({{"AN_CADENCE", 1, 1}, {"AN_POWPERSTR (CIRCLE)", 1, 2}, {"AN_VEL_BIKE", 1, 3}});
    CMOPFL_AnalyseModule* pCadence = Module("AN_CADENCE");
    CMOPFL_AnalyseModule* pPower = Module("AN_POWPERSTR (CIRCLE)");
    // Both values lie in the first zone of their lists.
    GiveValue(*pCadence, 30.0);
    GiveValue(*pPower, 150.0);
    pCadence->SetZones(testsupport::MakeZones(0.0, 120.0, {{0.0, 0.5, RGB(0, 0, 128)}, {0.5, 1.0, RGB(0, 200, 0)}})
                           .release());
    pPower->SetZones(testsupport::MakeZones(0.0, 400.0, {{0.0, 0.5, RGB(255, 255, 0)}, {0.5, 1.0, RGB(0, 200, 0)}})
                         .release());
    pCadence->m_bZonesAllowed = pPower->m_bZonesAllowed = TRUE;
    CPFL_Bar_Display* pBar = OpenBar(900);
    ASSERT_NE(pBar, nullptr);
    ASSERT_EQ(pBar->GetItemCount(), 3);

    struct Case {
        BOOL bZones;
        COLORREF backs[3];
        COLORREF ons[3];
    };
    const COLORREF back = pBar->m_crBackground;
    const COLORREF text = pBar->m_crText;
    const Case cases[] = {
        {FALSE, {back, back, back}, {text, text, text}},
        // Velocity has no zones: the setting colours.
        {TRUE, {RGB(0, 0, 128), RGB(255, 255, 0), back}, {RGB(255, 255, 255), RGB(0, 0, 0), text}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bZones);
        pBar->SetZoneColours(c.bZones);
        pBar->RefreshValues(CPFL_Bar_Display::kAllUpdateKinds);
        const testsupport::PngPixels shot(Shot(c.bZones ? "zones_on" : "zones_off"));
        ASSERT_TRUE(shot.Ok());
        const CMOPFL_AnalyseModule* shown[3] = {pCadence, pPower, Module("AN_VEL_BIKE")};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            CDigiStatic& readout = pBar->GetReadout(IndexOf(*pBar, shown[i]));
            EXPECT_EQ(readout.GetBackgroundColor(), c.backs[i]);
            EXPECT_EQ(readout.GetOnColor(), c.ons[i]);
            EXPECT_EQ(readout.GetOffColor(), c.backs[i]);
            // On screen: the background, and lit segments of the on colour.
            const CRect r = OnScreen(readout);
            EXPECT_GT(shot.Count(r, [&](COLORREF p) { return p == c.backs[i]; }), r.Width() * r.Height() / 2);
            EXPECT_GT(shot.Count(r, [&](COLORREF p) { return p == c.ons[i]; }), 50);
        }
    }
}

TEST_F(DisplayBarFrameTest, RefreshValuesTakesOnlyTheReadOutsOfItsUpdateKind)
{
    ShowOnly({{kFive[0], 1, 1}, {kFive[1], 1, 2}, {kFive[2], 1, 3}, {kFive[3], 1, 4}, {kFive[4], 1, 5}});
    CPFL_Bar_Display* pBar = OpenBar(1000);
    ASSERT_NE(pBar, nullptr);
    ASSERT_EQ(pBar->GetItemCount(), 5);
    std::vector<int> kinds;
    for (int i = 0; i < 5; ++i) {
        auto* pParameter = dynamic_cast<CMOAM*>(pBar->GetItem(i)->GetParameter());
        ASSERT_NE(pParameter, nullptr);
        kinds.push_back(pParameter->GetUpdateKind());
        // Time and heart rate each second, the others after each stroke.
        const CString& key = pBar->GetItem(i)->m_strModuleType;
        EXPECT_EQ(kinds.back(), key == kFive[0] || key == kFive[4] ? AM_UPDATE_TIME : AM_UPDATE_STROKE) << key;
    }
    std::vector<CString> shown;
    for (int i = 0; i < 5; ++i)
        shown.push_back(pBar->GetReadout(i).GetText());
    for (const int nKind : {AM_UPDATE_STROKE, AM_UPDATE_TIME}) {
        SCOPED_TRACE(nKind);
        for (int i = 0; i < 5; ++i)
            pBar->GetReadout(i).SetText("8888");
        pBar->RefreshValues(nKind);
        for (int i = 0; i < 5; ++i) {
            if (kinds[static_cast<std::size_t>(i)] == nKind)
                EXPECT_EQ(pBar->GetReadout(i).GetText(), shown[static_cast<std::size_t>(i)]) << i;
            else
                EXPECT_EQ(pBar->GetReadout(i).GetText(), CString("8888")) << i << " is left alone";
        }
    }
    EXPECT_EQ(shown[static_cast<std::size_t>(IndexOf(*pBar, Module(kFive[0])))], CString("--"))
        << "no time before the first stroke";
}

TEST_F(DisplayBarFrameTest, ReadOutsPastFortyOrWithoutHeightAreNotShown)
{
    // 41 items in two rows: the first 40 show, ten pixels high.
    ShowFirst(41, 21);
    CPFL_Bar_Display* pBar = OpenBar(1000);
    ASSERT_NE(pBar, nullptr);
    CPFL_CldFrm* pFrame = pBar->m_frame;
    EXPECT_EQ(pBar->GetItemCount(), 40);
    for (int i = 0; i < CPFL_Bar_Display::kPairs; ++i) {
        EXPECT_TRUE(pBar->GetReadout(i).IsWindowVisible()) << i;
        EXPECT_EQ(InBar(*pBar, pBar->GetReadout(i)).Height(), 10) << i;
    }
    Shot("forty");

    // Forty in one row of a bar 400 pixels wide leave each no height.
    ShowFirst(40, 40);
    pFrame->SetWindowPos(nullptr, 0, 0, 450, 600, SWP_NOZORDER | SWP_NOMOVE);
    pBar->OnBroadcast(UPD_ANALYSIS_MODE_CHANGED, 0, 0, 0, 0, 0);
    Pump();
    // (width - 39 gaps) / 40 is below 3.5 pixels: no height.
    ASSERT_LT((ClientOf(*pBar).Width() - 390) / 40, 4);
    for (int i = 0; i < CPFL_Bar_Display::kPairs; ++i) {
        EXPECT_FALSE(pBar->GetReadout(i).IsWindowVisible()) << i;
        EXPECT_FALSE(pBar->GetCaptionControl(i).IsWindowVisible()) << i;
    }
}

TEST_F(DisplayBarFrameTest, ANewArrangementFollowsTheModulesAndTheWidth)
{
    ShowOnly({{kFive[0], 1, 1}, {kFive[1], 1, 2}});
    CPFL_Bar_Display* pBar = OpenBar(1000);
    ASSERT_NE(pBar, nullptr);
    CPFL_CldFrm* pFrame = pBar->m_frame;
    // Two items by the height: h = 100, each 350 wide, centred.
    EXPECT_EQ(ClientOf(*pBar).Height(), 120);
    const int nFirst = IndexOf(*pBar, Module(kFive[0]));
    ASSERT_GE(nFirst, 0);
    EXPECT_EQ(InBar(*pBar, pBar->GetReadout(nFirst)), CRect(145, 20, 495, 120));

    // A wider bar of the same height centres the row anew.
    pFrame->SetWindowPos(nullptr, 0, 0, 1300, 600, SWP_NOZORDER | SWP_NOMOVE);
    Pump();
    EXPECT_EQ(ClientOf(*pBar).Height(), 120);
    EXPECT_EQ(InBar(*pBar, pBar->GetReadout(nFirst)).left, (ClientOf(*pBar).Width() - 710) / 2);

    // A second row after the analysis settings changed.
    ShowOnly({{kFive[0], 1, 1}, {kFive[1], 1, 2}, {kFive[2], 2, 1}});
    pFrame->BroadcastToBars(0x10, 0, UPD_ANALYSIS_MODE_CHANGED);
    Pump();
    EXPECT_EQ(pBar->GetItemCount(), 3);
    EXPECT_EQ(ClientOf(*pBar).Height(), 120);
    const int nThird = IndexOf(*pBar, Module(kFive[2]));
    ASSERT_GE(nThird, 0);
    EXPECT_EQ(InBar(*pBar, pBar->GetReadout(nThird)).top, 60 + 20);
    EXPECT_TRUE(pBar->GetReadout(nThird).IsWindowVisible());
}

}  // namespace
