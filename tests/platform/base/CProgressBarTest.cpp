/*
 * Runs a progress bar against a recording UI service and checks the calls it leaves, from begin in
 * the constructor to end in the destructor.
 */
#include "platform/base/CProgressBar.h"

#include "platform/base/UiServices.h"

#include <gtest/gtest.h>

namespace {

using Kind = CRecordingUiServices::Kind;

TEST(CProgressBarTest, ShowsItselfForItsLifetimeAndStepsWithinItsRange)
{
    CRecordingUiServices ui;
    CUiServices* pPrevious = AfxSetUiServices(&ui);
    {
        CProgressBar bar("Progress", 20, 50);
        EXPECT_EQ(bar.SetStep(20), 1);
        bar.SetText("Load");
        EXPECT_EQ(bar.StepIt(), 20);
        EXPECT_EQ(bar.StepIt(), 40);
        // The last step stops at the maximum.
        EXPECT_EQ(bar.StepIt(), 50);
        EXPECT_EQ(ui.CallsOf(Kind::ProgressEnd).size(), 0u);
    }
    // Puts the earlier service back, because ui is a local object and dies with this test.
    AfxSetUiServices(pPrevious);

    // Begin, text, three positions (20, 40, 50) and end; SetStep itself leaves no record.
    ASSERT_EQ(ui.calls.size(), 6u);
    EXPECT_EQ(ui.calls[0].kind, Kind::ProgressBegin);
    EXPECT_EQ(ui.calls[0].text, "Progress");
    EXPECT_EQ(ui.calls[0].type, 50u);
    EXPECT_EQ(ui.calls[1].kind, Kind::ProgressSetText);
    EXPECT_EQ(ui.calls[1].text, "Load");
    EXPECT_EQ(ui.calls[4].kind, Kind::ProgressSetPos);
    EXPECT_EQ(ui.calls[4].type, 50u);
    EXPECT_EQ(ui.calls[5].kind, Kind::ProgressEnd);
}

} // namespace
