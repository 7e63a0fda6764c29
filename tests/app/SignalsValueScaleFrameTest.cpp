// The signals page's value scale in the real main frame's monitor and
// recall frames, read back from the screen: a value lies on the page in
// the row of its label on the left scale, whatever the frame puts under
// the page (the intervals bar, the display's lower pane).

#include "session/CMOPFL.h"
#include "session/CMOPFL_Signals.h"
#include "tests/app/LiveRideFixture.h"
#include "platform/user/InputInjection.h"
#include "tests/support/PngPixels.h"
#include "tests/support/RecordedRideHour.h"
#include "views/bars/axes/CPFL_Bar_Signals_AxisYLeft.h"
#include "views/pages/signals/CPFL_View_Signals.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The null line: 100 pixels up, five label rows.
constexpr int kNullOffset = 100;

// A new model A rider's file monitored, a recorded hour recalled, in the
// program's own frames, pages and bars.
class SignalsValueScaleFrameTest : public liveride::LiveRideTest {
protected:
    // "Monitor..." by its keys with a new file of the rider.
    CPFL_CldFrm* OpenLive()
    {
        m_dialogs.newFile = RiderFile(liveride::kModelA);
        user::InjectKey(VK_CONTROL, true);
        CHeadlessDisplay::PressKey(VK_RETURN);
        user::InjectKey(VK_CONTROL, false);
        Pump();
        return dynamic_cast<CPFL_CldFrm*>(MainFrame()->MDIGetActive());
    }
    // The screen rows of the page where the colour runs across the plot.
    static std::vector<int> LinesOf(const testsupport::PngPixels& png, CWnd& page, COLORREF colour)
    {
        CRect rc;
        page.GetClientRect(&rc);
        page.ClientToScreen(&rc);
        std::vector<int> rows;
        for (int y = rc.top; y < rc.bottom; ++y) {
            int n = 0;
            int nSampled = 0;
            for (int x = rc.left + 10; x < rc.right - 10; x += 7, ++nSampled)
                n += png.At(x, y) == colour ? 1 : 0;
            if (nSampled > 0 && n * 10 >= nSampled * 9)
                rows.push_back(y);
        }
        return rows;
    }
};

// Every signal ranges from 0 to 1024, so the null line is where 0 lies on
// the page, and the left scale labels it 0 on its long tick there ("0" past
// a thousand: the range reaches 1024).
TEST_F(SignalsValueScaleFrameTest, AValueLiesInTheRowOfItsLabelLiveAndRecalled)
{
    struct Case {
        BOOL bLive;
        COLORREF nullLine;
        const char* shot;
    };
    const Case cases[] = {{TRUE, RGB(96, 96, 96), "scale_live.png"}, {FALSE, RGB(128, 128, 128), "scale_recall.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        CPFL_CldFrm* pFrame = c.bLive ? OpenLive() : OpenPath(RecallTemplate(), testsupport::RecordRideHour("Scale.pdb"));
        ASSERT_NE(pFrame, nullptr);
        pFrame->SwitchView(1, TRUE, TRUE);
        Pump();
        auto* pPage = dynamic_cast<CPFL_View_Signals*>(pFrame->GetSignalsView());
        auto* pLeft = dynamic_cast<CPFL_Bar_Signals_AxisYLeft*>(pFrame->GetSignalsAxisYLeftBar());
        ASSERT_NE(pPage, nullptr);
        ASSERT_NE(pLeft, nullptr) << "the program's left value scale";
        ASSERT_EQ(pFrame->GetDocumentKind(), c.bLive ? 16u : 32u);
        if (c.bLive) {
            ASSERT_GT(LowerPaneHeight(*pFrame), 0) << "the display's lower pane under the live page";
        }

        CMorvexObjArray signals;
        pPage->m_pFileObject->CollectDeviceSignals(signals, TRUE);
        for (INT_PTR i = 0; i < signals.GetSize(); ++i)
            if (auto* pSignal = dynamic_cast<CMOPFL_Signal*>(signals.GetAt(i))) {
                pSignal->m_dMinValue = 0.0;
                pSignal->m_dMaxValue = 1024.0;
                pSignal->m_bSymetrical = FALSE;
            }
        pPage->m_nNullOffset = kNullOffset;
        pPage->m_nVerticalShift = 0;
        pPage->m_bShowNullLine = TRUE;
        pPage->m_bShowSymmetricLine = FALSE;
        pFrame->ShowSignalsAxisYLeftBar(FALSE, TRUE);
        pFrame->RecalcLayout();
        pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        ASSERT_TRUE(pLeft->IsWindowVisible());
        testsupport::PngPixels png(Shot(c.shot));
        ASSERT_TRUE(png.Ok());

        // The page's row of 0.
        const std::vector<int> lines = LinesOf(png, *pPage, c.nullLine);
        ASSERT_EQ(lines.size(), 1u);
        CPoint ptNull(0, pPage->m_rcPlot.bottom - kNullOffset);
        pPage->ClientToScreen(&ptNull);
        EXPECT_EQ(lines[0], ptNull.y);

        // The label written for 0, centred on its tick, 7 rows below the text's top.
        CRect rcBar;
        pLeft->GetClientRect(&rcBar);
        int nLabelRow = -1;
        for (const SignalAxisLabel& label : pLeft->CollectLabels(rcBar.left, rcBar.top, rcBar.right, rcBar.bottom))
            if (std::strtod(label.text, nullptr) == 0.0) {
                CPoint pt(label.x, label.y + 7);
                pLeft->ClientToScreen(&pt);
                nLabelRow = pt.y;
            }
        EXPECT_EQ(nLabelRow, lines[0]);
        // The bar's long tick in that row: its black row, the white one above.
        pLeft->ClientToScreen(&rcBar);
        EXPECT_EQ(png.At(rcBar.right - 6, lines[0]), RGB(0, 0, 0));
        EXPECT_EQ(png.At(rcBar.right - 6, lines[0] - 1), RGB(255, 255, 255));
    }
}

} // namespace
