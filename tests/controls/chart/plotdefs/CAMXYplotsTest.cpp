// The parameter XY plots of a recorded personal file: rows of the file's
// sub-device and person group, their X and Y modules, and the plot laid
// out on a page.

#include "controls/chart/plotdefs/CAMXYplots.h"

#include "controls/chart/plotdefs/CAMXYplotsHelper.h"
#include "db/CMOTable.h"
#include "db/CMPA_AMXYplotSet.h"
#include "model/CBMemFile.h"
#include "model/CMOMVX_Errors.h"
#include "tests/controls/chart/plotdefs/PlotDefinitionsFixture.h"
#include "tests/support/DaoQueryRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the plot's own Serialize over raw bytes, without a table row, and returns the result by
// value.
CAMXYplot PlotFromBytes(const BlobBytes& bytes)
{
    CAMXYplot plot;
    LoadBytes(bytes, [&plot](CArchive& ar) { plot.Serialize(ar); });
    return plot;
}

using CAMXYplotsTest = PlotDefinitionsTest;

TEST_F(CAMXYplotsTest, LoadsTheRowsOfTheFilesSubDeviceAndGroupWithTheirModules)
{
    ClearDefinitionTables();
    CMOPFL_Recall* pFile = RecordAndOpen();
    // The largest ID is inserted first and must come out last, and 70000 does not fit in 16 bits.
    InsertXYplot(70000, "Force over cadence", "SDE_ZENTROVA", 1, XYModules("AN_CADENCE", "AN_FRCPERSTR"), "big id");
    // The Y module is not in the file. The plot is loaded nevertheless, and the gap shows when the
    // module is looked up.
    InsertXYplot(3, "Missing Y", "SDE_ZENTROVA", 1, XYModules("AN_HR_DIRECT", "AN_NOT_SHIPPED"));
    InsertXYplot(4, "Other group", "SDE_ZENTROVA", 2, XYModules("AN_CADENCE", "AN_FRCPERSTR"));
    InsertXYplot(5, "Other bike", "SDE_ZENTROVA_B", 1, XYModules("AN_CADENCE", "AN_FRCPERSTR"));

    CAMXYplots plots;
    plots.Load(pFile);
    // Rows 4 and 5 each miss one part of the key, the group or the sub-device, and stay out.
    ASSERT_EQ(Ids(plots), (std::vector<int>{3, 70000}));
    EXPECT_EQ(plots.GetMaxId(), 70000);
    EXPECT_EQ(plots.GetGroupAt(0), 1);

    const CAMXYplot* pForce = plots.GetAt(1);
    EXPECT_EQ(pForce->m_strName, "Force over cadence");
    EXPECT_EQ(pForce->m_strSubDeviceType, "SDE_ZENTROVA");
    EXPECT_EQ(pForce->m_nGroup, 1);
    EXPECT_EQ(pForce->m_strComment, "big id");
    EXPECT_EQ(pForce->m_strXModule, "AN_CADENCE");
    EXPECT_EQ(pForce->m_strYModule, "AN_FRCPERSTR");
    EXPECT_EQ(pForce->m_nXGroup, 1);
    EXPECT_EQ(pForce->m_nYSubGroup, 0);

    const CMorvexObj* pData = AnalysisData(pFile);
    EXPECT_TRUE(pForce->HasXModule(pData));
    EXPECT_TRUE(pForce->HasYModule(pData));
    EXPECT_EQ(pForce->FindYModule(pData), Module(pFile, "AN_FRCPERSTR"));
    EXPECT_TRUE(plots.GetAt(0)->HasXModule(pData));
    // A module that cannot be found is an ordinary answer of FALSE and not a load error, which is
    // why the error count below is 0.
    EXPECT_FALSE(plots.GetAt(0)->HasYModule(pData));
    EXPECT_EQ(m_errors->GetCount(), 0);
}

// The ID column is 32 bits wide, unlike the graphs'.
TEST_F(CAMXYplotsTest, AnIdAbove32767IsStoredAndReadBackUnchanged)
{
    ClearDefinitionTables();
    CMOPFL_Recall* pFile = RecordAndOpen();
    CAMXYplot plot;
    // The sub-groups are left at their initial values, and the lookup at the end of the test still
    // finds the Y module with them.
    plot.m_strXModule = "AN_CADENCE";
    plot.m_nXGroup = 1;
    plot.m_strYModule = "AN_FRCPERSTR";
    plot.m_nYGroup = 1;

    CMPA_AMXYplotSet& set = *g_pMPA_AMXYplotSet;
    // The order matters in DAO: AddNew starts an empty record, the fields are filled after it, and
    // Update writes it. Fields set before AddNew would not reach the row.
    set.AddNew();
    // 40000 + 32767 = 72767. Cut down to 16 bits it would turn into 72767 - 65536 = 7231, so a
    // narrow column or member anywhere on the way changes the number.
    set.m_ID = 40000 + 32767;
    set.m_Name = "Stored";
    set.m_SubDeviceType = "SDE_ZENTROVA";
    set.m_Group = 1;
    SavePlotDefinitionToBlob(plot, set.m_AnalyseModulesList);
    set.Update();
    // Reads the column by a query of its own, so that a wrong number can be pinned on the storing
    // or on the loading.
    EXPECT_EQ(DaoQueryRows(Parameters(), "SELECT ID FROM AMXYplot"), (std::vector<std::string>{"72767"}));

    CAMXYplots plots;
    plots.Load(pFile);
    ASSERT_EQ(plots.GetCount(), 1);
    EXPECT_EQ(plots.GetAt(0)->m_nID, 72767);
    EXPECT_EQ(plots.GetMaxId(), 72767);
    EXPECT_TRUE(plots.GetAt(0)->HasYModule(AnalysisData(pFile)));
}

TEST_F(CAMXYplotsTest, TheModulesAreTwoOneEntryListsReadAsOneEntryEachWhateverTheirCounts)
{
    CAMXYplot plot;
    plot.m_strXModule = "AN_CADENCE";
    plot.m_nXGroup = 1;
    plot.m_nXSubGroup = 4;
    plot.m_strYModule = "AN_FRCPERSTR";
    // The group -1 is written as 0xFFFFFFFF, the value that matches any group.
    plot.m_nYGroup = -1;
    plot.m_nYSubGroup = 2;
    CByteArray saved;
    SavePlotDefinitionToBlob(plot, saved);
    BlobBytes expected;
    // The X list has the full header with its count; the Y list follows directly with a bare
    // 32-bit count and no header of its own.
    expected.Header(1).Entry("AN_CADENCE", 1, 4).U32(1).Entry("AN_FRCPERSTR", 0xFFFFFFFFu, 2);
    EXPECT_EQ(BytesOf(saved), expected.Bytes());

    // One entry is read for each axis whatever the count says. With 3 and 0, a reader that trusted
    // the counts would run past the X entry and skip the Y one.
    for (const auto& counts : {std::pair<std::uint32_t, std::uint32_t>{3, 0}, {0, 7}, {1, 1}}) {
        SCOPED_TRACE(std::to_string(counts.first) + ", " + std::to_string(counts.second));
        BlobBytes bytes;
        bytes.Header(counts.first).Entry("AN_HR_DIRECT", 1, 0).U32(counts.second).Entry("AN_VEL_BIKE", 1, 5);
        const CAMXYplot read = PlotFromBytes(bytes);
        EXPECT_EQ(read.m_strXModule, "AN_HR_DIRECT");
        EXPECT_EQ(read.m_nXGroup, 1);
        EXPECT_EQ(read.m_strYModule, "AN_VEL_BIKE");
        EXPECT_EQ(read.m_nYSubGroup, 5);
    }
    // The members are signed here, so 0xFFFFFFFF comes back as -1, whereas the module list of a
    // graph keeps it unsigned.
    EXPECT_EQ(PlotFromBytes(expected).m_nYGroup, -1);
}

TEST_F(CAMXYplotsTest, AModuleBlobCutShortSkipsThatPlotAndReportsIt)
{
    ClearDefinitionTables();
    CMOPFL_Recall* pFile = RecordAndOpen();
    InsertXYplot(1, "Whole", "SDE_ZENTROVA", 1, XYModules("AN_CADENCE", "AN_FRCPERSTR"));
    // The X entry is complete and the end of the Y entry is missing; half a plot is of no use, so
    // the whole row is skipped.
    InsertXYplot(2, "Cut short", "SDE_ZENTROVA", 1, XYModules("AN_CADENCE", "AN_FRCPERSTR").Cut(2));
    InsertXYplot(3, "Also whole", "SDE_ZENTROVA", 1, XYModules("AN_HR_DIRECT", "AN_FRCPERSTR"));

    CAMXYplots plots;
    plots.Load(pFile);
    // The row after the damaged one is still loaded, so one failure does not end the load.
    EXPECT_EQ(Ids(plots), (std::vector<int>{1, 3}));
    ASSERT_EQ(m_errors->GetCount(), 1);
    EXPECT_EQ(m_errors->GetAt(0)->m_nSourceID, CMOTBL_MPA_AMXYplot::TypeId);
    EXPECT_NE(m_errors->GetAt(0)->m_strMessage.Find("\"Cut short\" (2)"), -1);
}

TEST_F(CAMXYplotsTest, ThePlotIsLaidOutInWholeTensInsideThePagesMargins)
{
    CMOPFL_Recall* pFile = RecordAndOpen();
    const CMorvexObj* pData = AnalysisData(pFile);
    CAMXYplot plot;
    plot.m_strXModule = "AN_CADENCE";
    plot.m_nXGroup = 1;
    // The Y module is missing on purpose: the plot's size comes from the page and must not depend
    // on the modules being found.
    plot.m_strYModule = "AN_NOT_SHIPPED";
    plot.m_nYGroup = 1;

    CAMXYplotsHelper helper;
    // Without a current plot the getters answer 0.
    helper.Layout(nullptr, pData, RECT{0, 0, 437, 311});
    EXPECT_FALSE(helper.IsLaidOut());
    EXPECT_EQ(helper.GetItem(), nullptr);
    EXPECT_EQ(helper.GetPlotWidth(), 0);

    struct Case {
        RECT page;
        int width, xDivision, height, yDivision;
    };
    // Heights: 311 - 30 = 281 gives 280 with divisions of 28, and 40 - 30 = 10 gives divisions of
    // 1. The second page is the first one moved by (12, 30), so its sizes must be equal. A page
    // too low or too narrow gives 0 in that direction, not a negative size, and the other
    // direction is unaffected.
    const Case cases[] = {
        {{0, 0, 437, 311}, 420, 42, 280, 28},
        {{12, 30, 449, 341}, 420, 42, 280, 28},
        {{0, 0, 437, 25}, 420, 42, 0, 0},
        {{0, 0, 19, 40}, 0, 0, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page.right) + " x " + std::to_string(c.page.bottom));
        helper.Layout(&plot, pData, c.page);
        EXPECT_TRUE(helper.IsLaidOut());
        EXPECT_EQ(helper.GetPlotWidth(), c.width);
        EXPECT_EQ(helper.GetXDivisionWidth(), c.xDivision);
        EXPECT_EQ(helper.GetPlotHeight(), c.height);
        EXPECT_EQ(helper.GetYDivisionHeight(), c.yDivision);
        ASSERT_NE(helper.GetItem(), nullptr);
        // The item stays tied to the page's left and bottom edges, also when the page does not
        // start at 0, 0; the rounding to tens shows in the sizes above.
        EXPECT_EQ(helper.GetItem()->m_rcPlot.left, c.page.left);
        EXPECT_EQ(helper.GetItem()->m_rcPlot.bottom, c.page.bottom);
    }
    // The helper still holds the layout of the last case. The module that was found is kept as a
    // pointer and the missing one as null, so whoever draws the plot must check both.
    EXPECT_EQ(helper.GetItem()->m_pXModule, Module(pFile, "AN_CADENCE"));
    EXPECT_EQ(helper.GetItem()->m_pYModule, nullptr);

    // The page's plot went away: the flag stays, the item does not.
    helper.Layout(nullptr, pData, RECT{0, 0, 437, 311});
    EXPECT_TRUE(helper.IsLaidOut());
    EXPECT_EQ(helper.GetItem(), nullptr);
    // The sizes fall back to 0 together with the item, so nothing of the previous plot can be read
    // after it is gone.
    EXPECT_EQ(helper.GetYDivisionHeight(), 0);
}

TEST_F(CAMXYplotsTest, TheShippedPlotsOfEachBikeFindBothTheirModules)
{
    for (const char* subDevice : {"SDE_ZENTROVA", "SDE_ZENTROVA_B"}) {
        SCOPED_TRACE(subDevice);
        CMOPFL_Recall* pFile = RecordAndOpen(subDevice);
        CAMXYplots plots;
        plots.Load(pFile);
        // As with the graphs, both bikes use the same IDs, 1 to 3, so the sub-device is needed to
        // tell the rows apart.
        EXPECT_EQ(Ids(plots), (std::vector<int>{1, 2, 3}));
        for (int i = 0; i < plots.GetCount(); ++i) {
            SCOPED_TRACE(plots.GetAt(i)->m_strName.str());
            EXPECT_TRUE(plots.GetAt(i)->HasXModule(AnalysisData(pFile)));
            EXPECT_TRUE(plots.GetAt(i)->HasYModule(AnalysisData(pFile)));
        }
        EXPECT_EQ(m_errors->GetCount(), 0);
        // The file is released before the next bike's is recorded, and pFile is not valid beyond
        // this point.
        m_recall.reset();
    }
}

} // namespace
