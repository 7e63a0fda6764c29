// The grid classes of the device, program-wide and race-file dialogs, each
// in a dialog on the headless display: class name, captions, alignments,
// widths at two grid widths (the tables with and without the scroll bar's
// room), hidden columns, side heading and heading rows.

#include "config/CMOMVX_ZonesFamilies.h"
#include "controls/grid/tables/dev/CGrid_DEV_EditWorkouts.h"
#include "controls/grid/tables/dev/CGrid_DEV_TransferSessionsDetails_ZentrovaB.h"
#include "controls/grid/tables/dev/CGrid_DEV_TransferSessions_ZentrovaB.h"
#include "controls/grid/tables/dev/CGrid_DEV_USBSticksList.h"
#include "controls/grid/tables/mai/CGrid_MAI_BadFiles.h"
#include "controls/grid/tables/mai/CGrid_MAI_Calibration.h"
#include "controls/grid/tables/mai/CGrid_MAI_CalibrationFiles.h"
#include "controls/grid/tables/mai/CGrid_MAI_ChoiceLists.h"
#include "controls/grid/tables/mai/CGrid_MAI_DeviceLists.h"
#include "controls/grid/tables/mai/CGrid_MAI_EditZones.h"
#include "controls/grid/tables/mai/CGrid_MAI_Errors.h"
#include "controls/grid/tables/mai/CGrid_MAI_FindFileDate.h"
#include "controls/grid/tables/mai/CGrid_MAI_FindFileName.h"
#include "controls/grid/tables/mai/CGrid_MAI_SetupSignals.h"
#include "controls/grid/tables/mai/CGrid_MAI_SetupUnits.h"
#include "controls/grid/tables/mai/CGrid_MAI_Transfer.h"
#include "controls/grid/tables/mai/CGrid_MAI_TransferZentrovaB_Finished.h"
#include "controls/grid/tables/rfl/CGrid_RFL_BasicData.h"
#include "controls/grid/tables/rfl/CGrid_RFL_EditRAMs.h"
#include "controls/grid/tables/rfl/CGrid_RFL_ExportPerson.h"
#include "controls/grid/tables/rfl/CGrid_RFL_Find.h"
#include "tests/controls/grid/GridDialogFixture.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using gridtest::GridDialogTest;

// Gives each grid class a factory with the same plain signature, so one table can hold
// constructors of unrelated classes as function pointers. Each call builds a new grid that the
// caller owns through the base pointer.
template <class Grid>
std::unique_ptr<CMorvexUCGrid> Make()
{
    return std::make_unique<Grid>();
}

// One table row per class. captions, alignments and both width lists run in parallel and are
// indexed by data column, so a new column needs an entry in all four; the test indexes alignments
// by the captions' count without checking its length.
struct Expected {
    const char* name;
    std::unique_ptr<CMorvexUCGrid> (*make)();
    const char* sideCaption;             // null: the table has no side-heading record
    std::vector<std::string> captions;   // data columns
    // Raw alignment values, compared with those of the column's default cell.
    std::vector<int> alignments;
    // Column indices, not flags: {1, 2, 3} on a four-column table leaves only column 0 showing.
    // Each column listed here must also have width 0 in both width lists.
    std::vector<int> hidden;
    // Example with scroll bar room: 400 - 17 - 24 (side heading) - 1 = 358, and 122 + 78 + 78 + 80
    // = 358. Without that room, a side heading of 40 gives 400 - 40 - 1 = 359, as for the
    // bad-files list.
    std::vector<int> widthsAt400;        // client width 400
    std::vector<int> widthsAt640;
    // Heading rows count upwards from the data: -1 lies directly above row 0 and -2 above that.
    // Only the zones grid has its captions at -2, since it has two heading rows.
    int headingRow;                      // where the captions stand
    // The count alone does not show whether a side heading is visible: the language and
    // working-mode lists have one column of width 0.
    int sideCols;
    int sideWidth;
    int headingRows;
    // Height of the whole heading, not of one row: the zones grid's two rows make 36, the
    // single-row tables have 18.
    int headingHeight;
    int rowHeight;
    // Read from the grid's own setting and independent of the side heading: the error list has it
    // on with no side column at all.
    bool rowNumbers;
};

// Widths as the tables give them: percent of the client width, less 17 px
// for the scroll bar where the table keeps room for it, less the side
// heading; the rest column one pixel short of what is left.
const Expected kExpected[] = {
    {"CGrid_DEV_EditWorkoutsIntervals", Make<CGrid_DEV_EditWorkoutsIntervals>, "Nr.", {"Type", "Value", "Rest time", "Pace time"},
     {1, 1, 1, 1}, {}, {122, 78, 78, 80}, {203, 131, 131, 133},
     -1, 1, 24, 1, 18, 18, true},
    {"CGrid_DEV_EditWorkoutsPrograms", Make<CGrid_DEV_EditWorkoutsPrograms>, "Nr.", {"Name"},
     {1}, {}, {358}, {598},
     -1, 1, 24, 1, 18, 18, true},
    {"CGrid_DEV_TransferSessions_ZentrovaB", Make<CGrid_DEV_TransferSessions_ZentrovaB>, "Nr.", {"Username", "Name", "Unique ID", "Sessions"},
     {1, 1, 1, 1}, {1, 2, 3}, {358, 0, 0, 0}, {598, 0, 0, 0},
     -1, 1, 24, 1, 18, 18, true},
    {"CGrid_DEV_TransferSessionsDetails_ZentrovaB", Make<CGrid_DEV_TransferSessionsDetails_ZentrovaB>, "Nr.", {"Name"},
     {1}, {}, {358}, {598},
     -1, 1, 24, 1, 18, 18, true},
    {"CGrid_DEV_USBSticksList", Make<CGrid_DEV_USBSticksList>, "", {"Avaliable USB Sticks"},
     {1}, {}, {362}, {602},
     -1, 1, 20, 1, 18, 18, false},
    {"CGrid_MAI_BadFiles", Make<CGrid_MAI_BadFiles>, "Nr.", {"Filename"},
     {1}, {}, {359}, {599},
     -1, 1, 40, 1, 18, 18, true},
    {"CGrid_MAI_Calibration", Make<CGrid_MAI_Calibration>, "Nr.", {"Name", "SensorID", "State", "Comp.Type", "Type"},
     {1, 1, 1, 1, 1}, {3, 4}, {168, 112, 94, 0, 0}, {276, 184, 154, 0, 0},
     -1, 1, 25, 1, 18, 18, true},
    {"CGrid_MAI_CompanyCalibration", Make<CGrid_MAI_CompanyCalibration>, "Nr.", {"Name", "SensorID", "State", "Comp.Type", "Type"},
     {1, 1, 1, 1, 1}, {3, 4}, {168, 112, 94, 0, 0}, {276, 184, 154, 0, 0},
     -1, 1, 25, 1, 18, 18, true},
    {"CGrid_MAI_CalibForce", Make<CGrid_MAI_CalibForce>, "Nr.", {"Force [N]", "Sample"},
     {1, 1}, {}, {176, 176}, {296, 296},
     -1, 1, 30, 1, 18, 18, true},
    {"CGrid_MAI_CompanyCalibForce", Make<CGrid_MAI_CompanyCalibForce>, "Nr.", {"Frc [N]", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "Avr."},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {}, {35, 35, 35, 35, 35, 35, 35, 35, 35, 37}, {59, 59, 59, 59, 59, 59, 59, 59, 59, 61},
     -1, 1, 30, 1, 18, 18, true},
    {"CGrid_MAI_DeviceAutodetect", Make<CGrid_MAI_DeviceAutodetect>, "", {"Device", "DeviceID"},
     {1, 1}, {}, {282, 70}, {474, 118},
     -1, 1, 30, 1, 18, 20, false},
    {"CGrid_MAI_FTDIDevices", Make<CGrid_MAI_FTDIDevices>, "", {"Device", "DeviceID"},
     {1, 1}, {}, {282, 70}, {474, 118},
     -1, 1, 30, 1, 18, 20, false},
    {"CGrid_MAI_DevicesList", Make<CGrid_MAI_DevicesList>, "", {"Device"},
     {1}, {}, {312}, {552},
     -1, 1, 70, 1, 18, 60, false},
    {"CGrid_MAI_EditZones", Make<CGrid_MAI_EditZones>, "Nr.", {"Name", "From", "From", "Till", "Till", "Color"},
     {1, 2, 2, 2, 2, 1}, {}, {114, 71, 35, 71, 35, 32}, {191, 119, 59, 119, 59, 51},
     -2, 1, 24, 2, 36, 18, true},
    {"CGrid_MAI_EditZonesAM", Make<CGrid_MAI_EditZonesAM>, "Nr.", {"Name", "Active"},
     {1, 1}, {1}, {358, 0}, {598, 0},
     -1, 1, 24, 1, 18, 18, true},
    {"CGrid_MAI_Errors", Make<CGrid_MAI_Errors>, nullptr, {"Status", "Error", "Solution"},
     {1, 1, 1}, {}, {40, 260, 99}, {64, 416, 159},
     -1, 0, 0, 1, 18, 18, true},
    {"CGrid_MAI_ExportCalibrationFile", Make<CGrid_MAI_ExportCalibrationFile>, "Nr.", {"Sensor", "Sensor ID"},
     {1, 1}, {}, {252, 107}, {420, 179},
     -1, 1, 40, 1, 18, 18, true},
    {"CGrid_MAI_ImportCalibrationFile", Make<CGrid_MAI_ImportCalibrationFile>, "Nr.", {"Sensor", "Sensor ID"},
     {1, 1}, {}, {252, 107}, {420, 179},
     -1, 1, 40, 1, 18, 18, true},
    {"CGrid_MAI_FindFileDate", Make<CGrid_MAI_FindFileDate>, "Nr.", {"Name", "Date", "Device", "File name", "ID"},
     {1, 1, 1, 1, 1}, {3, 4}, {154, 102, 86, 0, 0}, {262, 174, 146, 0, 0},
     -1, 1, 40, 1, 18, 18, true},
    {"CGrid_MAI_FindFileName", Make<CGrid_MAI_FindFileName>, "Nr.", {"Last name", "First name", "Address", "EMail", "Sex", "Sport since year", "Birthyear"},
     {1, 1, 1, 1, 1, 1, 1}, {2, 3, 4, 5}, {137, 137, 0, 0, 0, 0, 68}, {233, 233, 0, 0, 0, 0, 116},
     -1, 1, 40, 1, 18, 18, true},
    {"CGrid_MAI_FindFileNameDate", Make<CGrid_MAI_FindFileNameDate>, "Nr.", {"Date", "Device", "File name", "ID"},
     {1, 1, 1, 1}, {2, 3}, {211, 141, 0, 0}, {355, 237, 0, 0},
     -1, 1, 30, 1, 18, 18, true},
    {"CGrid_MAI_LanguagesList", Make<CGrid_MAI_LanguagesList>, nullptr, {"Type", "Language"},
     {1, 1}, {0}, {0, 399}, {0, 639},
     -1, 1, 0, 1, 18, 25, false},
    {"CGrid_MAI_WorkingModeList", Make<CGrid_MAI_WorkingModeList>, nullptr, {"Type", "Working mode"},
     {1, 1}, {0}, {0, 399}, {0, 639},
     -1, 1, 0, 1, 18, 25, false},
    {"CGrid_MAI_SetupSignals", Make<CGrid_MAI_SetupSignals>, nullptr, {"Signal name", "Visible", "Color"},
     {1, 1, 1}, {}, {248, 57, 77}, {404, 93, 125},
     -1, 0, 0, 1, 18, 18, true},
    {"CGrid_MAI_Transfer", Make<CGrid_MAI_Transfer>, nullptr, {"ID", "Device", "Date", "Start", "End", "Length", "Byte length", "Sample rate", ""},
     {1, 1, 1, 1, 1, 1, 1, 1, 1}, {}, {12, 96, 48, 48, 48, 48, 40, 48, 11}, {19, 153, 76, 76, 76, 76, 64, 76, 23},
     -1, 0, 0, 1, 18, 18, true},
    {"CGrid_MAI_TransferZentrovaB_Finished", Make<CGrid_MAI_TransferZentrovaB_Finished>, "Nr.", {"Name"},
     {1}, {}, {358}, {598},
     -1, 1, 24, 1, 18, 18, true},
    {"CGrid_MAI_SetupUnits", Make<CGrid_MAI_SetupUnits>, nullptr, {"Name", "Min", "Max", "Unit", "Display side"},
     {1, 1, 1, 2, 2}, {}, {140, 60, 60, 60, 79}, {224, 96, 96, 96, 127},
     -1, 0, 0, 1, 18, 18, true},
    {"CGrid_RFL_BasicDataDevices", Make<CGrid_RFL_BasicDataDevices>, "Nr.", {"Device", "Device ID", "Name", "Color"},
     {1, 1, 1, 1}, {}, {108, 50, 162, 39}, {180, 84, 270, 65},
     -1, 1, 40, 1, 18, 18, true},
    {"CGrid_RFL_BasicDataName", Make<CGrid_RFL_BasicDataName>, "Nr.", {"Name", "Birthyear", "Sex", "Sport since", "Address", "Email"},
     {1, 1, 2, 1, 1, 1}, {3, 5}, {201, 32, 32, 0, 94, 0}, {336, 54, 54, 0, 155, 0},
     -1, 1, 40, 1, 18, 18, true},
    {"CGrid_RFL_EditRAMsLeft", Make<CGrid_RFL_EditRAMsLeft>, "Nr.", {"Name", "Short name"},
     {1, 1}, {}, {203, 166}, {335, 274},
     -1, 1, 30, 1, 18, 18, true},
    {"CGrid_RFL_EditRAMsRight", Make<CGrid_RFL_EditRAMsRight>, "Nr.", {"Name", "Short name", "Decimal pl.", "Color"},
     {1, 1, 1, 1}, {}, {158, 95, 63, 36}, {266, 160, 106, 60},
     -1, 1, 30, 1, 18, 18, true},
    {"CGrid_RFL_ExportPerson", Make<CGrid_RFL_ExportPerson>, "Nr.", {"Name"},
     {1}, {}, {369}, {609},
     -1, 1, 30, 1, 18, 18, true},
    {"CGrid_RFL_FindDate", Make<CGrid_RFL_FindDate>, "Nr.", {"Name", "Date", "Device", "Distance", "File name", "ID"},
     {1, 1, 1, 1, 1, 1}, {4, 5}, {109, 96, 85, 52, 0, 0}, {186, 163, 145, 88, 0, 0},
     -1, 1, 40, 1, 18, 18, true},
    {"CGrid_RFL_FindName", Make<CGrid_RFL_FindName>, "Nr.", {"Name", "Date", "Device", "Distance", "File name", "ID"},
     {1, 1, 1, 1, 1, 1}, {4, 5}, {116, 109, 82, 35, 0, 0}, {198, 186, 139, 59, 0, 0},
     -1, 1, 40, 1, 18, 18, true},
};

// Adds resizing and a width check to the dialog fixture. Both work on the grid that Open has put
// into the current dialog_, so they must run before that dialog is destroyed.
class GridTablesDevMaiRflTest : public GridDialogTest {
protected:
    // Sets the grid's width at a fixed height of 200 with its top left corner kept, then has the
    // columns laid out anew, so the widths read afterwards belong to the new size.
    void Resize(CMorvexUCGrid& grid, int width)
    {
        CRect r;
        grid.GetWindowRect(&r);
        // GetWindowRect answers in screen coordinates, while MoveWindow on a child window takes
        // the parent's client coordinates; without this step the grid would shift by the dialog's
        // position on the display.
        dialog_->ScreenToClient(&r);
        grid.MoveWindow(r.left, r.top, width, 200);
        // Messages still queued after the move get their turn before the columns are computed.
        Pump();
        grid.RedefineColumns();
    }
    // Compares every data column's width in order, hidden ones included as 0.
    void ExpectWidths(CMorvexUCGrid& grid, const std::vector<int>& widths)
    {
        CRect client;
        grid.GetClientRect(&client);
        // The expected widths count from the client width, so the trace prints the real one: a
        // border that takes pixels from the 400 or 640 shows up here at once.
        SCOPED_TRACE("client width " + std::to_string(client.Width()));
        // Guards the lookups below. A failed ASSERT leaves only this helper; the calling test goes
        // on with its next check.
        ASSERT_EQ(grid.GetNumberCols(), static_cast<int>(widths.size()));
        for (size_t i = 0; i < widths.size(); ++i)
            EXPECT_EQ(grid.GetColWidth(static_cast<int>(i)), widths[i]) << "column " << i;
    }
};

// Takes each class through a dialog of its own: first the state straight after opening, then the
// widths at 400 and 640, then a row with text in all columns. A failed ASSERT in this body ends
// the run for the remaining classes too.
TEST_F(GridTablesDevMaiRflTest, EveryClassGivesItsColumnsAndHeadings)
{
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.name);
        std::unique_ptr<CMorvexUCGrid> grid = e.make();
        Open(*grid);
        // A class without a runtime class entry of its own would answer with its base's name,
        // which matters for pairs such as the calibration and company calibration lists that look
        // alike otherwise.
        EXPECT_STREQ(grid->GetRuntimeClass()->m_lpszClassName, e.name);

        // The caption count sets the loops below, so a difference in columns has to stop the test
        // before any index is used.
        ASSERT_EQ(grid->GetNumberCols(), static_cast<int>(e.captions.size()));
        for (size_t i = 0; i < e.captions.size(); ++i) {
            const int col = static_cast<int>(i);
            EXPECT_EQ(std::string(grid->QuickGetText(col, e.headingRow)), e.captions[i]) << "column " << i;
            // Applies to the zones grid alone: its captions stand at -2, and row -1 has to be
            // empty after opening because the owner writes the units there.
            if (e.headingRow != -1) {
                EXPECT_EQ(std::string(grid->QuickGetText(col, -1)), "") << "the lower row stays for the owner";
            }
            CUGCell def;
            // Reads the column's default cell, which holds for cells without a setting of their
            // own, so no data row is needed yet.
            grid->GetColDefault(col, &def);
            EXPECT_EQ(def.GetAlignment(), e.alignments[i]) << "column " << i;
        }
        // Column -1 is the side heading. The null test also keeps a null pointer out of the
        // comparison, as for the language list, which counts a side column but has no caption.
        if (e.sideCaption != nullptr && e.sideCols > 0) {
            EXPECT_EQ(std::string(grid->QuickGetText(-1, e.headingRow)), e.sideCaption);
        }

        EXPECT_EQ(grid->GetSH_NumberCols(), e.sideCols);
        EXPECT_EQ(grid->GetSH_Width(), e.sideWidth);
        EXPECT_EQ(grid->GetTH_NumberRows(), e.headingRows);
        EXPECT_EQ(grid->GetTH_Height(), e.headingHeight);
        EXPECT_EQ(grid->GetDefRowHeight(), e.rowHeight);
        EXPECT_EQ(grid->m_rowNumbers[0] != FALSE, e.rowNumbers);

        // Two sizes one after the other show that the widths follow the grid when it grows and are
        // not fixed by the first layout.
        Resize(*grid, 400);
        ExpectWidths(*grid, e.widthsAt400);
        Resize(*grid, 640);
        ExpectWidths(*grid, e.widthsAt640);
        EXPECT_EQ(grid->GetSH_Width(), e.sideWidth) << "the table's side record agrees with the layout";
        // Hidden columns are 0 wide and still hold what the owner writes;
        // every other column shows.
        const long row = grid->AppendEmptyRow();
        // Writes into every column, hidden ones as well, because owners keep values such as file
        // names and IDs in columns of width 0.
        for (size_t i = 0; i < e.captions.size(); ++i) {
            const int col = static_cast<int>(i);
            const bool hidden = std::find(e.hidden.begin(), e.hidden.end(), col) != e.hidden.end();
            // Works in both directions: a listed column that shows fails, and so does an unlisted
            // column that has shrunk to 0.
            EXPECT_EQ(grid->GetColWidth(col) == 0, hidden) << "column " << i;
            grid->QuickSetText(col, row, "kept");
            EXPECT_STREQ(grid->QuickGetText(col, row), "kept");
        }
        // The dialog goes while the grid object still exists, since the grid's window is its
        // child. The next class then starts with an empty dialog_.
        dialog_->DestroyWindow();
        dialog_.reset();
    }
}

// Filled grids as their owners fill them, drawn and looked at: the zones
// grid's two heading rows with the captions above and the zones' colours in
// the last column, also on the selected row.
TEST_F(GridTablesDevMaiRflTest, FilledGridsOnTheScreen)
{
    CGrid_MAI_EditZones zones;
    Open(zones);
    // One unit per column for the lower heading row. The captions From and Till each stand twice
    // above, and only [W] and [%] tell the two columns apart.
    const char* units[] = {"", "[W]", "[%]", "[W]", "[%]", ""};
    for (int c = 0; c < 6; ++c)
        zones.QuickSetText(c, -1, units[c]);
    const char* names[] = {"Recovery", "Endurance", "Tempo", "Threshold"};
    const COLORREF colours[] = {RGB(0, 160, 0), RGB(0, 0, 220), RGB(230, 200, 0), RGB(220, 0, 0)};
    // Sized once and never grown: the rows are given the addresses of these elements, and a
    // reallocation would leave them pointing at freed memory.
    std::vector<CMOMVX_Zone> items(4);
    for (int r = 0; r < 4; ++r) {
        const long row = zones.AppendEmptyRow();
        zones.QuickSetText(0, row, names[r]);
        // Neighbouring zones join without a gap: row 0 runs from 100 to 149 and 40 to 49, row 3
        // from 250 to 299 and 70 to 79.
        zones.QuickSetText(1, row, std::to_string(100 + 50 * r).c_str());
        zones.QuickSetText(2, row, std::to_string(40 + 10 * r).c_str());
        zones.QuickSetText(3, row, std::to_string(149 + 50 * r).c_str());
        zones.QuickSetText(4, row, std::to_string(49 + 10 * r).c_str());
        items[static_cast<size_t>(r)].SetColor(colours[r]);
        // The colour reaches the last column only through this zone object; the test writes no
        // text or colour into column 5 of the data rows.
        zones.SetRowData(row, &items[static_cast<size_t>(r)]);
    }
    // Selects the Tempo row, so the loop over the pixels covers one selected and three unselected
    // rows.
    zones.GotoRow(2, FALSE, -1);
    zones.RedrawGrid();
    Pump();
    const std::string path = ScreenshotPathKeptOnFailure("GridTablesDevMaiRflTest", "zones.png");
    ASSERT_TRUE(display_->Screenshot(dialog_->m_hWnd, path.c_str()));
    testsupport::PngPixels png(path);
    ASSERT_TRUE(png.Ok());
    // The picture starts at the dialog's top left corner, so a screen point becomes a picture
    // point by taking off dlg.left and dlg.top.
    CRect dlg;
    dialog_->GetWindowRect(&dlg);
    for (long r = 0; r < 4; ++r) {
        CRect cell;
        // The cell rectangle comes in the grid's client coordinates and has to become screen
        // coordinates before the dialog's corner is taken off.
        zones.GetCellRect(5, r, &cell);
        zones.ClientToScreen(&cell);
        EXPECT_EQ(png.At(cell.CenterPoint().x - dlg.left, cell.CenterPoint().y - dlg.top), colours[r]) << "row " << r;
    }
    EXPECT_EQ(zones.QuickGetText(0, -2), std::string("Name"));
    EXPECT_EQ(zones.QuickGetText(1, -1), std::string("[W]"));
    // Closes the zones dialog while zones and items are both alive, and frees dialog_ for the
    // language list.
    dialog_->DestroyWindow();
    dialog_.reset();

    // The language list: rows of 25 px from the left edge, no side heading.
    CGrid_MAI_LanguagesList languages;
    Open(languages);
    const char* languageNames[] = {"English", "Deutsch", "Slovensko"};
    for (int r = 0; r < 3; ++r) {
        const long row = languages.AppendEmptyRow();
        // Column 0 has width 0 in this list; the number stays readable for the owner but never
        // shows.
        languages.QuickSetText(0, row, std::to_string(r).c_str());
        languages.QuickSetText(1, row, languageNames[r]);
    }
    // Makes row 1 current so that row 0, whose pixel is read below, keeps the plain window
    // background.
    languages.GotoRow(1, FALSE, -1);
    languages.RedrawGrid();
    Pump();
    const std::string listPath = ScreenshotPathKeptOnFailure("GridTablesDevMaiRflTest", "languages.png");
    ASSERT_TRUE(display_->Screenshot(dialog_->m_hWnd, listPath.c_str()));
    testsupport::PngPixels list(listPath);
    ASSERT_TRUE(list.Ok());
    dialog_->GetWindowRect(&dlg);
    CRect first;
    languages.GetCellRect(1, 0, &first);
    // Column 1 begins at 0 because both the side heading and the hidden column 0 are 0 wide.
    EXPECT_EQ(first.left, 0);
    EXPECT_EQ(first.Height(), 25);
    languages.ClientToScreen(&first);
    // The white cell starts at the grid's left edge.
    EXPECT_EQ(list.At(first.left + 1 - dlg.left, first.bottom - 4 - dlg.top), ::GetSysColor(COLOR_WINDOW));
}

}  // namespace
