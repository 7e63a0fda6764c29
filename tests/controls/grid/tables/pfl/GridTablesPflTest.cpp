// Every personal-file grid class in a program dialog: its captions and
// alignments, the widths of its columns at two grid widths (hidden columns
// at 0), its side heading and its heading rows.

#include "controls/grid/tables/pfl/CGrid_PFL_BasicData.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditAMGraph.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditAMXYplot.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditComputerRaces.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditDisplay.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditIntervals.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditPAMs.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditRanges.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditSessions.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditTrainings.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditUnits.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditVideos.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditXYplot.h"
#include "controls/grid/tables/pfl/CGrid_PFL_MoveSignals.h"
#include "controls/grid/tables/pfl/CGrid_PFL_PAMsDescription.h"
#include "controls/grid/tables/pfl/CGrid_PFL_Pult.h"
#include "controls/grid/tables/pfl/CGrid_PFL_TrainingsBar.h"
#include "controls/grid/tables/pfl/CGrid_PFL_VideoList.h"
#include "tests/controls/grid/GridDialogFixture.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using gridtest::GridDialogTest;

// Adapts a concrete grid class to the plain function pointer type that TableCase::make stores.
// Each Grid must derive publicly from CMorvexUCGrid, or the returned unique_ptr won't convert to
// the base type. The table holds only the address of each instantiation, so no grid is constructed
// during static initialization; one comes into being when the test calls make.
template <class Grid>
std::unique_ptr<CMorvexUCGrid> Make()
{
    return std::make_unique<Grid>();
}

// Outer widths in pixels given to the grid window. The column widths in the table hold for exactly
// these two values, so changing either means working out the matching vector again in every row.
constexpr int kNarrow = 420;
constexpr int kWide = 700;

// One expected layout per grid class. The vectors run in parallel by column index: captions sets
// the expected column count and also bounds the reads from alignments, so alignments needs at
// least as many entries. The width loops run over their own vectors, so a width vector shorter
// than captions would leave its last columns unchecked.
struct TableCase {
    // Has to match the MFC runtime class name exactly, because the test compares the two as well
    // as using it to label failures.
    const char* name;
    std::unique_ptr<CMorvexUCGrid> (*make)();
    int sideWidth;   // after the class's heading set-up
    // Default height of the data rows. It is separate from the top heading, which stays at 18 even
    // for CGrid_PFL_PAMsDescription, whose rows are 40 high.
    int rowHeight;
    const char* corner;
    std::vector<const char*> captions;
    std::vector<int> alignments;
    // Hidden columns keep their place here as 0, so an index means the same column in every
    // vector. The visible widths share what the side heading leaves: for CGrid_PFL_BasicDataName,
    // 152 + 152 + 75 = 379, which is 420 - 40 - 1. Other classes leave a larger remainder: in
    // CGrid_PFL_EditRangesLeft 235 + 127 = 362, 18 less than 420 - 40.
    std::vector<int> narrow;  // column widths in a grid kNarrow wide
    // The remainder left over stays the same as in the narrow grid, so only the columns grow:
    // CGrid_PFL_BasicDataName gives 264 + 264 + 131 = 659, again one less than 700 - 40.
    std::vector<int> wide;    // and kWide wide
};

// clang-format off
const TableCase kCases[] = {
    {"CGrid_PFL_BasicDataName", Make<CGrid_PFL_BasicDataName>, 40, 18, "Nr.", {"Last name", "First name", "Address", "Email", "Birthyear", "Sex", "Sport since"}, {UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNRIGHT, UG_ALIGNLEFT}, {152, 152, 0, 0, 75, 0, 0}, {264, 264, 0, 0, 131, 0, 0}},
    {"CGrid_PFL_BasicDataNameDate", Make<CGrid_PFL_BasicDataNameDate>, 40, 18, "Nr.", {"Date", "Time", "Device", "Group", "File name", "ID"}, {UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT}, {106, 95, 178, 0, 0, 0}, {184, 165, 310, 0, 0, 0}},
    {"CGrid_PFL_EditAMGraph", Make<CGrid_PFL_EditAMGraph>, 24, 18, "Nr.", {"Name", "Components", "Type", "Statistic type", "Comment"}, {UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT}, {63, 221, 39, 0, 72}, {108, 378, 67, 0, 122}},
    {"CGrid_PFL_EditAMGraphFreeAM", Make<CGrid_PFL_EditAMGraphFreeAM>, 24, 18, "Nr.", {"Name", "Short name"}, {UG_ALIGNLEFT, UG_ALIGNLEFT}, {227, 151}, {395, 263}},
    {"CGrid_PFL_EditAMGraphUsedAM", Make<CGrid_PFL_EditAMGraphUsedAM>, 40, 18, "Nr.", {"Name", "Short name", "F"}, {UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT}, {217, 123, 22}, {385, 218, 39}},
    {"CGrid_PFL_EditAMXYplot", Make<CGrid_PFL_EditAMXYplot>, 24, 18, "Nr.", {"Name", "X comp.", "Y comp.", "Comment"}, {UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT}, {158, 59, 59, 119}, {270, 101, 101, 203}},
    {"CGrid_PFL_EditAMXYplotFreeAM", Make<CGrid_PFL_EditAMXYplotFreeAM>, 24, 18, "Nr.", {"Name"}, {UG_ALIGNLEFT}, {395}, {675}},
    {"CGrid_PFL_EditAMXYplotX", Make<CGrid_PFL_EditAMXYplotX>, 24, 18, "Nr.", {"Name", "F"}, {UG_ALIGNLEFT, UG_ALIGNLEFT}, {356, 39}, {608, 67}},
    {"CGrid_PFL_EditAMXYplotY", Make<CGrid_PFL_EditAMXYplotY>, 24, 18, "Nr.", {"Name", "F"}, {UG_ALIGNLEFT, UG_ALIGNLEFT}, {356, 39}, {608, 67}},
    {"CGrid_PFL_EditComputerRaces", Make<CGrid_PFL_EditComputerRaces>, 24, 18, "Nr.", {"Name", "Type", "Value", "Time [00:00:00.00]"}, {UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT}, {118, 118, 79, 80}, {202, 202, 135, 136}},
    {"CGrid_PFL_EditDisplayFreeModuls", Make<CGrid_PFL_EditDisplayFreeModuls>, 30, 18, "Nr.", {"Name", "Short name"}, {UG_ALIGNLEFT, UG_ALIGNLEFT}, {210, 152}, {372, 270}},
    {"CGrid_PFL_EditDisplayUsedModuls", Make<CGrid_PFL_EditDisplayUsedModuls>, 40, 18, "Nr.", {"Name", "Short name", "Row", "Col", "Decimal", "Color"}, {UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT}, {152, 79, 29, 29, 43, 30}, {270, 141, 51, 51, 77, 52}},
    {"CGrid_PFL_EditIntervals", Make<CGrid_PFL_EditIntervals>, 30, 18, "Nr.", {"Interval name", "Date", "Time from", "Time till", "Length", "Comment"}, {UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT}, {140, 62, 62, 62, 63, 0}, {241, 107, 107, 107, 107, 0}},
    {"CGrid_PFL_EditPAMsLeft", Make<CGrid_PFL_EditPAMsLeft>, 30, 18, "Nr.", {"Name", "Short name"}, {UG_ALIGNLEFT, UG_ALIGNLEFT}, {214, 175}, {368, 301}},
    {"CGrid_PFL_EditPAMsOrder", Make<CGrid_PFL_EditPAMsOrder>, 30, 18, "Nr.", {"Name", "Short name"}, {UG_ALIGNLEFT, UG_ALIGNLEFT}, {205, 167}, {359, 293}},
    {"CGrid_PFL_EditPAMsParameters", Make<CGrid_PFL_EditPAMsParameters>, 30, 18, "Nr.", {"Name", "Value", "Description", "Comment"}, {UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT}, {312, 77, 0, 0}, {536, 133, 0, 0}},
    {"CGrid_PFL_EditPAMsRight", Make<CGrid_PFL_EditPAMsRight>, 30, 18, "Nr.", {"Name", "Short name", "Decimal pl.", "Color"}, {UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT}, {167, 100, 67, 38}, {293, 176, 117, 66}},
    {"CGrid_PFL_EditRangesLeft", Make<CGrid_PFL_EditRangesLeft>, 40, 18, "Nr.", {"Name", "Short name"}, {UG_ALIGNLEFT, UG_ALIGNLEFT}, {235, 127}, {417, 225}},
    {"CGrid_PFL_EditRangesRight", Make<CGrid_PFL_EditRangesRight>, 40, 18, "Nr.", {"Name", "Short name"}, {UG_ALIGNLEFT, UG_ALIGNLEFT}, {235, 127}, {417, 225}},
    {"CGrid_PFL_EditSessions", Make<CGrid_PFL_EditSessions>, 30, 18, "Nr.", {"Session name", "Date", "Time from", "Time till", "Length", "Comment"}, {UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT}, {140, 62, 62, 62, 63, 0}, {241, 107, 107, 107, 107, 0}},
    {"CGrid_PFL_EditTrainingSessions", Make<CGrid_PFL_EditTrainingSessions>, 24, 18, "Nr.", {"Name", "Type", "Value", "Comment"}, {UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT}, {198, 118, 79, 0}, {338, 202, 135, 0}},
    {"CGrid_PFL_EditTrainings", Make<CGrid_PFL_EditTrainings>, 24, 18, "Nr.", {"Program name", "Comment"}, {UG_ALIGNLEFT, UG_ALIGNLEFT}, {237, 158}, {405, 270}},
    {"CGrid_PFL_EditUnits", Make<CGrid_PFL_EditUnits>, 30, 18, "Nr.", {"Name", "Coef"}, {UG_ALIGNLEFT, UG_ALIGNLEFT}, {195, 194}, {335, 334}},
    {"CGrid_PFL_EditVideos", Make<CGrid_PFL_EditVideos>, 30, 18, "Nr.", {"Name", "Date", "Time", "File name", "Comment"}, {UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT}, {97, 58, 58, 176, 0}, {167, 100, 100, 302, 0}},
    {"CGrid_PFL_EditXYplot", Make<CGrid_PFL_EditXYplot>, 24, 18, "Nr.", {"Name", "X comp.", "Y comp.", "Type", "Statistic type", "Comment"}, {UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT}, {99, 118, 118, 60, 0, 0}, {169, 202, 202, 102, 0, 0}},
    {"CGrid_PFL_EditXYplotFreeSignals", Make<CGrid_PFL_EditXYplotFreeSignals>, 24, 18, "Nr.", {"Name"}, {UG_ALIGNLEFT}, {395}, {675}},
    {"CGrid_PFL_EditXYplotX", Make<CGrid_PFL_EditXYplotX>, 24, 18, "Nr.", {"Name"}, {UG_ALIGNLEFT}, {395}, {675}},
    {"CGrid_PFL_EditXYplotY", Make<CGrid_PFL_EditXYplotY>, 24, 18, "Nr.", {"Name"}, {UG_ALIGNLEFT}, {395}, {675}},
    {"CGrid_PFL_MoveSignals", Make<CGrid_PFL_MoveSignals>, 30, 18, "Nr.", {"Signal name", "Offset X", "Offset Y"}, {UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT}, {261, 55, 56}, {457, 97, 98}},
    {"CGrid_PFL_PAMsDescription", Make<CGrid_PFL_PAMsDescription>, 30, 40, "Nr.", {"Name", "Short name", "Unit", "Description"}, {UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT}, {74, 37, 29, 232}, {130, 65, 52, 405}},
    {"CGrid_PFL_PultAMGraph", Make<CGrid_PFL_PultAMGraph>, 24, 18, "Nr.", {"Name", "Comps"}, {UG_ALIGNLEFT, UG_ALIGNLEFT}, {118, 277}, {202, 473}},
    {"CGrid_PFL_PultAMStat", Make<CGrid_PFL_PultAMStat>, 24, 18, "Nr.", {"Analyse modul name", "Avr."}, {UG_ALIGNLEFT, UG_ALIGNLEFT}, {253, 125}, {441, 217}},
    {"CGrid_PFL_PultAMXYplot", Make<CGrid_PFL_PultAMXYplot>, 24, 18, "Nr.", {"Name", "X comps", "Y comps"}, {UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT}, {118, 118, 159}, {202, 202, 271}},
    {"CGrid_PFL_PultPolar", Make<CGrid_PFL_PultPolar>, 24, 18, "Nr.", {"Name", "Comps"}, {UG_ALIGNLEFT, UG_ALIGNLEFT}, {118, 277}, {202, 473}},
    {"CGrid_PFL_PultSignals", Make<CGrid_PFL_PultSignals>, 20, 18, "Nr.", {"Signal"}, {UG_ALIGNLEFT}, {399}, {679}},
    {"CGrid_PFL_PultXYplots", Make<CGrid_PFL_PultXYplots>, 20, 18, "Nr.", {"Name", "X comp.", "Y comp.", "Typ."}, {UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT, UG_ALIGNLEFT}, {0, 168, 168, 63}, {0, 285, 285, 109}},
    {"CGrid_PFL_TrainingSessionsBar", Make<CGrid_PFL_TrainingSessionsBar>, 24, 18, "Nr.", {"Session name", "Value"}, {UG_ALIGNLEFT, UG_ALIGNLEFT}, {174, 221}, {297, 378}},
    {"CGrid_PFL_TrainingsBar", Make<CGrid_PFL_TrainingsBar>, 24, 18, "Nr.", {"Program name", "Comment"}, {UG_ALIGNLEFT, UG_ALIGNLEFT}, {257, 138}, {439, 236}},
    {"CGrid_PFL_VideoList", Make<CGrid_PFL_VideoList>, 24, 18, "Nr.", {"Name", "File"}, {UG_ALIGNLEFT, UG_ALIGNLEFT}, {118, 277}, {202, 473}},

};
// clang-format on

class GridTablesPflTest : public GridDialogTest {
protected:
    // Gives the grid a new width with its top left corner kept and its height set to 200, then has
    // it lay out its columns again. The dialog must be open, since the position is worked out
    // relative to it.
    void Resize(CMorvexUCGrid& grid, int width)
    {
        CRect r;
        grid.GetWindowRect(&r);
        // GetWindowRect reports screen coordinates, while MoveWindow places a child window
        // relative to its parent's client area. Without this conversion the grid would shift by
        // the dialog's position on the screen.
        dialog_->ScreenToClient(&r);
        grid.MoveWindow(r.left, r.top, width, 200);
        Pump();
        // Comes after the move, so that the widths are computed from the new size and not from the
        // previous one.
        grid.RedefineColumns();
    }
    // Takes the dialog down at the end of each table row, so that the next Open starts from
    // nothing. The window is destroyed before its C++ object is released, and the grid object,
    // owned by the test loop, outlives both.
    void Close()
    {
        dialog_->DestroyWindow();
        dialog_.reset();
    }
};

TEST_F(GridTablesPflTest, EachClassLaysOutItsColumnTableAndHeadings)
{
    // Guards against a row being dropped from or added to the table unnoticed. Adding a grid class
    // means raising this count too.
    ASSERT_EQ(std::size(kCases), 39u);
    for (const TableCase& c : kCases) {
        // All rows share the same assertion lines, so the class name in the trace is what tells
        // which grid failed.
        SCOPED_TRACE(c.name);
        std::unique_ptr<CMorvexUCGrid> grid = c.make();
        Open(*grid, {}, gridtest::GridDialogTemplate(500, 200));
        // GetRuntimeClass is virtual and falls back to the nearest base that declares one, so this
        // fails for a grid class without its own MFC runtime class declaration.
        EXPECT_STREQ(grid->GetRuntimeClass()->m_lpszClassName, c.name);
        EXPECT_EQ(grid->GetSH_NumberCols(), 1);
        EXPECT_EQ(grid->GetSH_Width(), c.sideWidth);
        EXPECT_EQ(grid->GetDefRowHeight(), c.rowHeight);
        EXPECT_EQ(grid->GetTH_NumberRows(), 1);
        EXPECT_EQ(grid->GetTH_Height(), 18);
        EXPECT_TRUE(grid->m_rowNumbers[0]);
        // Hidden columns count as well: CGrid_PFL_BasicDataName must report 7 although only three
        // are visible. A mismatch stops the test here, because the loop below uses these indexes
        // on the grid.
        ASSERT_EQ(grid->GetNumberCols(), static_cast<int>(c.captions.size()));
        // Index -1 addresses the headings: column -1 with row -1 is the corner cell, and a real
        // column with row -1 is its caption. Wrapping the expected text in std::string makes the
        // comparison go by content and not by pointer.
        EXPECT_EQ(grid->QuickGetText(-1, -1), std::string(c.corner));
        for (size_t i = 0; i < c.captions.size(); ++i) {
            const int col = static_cast<int>(i);
            EXPECT_EQ(grid->QuickGetText(col, -1), std::string(c.captions[i])) << col;
            CUGCell def;
            // The alignment is read from the column's default cell, so no data rows are needed to
            // check it.
            grid->GetColDefault(col, &def);
            EXPECT_EQ(def.GetAlignment(), c.alignments[i]) << col;
        }
        // The same window goes from narrow to wide, so the second pass also shows that widths are
        // recomputed and not kept from the first. The pairs carry pointers to the vectors in the
        // table row, which avoids copying them.
        for (const auto& [width, expected] : {std::pair{kNarrow, &c.narrow}, std::pair{kWide, &c.wide}}) {
            Resize(*grid, width);
            CRect client;
            grid->GetClientRect(&client);
            // Resize sets the outer width, but the expected values assume the whole of it is
            // client area. If a border or scroll bar took some pixels, every column figure would
            // be measured against the wrong total, so the test stops first.
            ASSERT_EQ(client.Width(), width);
            for (size_t i = 0; i < expected->size(); ++i)
                EXPECT_EQ(grid->GetColWidth(static_cast<int>(i)), (*expected)[i]) << width << " px, column " << i;
        }
        // Must run before the iteration ends, while the grid object still exists, because
        // destroying the dialog also destroys its child windows.
        Close();
    }
}

}  // namespace
