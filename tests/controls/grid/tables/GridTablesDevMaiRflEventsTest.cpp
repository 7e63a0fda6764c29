// What the grid classes of the device, program-wide and race-file dialogs
// pass on to their owners, in a dialog on the headless display with
// injected clicks and keys: recording owners, one per owner interface, note
// every call in one log with the main frame's context menus.

#include "config/CMOMVX_ZonesFamilies.h"
#include "controls/grid/tables/dev/CGrid_DEV_EditWorkouts.h"
#include "controls/grid/tables/dev/CGrid_DEV_USBSticksList.h"
#include "controls/grid/tables/mai/CGrid_MAI_BadFiles.h"
#include "controls/grid/tables/mai/CGrid_MAI_Calibration.h"
#include "controls/grid/tables/mai/CGrid_MAI_CalibrationFiles.h"
#include "controls/grid/tables/mai/CGrid_MAI_EditZones.h"
#include "controls/grid/tables/mai/CGrid_MAI_FindFileDate.h"
#include "controls/grid/tables/mai/CGrid_MAI_FindFileName.h"
#include "controls/grid/tables/mai/CGrid_MAI_SetupSignals.h"
#include "controls/grid/tables/mai/CGrid_MAI_SetupUnits.h"
#include "controls/grid/tables/mai/CGrid_MAI_Transfer.h"
#include "controls/grid/tables/rfl/CGrid_RFL_BasicData.h"
#include "controls/grid/tables/rfl/CGrid_RFL_EditRAMs.h"
#include "controls/grid/tables/rfl/CGrid_RFL_Find.h"
#include "platform/display/CHeadlessDisplay.h"
#include "session/CMOAnalyseModule.h"
#include "tests/controls/grid/GridDialogFixture.h"
#include "tests/support/RecordingMainFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using gridtest::GridDialogTest;
using Log = std::vector<std::string>;

// Takes INT_PTR so that the BOOL, int and long arguments of all the owner calls fit one overload.
// A BOOL is therefore logged as its number: TRUE gives "1", which the expected logs rely on.
std::string Num(INT_PTR n)
{
    return std::to_string(n);
}

// The test dialog, noting into the test's log.
class COwnerBase : public gridtest::CGridTestDialog {
public:
    // Only a reference to the log is kept, so the log must outlive the dialog. The fixture owns it
    // and closes the dialog in TearDown.
    COwnerBase(CMorvexUCGrid& grid, Log& log) : CGridTestDialog(grid, {}), m_log(log) {}
    void Note(std::string call) { m_log.push_back(std::move(call)); }

private:
    Log& m_log;
};

// Serves both workouts grids. Each is expected to call just one of the two methods, so a call
// meant for the other grid shows up as a wrong log entry.
class CWorkoutsOwner : public COwnerBase, public CDlgDEV_EditWorkoutsGridOwner {
public:
    using COwnerBase::COwnerBase;
    void SelectInterval() override { Note("SelectInterval"); }
    void SelectProgram() override { Note("SelectProgram"); }
};

class CSticksOwner : public COwnerBase, public CDlgDEV_USBSticksListGridOwner {
public:
    using COwnerBase::COwnerBase;
    void AcceptSelection() override { Note("AcceptSelection"); }
};

class CBadFilesOwner : public COwnerBase, public CDlgMAI_BadFilesGridOwner {
public:
    using COwnerBase::COwnerBase;
    void UpdateControls() override { Note("UpdateControls"); }
    void TestFileAtRow(long row) override { Note("TestFileAtRow " + Num(row)); }
};

class CCalibrationFileOwner : public COwnerBase, public CDlgMAI_CalibrationFileGridOwner {
public:
    using COwnerBase::COwnerBase;
    void UpdateControls() override { Note("UpdateControls"); }
};

class CTransferOwner : public COwnerBase, public CDlgMAI_TransferGridOwner {
public:
    using COwnerBase::COwnerBase;
    void UpdateControls() override { Note("UpdateControls"); }
};

// Both zone grids open in this owner: the zones themselves and the zone lists with their active
// flag.
class CZonesOwner : public COwnerBase, public CDlgMAI_EditZonesGridOwner {
public:
    using COwnerBase::COwnerBase;
    void ShowSelectedZone(BOOL flag) override { Note("ShowSelectedZone " + Num(flag)); }
    void ClearZoneFields() override { Note("ClearZoneFields"); }
    // The text is logged only as present or absent, so a call with 0, 0 and a null pointer reads
    // "RefreshControls 0 0 none". A test cannot tell one text from another by this entry.
    void RefreshControls(int editMode, int flag, LPCTSTR text) override
    {
        Note("RefreshControls " + Num(editMode) + " " + Num(flag) + (text == nullptr ? " none" : " text"));
    }
    void SelectAnalysisModule() override { Note("SelectAnalysisModule"); }
    void SetModified(BOOL modified) override { Note("SetModified " + Num(modified)); }
    // The entry is the plain word "modified", the same as in the race modules owner, which keeps
    // it apart from the "SetModified 1" of the call that carries a flag.
    void SetModifiedFlag() override { Note("modified"); }
};

class CFindDateOwner : public COwnerBase, public CDlgMAI_FindFileDateGridOwner {
public:
    using COwnerBase::COwnerBase;
    // The argument is the grid's greyed state: a click that still reaches the owner of a greyed
    // grid logs "UpdateSelection 1".
    void UpdateSelection(BOOL greyed) override { Note("UpdateSelection " + Num(greyed)); }
    void SortByColumn(int column) override { Note("SortByColumn " + Num(column)); }
    void OpenSelectedFiles() override { Note("OpenSelectedFiles"); }
};

class CFindNameOwner : public COwnerBase, public CDlgMAI_FindFileNameGridOwner {
public:
    using COwnerBase::COwnerBase;
    // Here the number names the calling grid, not a greyed state: 0 comes from the persons, 1 from
    // the files of a person. The same words in the log of the date search mean something else.
    void UpdateSelection(int grid) override { Note("UpdateSelection " + Num(grid)); }
    void SortPersons(int column) override { Note("SortPersons " + Num(column)); }
    void SortFiles(int column) override { Note("SortFiles " + Num(column)); }
    void OpenSelectedFiles() override { Note("OpenSelectedFiles"); }
};

class CRaceFindOwner : public COwnerBase, public CDlgRFL_FindPageGridOwner {
public:
    using COwnerBase::COwnerBase;
    void UpdateGridState(BOOL greyed) override { Note("UpdateGridState " + Num(greyed)); }
    void SortByColumn(int column) override { Note("SortByColumn " + Num(column)); }
    void OpenSelectedFiles() override { Note("OpenSelectedFiles"); }
};

// Owner of both race-file grids, the racers and the bikes. As the racers grid's owner it also
// hands out a bikes grid, whose current row is the one a racer is assigned to.
class CRacersOwner : public COwnerBase, public CDlgRFL_BasicDataGridOwner {
public:
    using COwnerBase::COwnerBase;
    void UpdateControls() override { Note("UpdateControls"); }
    // Logs the request first and then gives the answer the test has set, so a refused assignment
    // leaves its entry too and the test can see whether the grid goes on to the next device.
    BOOL AssignPersonToDevice(long deviceRow, long personId, BOOL redraw) override
    {
        Note("AssignPersonToDevice " + Num(deviceRow) + " " + Num(personId) + " " + Num(redraw));
        return assignSucceeds;
    }
    void GotoNextDevice() override { Note("GotoNextDevice"); }
    void SortPersons(int column) override { Note("SortPersons " + Num(column)); }
    CGrid_RFL_BasicDataDevices& GetDevicesGrid() override { return devices; }

    // Has no window until a test creates one in the dialog; just the racer assignment test does
    // so, and it destroys that window again.
    CGrid_RFL_BasicDataDevices devices;
    BOOL assignSucceeds = TRUE;
};

class CRaceModulesOwner : public COwnerBase, public CDlgRFL_EditRAMsGridOwner {
public:
    using COwnerBase::COwnerBase;
    void UpdateControls() override { Note("UpdateControls"); }
    void SetModifiedFlag() override { Note("modified"); }
};

class CUnitsOwner : public COwnerBase, public CDlgMAI_SetupUnitsGridOwner {
public:
    using COwnerBase::COwnerBase;
    void FillGrid() override { Note("FillGrid"); }
    void ApplyUnitChange(int col, long row) override { Note("ApplyUnitChange " + Num(col) + " " + Num(row)); }
};

class CForcePageOwner : public COwnerBase, public CDlgMAI_CalibForceGridOwner {
public:
    using COwnerBase::COwnerBase;
    void UpdateControls() override { Note("UpdateControls"); }
    void ShowCurrentSample() override { Note("ShowCurrentSample"); }
};

// The company force page and, through it, its calibration dialog.
class CCompanyForcePageOwner : public COwnerBase,
                               public CDlgMAI_CompanyCalibForceGridOwner,
                               public CDlgMAI_CompanyCalibGridOwner {
public:
    using COwnerBase::COwnerBase;
    void UpdateControls() override { Note("UpdateControls"); }
    void ShowCurrentCell() override { Note("ShowCurrentCell"); }
    // The page names itself as its calibration dialog, so calls through either interface land in
    // the same log and their order across the two can be compared.
    CDlgMAI_CompanyCalibGridOwner* GetCompanyCalib() override { return this; }
    void SelectComponentRow() override { Note("SelectComponentRow"); }
    void ApplyPageValues() override { Note("ApplyPageValues"); }
};

// Implements no owner interface: the signals test looks at the grid's own rows and cells, not at
// calls. The class exists because the open helpers need an owner type to build the dialog from.
class CSignalsOwner : public COwnerBase {
public:
    using COwnerBase::COwnerBase;
};

// The component units editor, answering as told.
class CRecordingUnitsEditor : public CComponentUnitsEditor {
public:
    // Installs itself while it is being constructed and keeps what Set returns. As m_previous is
    // declared last, the log and the answer are already in place when the editor becomes
    // reachable.
    CRecordingUnitsEditor(Log& log, INT_PTR answer) : m_log(log), m_answer(answer), m_previous(Set(this)) {}
    // Puts back the editor that was kept at construction, so no pointer to this object stays
    // installed. Several of these must therefore end in the reverse order of their creation.
    ~CRecordingUnitsEditor() override { Set(m_previous); }
    INT_PTR EditUnits(void* component) override
    {
        // Only whether an item came along is logged; the pointer is never followed, so a test may
        // pass the address of anything.
        m_log.push_back(component != nullptr ? "EditUnits item" : "EditUnits none");
        return m_answer;
    }

private:
    Log& m_log;
    INT_PTR m_answer;
    CComponentUnitsEditor* m_previous;
};

// The main frame's context menus go into the same log, with their owner.
class CMenuFrame : public CRecordingMainFrame {
public:
    explicit CMenuFrame(Log& log) : m_log(log) {}
    int TrackContextMenu(int nIndex, UINT nFlags, int x, int y, CWnd* pOwner) override
    {
        // An entry reads like "menu 52 right dialog". The flags must equal TPM_RIGHTBUTTON
        // exactly, since a further flag turns "right" into "?", and the owner must be the dialog
        // itself, since the grid's own window would give "other".
        m_log.push_back("menu " + Num(nIndex) + (nFlags == TPM_RIGHTBUTTON ? " right" : " ?") +
                        (pOwner == ownerWindow ? " dialog" : " other"));
        return CRecordingMainFrame::TrackContextMenu(nIndex, nFlags, x, y, pOwner);
    }
    // Set anew by each opening of a dialog and used here for comparison only. With null, a menu
    // opened for a real window is logged as "other".
    CWnd* ownerWindow = nullptr;

private:
    Log& m_log;
};

class GridTablesDevMaiRflEventsTest : public GridDialogTest {
public:
    // The grid in a dialog of the owner kind, with rows "c:r"; the log
    // starts empty after that.
    template <class Grid, class Owner>
    void OpenWith()
    {
        // For grids that need nothing else in their dialog. Having no parameters, its instances
        // all fit the one pointer type Opener that the case tables store.
        OpenIn<Grid, Owner>(gridtest::GridDialogTemplate());
    }
    template <class Grid, class Owner>
    void OpenIn(const DialogTemplate& t)
    {
        // Lets a test open dialog after dialog in a loop: each starts with a new grid, with no
        // row, mark or greyed state left over from the case before.
        Close();
        // The grid comes first because the dialog takes a reference to it.
        grid_ = std::make_unique<Grid>();
        dialog_ = std::make_unique<Owner>(*grid_, log_);
        // The gtest ASSERT macros return from the function they stand in, which is why this helper
        // is void and fills members instead of returning the dialog.
        ASSERT_TRUE(dialog_->CreateIndirect(t));
        ASSERT_TRUE(dialog_->m_attached);
        ::SetActiveWindow(dialog_->m_hWnd);
        frame_.ownerWindow = dialog_.get();
        for (long r = 0; r < kRows; ++r) {
            // The texts are written to the row index that the append returns, while their second
            // number counts from 0. The cell in column 2 of the second added row reads "2:1".
            const long row = grid_->AppendEmptyRow();
            for (int c = 0; c < grid_->GetNumberCols(); ++c)
                grid_->QuickSetText(c, row, (std::to_string(c) + ":" + std::to_string(r)).c_str());
        }
        grid_->RedrawGrid();
        Pump();
        // Cleared last, so whatever creating the dialog and filling the rows made the grid report
        // is gone before the test acts.
        log_.clear();
    }
    void Close()
    {
        // The window is destroyed while the dialog object is still whole, so handlers that run
        // during the destruction still find the derived owner and its log.
        if (dialog_ && dialog_->GetSafeHwnd() != nullptr)
            dialog_->DestroyWindow();
        // The dialog goes before the grid it refers to; the other order would leave it with a
        // dangling reference.
        dialog_.reset();
        grid_.reset();
        Pump();
    }
    template <class Owner>
    Owner& OwnerOf()
    {
        // The fixture holds the dialog by a base type. A wrong Owner throws std::bad_cast here
        // instead of giving a reference to something else. The reference is good until the next
        // opening or Close.
        return dynamic_cast<Owner&>(*dialog_);
    }
    // A visible column of the grid.
    int ShownColumn() const
    {
        // Some grids hide columns by giving them no width, and such a column has no spot to click
        // on. The first one with a width is taken, and 0 is the answer if there is none.
        for (int c = 0; c < grid_->GetNumberCols(); ++c) {
            if (grid_->GetColWidth(c) > 0)
                return c;
        }
        return 0;
    }
    // Row -1 stands for the heading row, so the same helper serves clicks on headings.
    POINT At(int col, long row) { return CellCentre(*grid_, col, row); }
    void RightClick(POINT p)
    {
        CHeadlessDisplay::ClickAt(p, VK_RBUTTON);
        Pump();
    }
    void DoubleClick(POINT p)
    {
        CHeadlessDisplay::DoubleClickAt(p);
        Pump();
    }

protected:
    void TearDown() override
    {
        // Must run before the members are destroyed: grid_ belongs to this class and dialog_ to
        // its base, so without it the grid would go first and the dialog would outlive it.
        Close();
        GridDialogTest::TearDown();
    }

    // Gives rows 0 to 2. The tests click and store items in these rows, so a smaller number would
    // leave some of them without their row.
    static constexpr long kRows = 3;
    // Declared before the frame, which binds a reference to it. Members are destroyed in reverse
    // order, so the log also outlives the frame.
    Log log_;
    CMenuFrame frame_{log_};
    std::unique_ptr<CMorvexUCGrid> grid_;
};

using Fixture = GridTablesDevMaiRflEventsTest;
using Opener = void (Fixture::*)();

// Runs each case twice, normal and greyed. Where the normal log has an entry twice, one comes from
// the row change and one from the button release; greying removes the first and leaves the second.
TEST_F(GridTablesDevMaiRflEventsTest, AGreyedGridPassesOnlyItsAlwaysEvents)
{
    struct Case {
        const char* name;
        // Points to one instance of OpenWith, so the table can choose the grid and owner types per
        // case although they are template arguments.
        Opener open;
        Log normal;   // a click on row 1
        Log greyed;
    };
    const Case cases[] = {
        {"workout programmes", &Fixture::OpenWith<CGrid_DEV_EditWorkoutsPrograms, CWorkoutsOwner>, {"SelectProgram"}, {}},
        {"workout intervals, one row", &Fixture::OpenWith<CGrid_DEV_EditWorkoutsIntervals, CWorkoutsOwner>,
         {"SelectInterval"}, {}},
        {"USB sticks: always", &Fixture::OpenWith<CGrid_DEV_USBSticksList, CSticksOwner>, {"AcceptSelection"},
         {"AcceptSelection"}},
        {"transfer: always", &Fixture::OpenWith<CGrid_MAI_Transfer, CTransferOwner>, {"UpdateControls"},
         {"UpdateControls"}},
        {"calibration export", &Fixture::OpenWith<CGrid_MAI_ExportCalibrationFile, CCalibrationFileOwner>,
         {"UpdateControls"}, {}},
        {"calibration import: always", &Fixture::OpenWith<CGrid_MAI_ImportCalibrationFile, CCalibrationFileOwner>,
         {"UpdateControls"}, {"UpdateControls"}},
        // The button release tells the owner whatever the greyed state.
        {"bad files", &Fixture::OpenWith<CGrid_MAI_BadFiles, CBadFilesOwner>, {"UpdateControls", "UpdateControls"},
         {"UpdateControls"}},
        {"files by date", &Fixture::OpenWith<CGrid_MAI_FindFileDate, CFindDateOwner>,
         {"UpdateSelection 0", "UpdateSelection 0"}, {"UpdateSelection 1"}},
        {"persons by name", &Fixture::OpenWith<CGrid_MAI_FindFileName, CFindNameOwner>, {"UpdateSelection 0"}, {}},
        {"files of a person", &Fixture::OpenWith<CGrid_MAI_FindFileNameDate, CFindNameOwner>,
         {"UpdateSelection 1", "UpdateSelection 1"}, {"UpdateSelection 1"}},
        {"race files by name", &Fixture::OpenWith<CGrid_RFL_FindName, CRaceFindOwner>,
         {"UpdateGridState 0", "UpdateGridState 0"}, {"UpdateGridState 1"}},
        {"racers", &Fixture::OpenWith<CGrid_RFL_BasicDataName, CRacersOwner>, {"UpdateControls", "UpdateControls"},
         {"UpdateControls"}},
        {"zones, one row", &Fixture::OpenWith<CGrid_MAI_EditZones, CZonesOwner>, {"ShowSelectedZone 0"}, {}},
        {"race modules chosen", &Fixture::OpenWith<CGrid_RFL_EditRAMsRight, CRaceModulesOwner>, {"UpdateControls"},
         {}},
    };
    for (const Case& c : cases) {
        // The dialog is opened again for the greyed pass. On the same grid row 1 would already be
        // current, and the second click would be no row change.
        for (const BOOL greyed : {FALSE, TRUE}) {
            SCOPED_TRACE(std::string(c.name) + (greyed ? ", greyed" : ""));
            (this->*c.open)();
            grid_->SetDisabled(greyed);
            Pump();
            // Cleared again after greying, so that the comparison sees the click's own calls and
            // nothing from the change of state.
            log_.clear();
            // The first visible column is used because column 0 is not visible in every grid of
            // the table.
            Click(At(ShownColumn(), 1));
            EXPECT_EQ(log_, greyed ? c.greyed : c.normal);
            // Greying holds back calls to the owner but not the selection: the clicked row becomes
            // current in both passes.
            EXPECT_EQ(grid_->m_selRow, 1) << "the kit still selects";
        }
    }
}

// A click on a cell should leave the keyboard in the page's value edit, so that a number can be
// typed at once. Greyed grids neither call their owner nor move the focus.
TEST_F(GridTablesDevMaiRflEventsTest, TheForcePagesTakeTheKeyboardToTheirValueEdit)
{
    struct Case {
        const char* name;
        void (Fixture::*open)(const DialogTemplate&);
        int editId;
        BOOL greyed;
        Log expected;   // a click on another row's cell
    };
    const Case cases[] = {
        {"calibration", &Fixture::OpenIn<CGrid_MAI_CalibForce, CForcePageOwner>, 7345, FALSE,
         {"UpdateControls", "ShowCurrentSample"}},
        {"calibration, greyed", &Fixture::OpenIn<CGrid_MAI_CalibForce, CForcePageOwner>, 7345, TRUE, {}},
        {"company calibration", &Fixture::OpenIn<CGrid_MAI_CompanyCalibForce, CCompanyForcePageOwner>, 7355, FALSE,
         {"ApplyPageValues", "UpdateControls", "ShowCurrentCell"}},
        {"company calibration, greyed", &Fixture::OpenIn<CGrid_MAI_CompanyCalibForce, CCompanyForcePageOwner>, 7355,
         TRUE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new template for each case, as the edit with that case's own id is added to it.
        // Appending to a shared one would carry the edits of earlier cases along.
        DialogTemplate t = gridtest::GridDialogTemplate();
        t.items.push_back(testsupport::Item("EDIT", "", static_cast<WORD>(c.editId), DWORD{WS_BORDER} | WS_TABSTOP, 80,
                                            182, 60, 12));
        (this->*c.open)(t);
        grid_->SetDisabled(c.greyed);
        Pump();
        log_.clear();
        Click(At(0, 1));
        // The whole log is compared, so the order counts: the company page has to get
        // ApplyPageValues before it is asked to show the cell that is now current.
        EXPECT_EQ(log_, c.expected);
        CWnd* edit = dialog_->GetDlgItem(c.editId);
        ASSERT_NE(edit, nullptr);
        // Covers both directions in one check: the edit has the focus when the grid is normal, and
        // must not have it when the grid is greyed.
        EXPECT_EQ(::GetFocus() == edit->m_hWnd, !c.greyed);
    }
}

// The owner gets the grid's own column index, in which hidden columns count. "Birthyear" has index
// 6 among the persons, so "SortPersons 6" is expected however many columns are on screen before
// it.
TEST_F(GridTablesDevMaiRflEventsTest, HeadingClicksSortByTheColumnCountingHiddenOnes)
{
    struct Case {
        const char* name;
        Opener open;
        const char* caption;
        Log expected;
    };
    const Case cases[] = {
        {"persons by name", &Fixture::OpenWith<CGrid_MAI_FindFileName, CFindNameOwner>, "Birthyear", {"SortPersons 6"}},
        {"files of a person", &Fixture::OpenWith<CGrid_MAI_FindFileNameDate, CFindNameOwner>, "Device", {"SortFiles 1"}},
        {"files by date", &Fixture::OpenWith<CGrid_MAI_FindFileDate, CFindDateOwner>, "Device", {"SortByColumn 2"}},
        {"race files by date", &Fixture::OpenWith<CGrid_RFL_FindDate, CRaceFindOwner>, "Distance", {"SortByColumn 3"}},
        {"racers", &Fixture::OpenWith<CGrid_RFL_BasicDataName, CRacersOwner>, "Address", {"SortPersons 4"}},
    };
    for (const Case& c : cases) {
        for (const BOOL greyed : {FALSE, TRUE}) {
            SCOPED_TRACE(std::string(c.name) + (greyed ? ", greyed" : ""));
            (this->*c.open)();
            grid_->SetDisabled(greyed);
            int col = 0;
            // Finds the column by its heading text in row -1. If no heading matches, the index
            // ends at the number of columns and the ASSERT below stops the test before it clicks
            // on a column that does not exist.
            while (col < grid_->GetNumberCols() && std::string(grid_->QuickGetText(col, -1)) != c.caption)
                ++col;
            ASSERT_LT(col, grid_->GetNumberCols());
            Pump();
            log_.clear();
            // Press and release are sent apart, at the same spot, to show that sorting waits for
            // the release.
            CHeadlessDisplay::PressAt(At(col, -1));
            Pump();
            EXPECT_EQ(log_, Log{}) << "nothing on the press";
            CHeadlessDisplay::ReleaseAt(At(col, -1));
            Pump();
            // The button release of some grids tells their owner too.
            Log sorts;
            for (const std::string& call : log_) {
                // A call of rfind with position 0 matches at the start only, so this keeps
                // SortPersons, SortFiles and SortByColumn and drops the rest.
                if (call.rfind("Sort", 0) == 0)
                    sorts.push_back(call);
            }
            EXPECT_EQ(sorts, greyed ? Log{} : c.expected);
        }
    }
}

// Greying does not keep the menu from opening; it only drops the call to the page that some grids
// make before it. The log shares one order between page and frame, so "the page first" can be
// checked.
TEST_F(GridTablesDevMaiRflEventsTest, RightClicksOpenTheFindDialogsMenus)
{
    struct Case {
        const char* name;
        Opener open;
        BOOL greyed;
        Log expected;   // a right click on the current row
    };
    const Case cases[] = {
        {"persons: the page is not told", &Fixture::OpenWith<CGrid_MAI_FindFileName, CFindNameOwner>, FALSE,
         {"menu 52 right dialog"}},
        {"persons, greyed", &Fixture::OpenWith<CGrid_MAI_FindFileName, CFindNameOwner>, TRUE, {"menu 52 right dialog"}},
        {"files by date: the page first", &Fixture::OpenWith<CGrid_MAI_FindFileDate, CFindDateOwner>, FALSE,
         {"UpdateSelection 0", "menu 53 right dialog"}},
        {"files by date, greyed", &Fixture::OpenWith<CGrid_MAI_FindFileDate, CFindDateOwner>, TRUE,
         {"menu 53 right dialog"}},
        {"files of a person", &Fixture::OpenWith<CGrid_MAI_FindFileNameDate, CFindNameOwner>, FALSE,
         {"UpdateSelection 1", "menu 53 right dialog"}},
        {"race files by date", &Fixture::OpenWith<CGrid_RFL_FindDate, CRaceFindOwner>, FALSE,
         {"UpdateGridState 0", "menu 55 right dialog"}},
        {"race files by name, greyed", &Fixture::OpenWith<CGrid_RFL_FindName, CRaceFindOwner>, TRUE,
         {"menu 55 right dialog"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (this->*c.open)();
        // Row 1 is made current beforehand, so the right click changes no row and the log holds
        // just what the right click itself causes.
        grid_->GotoRow(1, FALSE, -1);
        grid_->SetDisabled(c.greyed);
        Pump();
        log_.clear();
        RightClick(At(0, 1));
        EXPECT_EQ(log_, c.expected);
    }
}

// The counts look for one entry among others, since the clicks that make up a double click also
// report the row change and the button release.
TEST_F(GridTablesDevMaiRflEventsTest, DoubleClicksActOnDataRowsAndMarkedOnes)
{
    // A marked double click opens the files; the sticks list takes any row.
    OpenWith<CGrid_MAI_FindFileDate, CFindDateOwner>();
    DoubleClick(At(0, 2));
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "OpenSelectedFiles"), 1);
    OpenWith<CGrid_MAI_BadFiles, CBadFilesOwner>();
    DoubleClick(At(0, 2));
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "TestFileAtRow 2"), 1);
    OpenWith<CGrid_DEV_USBSticksList, CSticksOwner>();
    // Greyed on purpose: this list passes on its events in either state, so both the row change
    // and the double click must still arrive.
    grid_->SetDisabled(TRUE);
    DoubleClick(At(0, 0));
    EXPECT_EQ(log_, (Log{"AcceptSelection", "AcceptSelection"})) << "the row change, then the double click";
    // A double click on a heading is no row.
    log_.clear();
    DoubleClick(At(0, -1));
    EXPECT_EQ(log_, Log{});
}

// Expects "AssignPersonToDevice 1 77 1": device row 1 is the current row of the bikes, 77 is the
// person id kept with racer row 2, and the last 1 is redraw as TRUE. Only a successful assignment
// is followed by GotoNextDevice.
TEST_F(GridTablesDevMaiRflEventsTest, ADoubleClickedRacerGoesOnTheCurrentBike)
{
    for (const BOOL succeeds : {TRUE, FALSE}) {
        SCOPED_TRACE(succeeds ? "assigned" : "refused");
        OpenWith<CGrid_RFL_BasicDataName, CRacersOwner>();
        CRacersOwner& owner = OwnerOf<CRacersOwner>();
        owner.assignSucceeds = succeeds;
        // The bikes in a second grid of the dialog, the second one current.
        ASSERT_TRUE(owner.devices.CreateGrid(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &owner, 8401));
        for (int i = 0; i < 3; ++i)
            owner.devices.AppendEmptyRow();
        owner.devices.GotoRow(1, FALSE, -1);
        // The racers grid keeps the person id itself in the row's item slot, cast to a pointer; it
        // is a number and must not be followed.
        grid_->SetRowData(2, reinterpret_cast<void*>(INT_PTR{77}));
        Pump();
        log_.clear();
        DoubleClick(At(0, 2));
        Log calls;
        // The clicks within the double click also report UpdateControls. Those entries are left
        // out so that the assignment and the step to the next device can be compared exactly.
        for (const std::string& call : log_) {
            if (call != "UpdateControls")
                calls.push_back(call);
        }
        const Log expected =
            succeeds ? Log{"AssignPersonToDevice 1 77 1", "GotoNextDevice"} : Log{"AssignPersonToDevice 1 77 1"};
        EXPECT_EQ(calls, expected);
        // The second grid is a member of the owner, so its window is taken down here while both
        // still exist, before the next opening destroys the dialog.
        owner.devices.DestroyWindow();
    }
}

// Sends the colour picker's message to the grid as if a colour had been chosen. The answer is 0
// when the current row has an item to take the colour and -1 when it has none or no row is
// current; in that case the owner hears nothing.
TEST_F(GridTablesDevMaiRflEventsTest, APickedColourGoesIntoTheRowsItem)
{
    // Differs in all three parts, so swapped bytes would show: as a COLORREF it is 0x001EC80A,
    // with red in the lowest byte.
    constexpr COLORREF kPicked = RGB(10, 200, 30);
    CMOMVX_Zone zone;
    CRFL_BasicDataDevice device;
    CMOAnalyseModule module;
    struct Case {
        const char* name;
        Opener open;
        int colorCol;
        void* item;           // put into row 1
        // The item is always in row 1, so any other current row tests a row without an item.
        long currentRow;      // -1: none
        LRESULT answer;
        Log expected;
    };
    const Case cases[] = {
        {"zone", &Fixture::OpenWith<CGrid_MAI_EditZones, CZonesOwner>, 5, &zone, 1, 0,
         {"modified", "RefreshControls 0 0 none"}},
        {"zones, row without an item", &Fixture::OpenWith<CGrid_MAI_EditZones, CZonesOwner>, 5, &zone, 0, -1, {}},
        {"zones, no current row", &Fixture::OpenWith<CGrid_MAI_EditZones, CZonesOwner>, 5, &zone, -1, -1, {}},
        {"bike: no modified flag", &Fixture::OpenWith<CGrid_RFL_BasicDataDevices, CRacersOwner>, 3, &device, 1, 0,
         {"UpdateControls"}},
        {"bikes, no current row", &Fixture::OpenWith<CGrid_RFL_BasicDataDevices, CRacersOwner>, 3, &device, -1, -1,
         {}},
        {"race module", &Fixture::OpenWith<CGrid_RFL_EditRAMsRight, CRaceModulesOwner>, 3, &module, 1, 0,
         {"modified", "UpdateControls"}},
        {"race modules, row without an item", &Fixture::OpenWith<CGrid_RFL_EditRAMsRight, CRaceModulesOwner>, 3,
         &module, 2, -1, {}},
    };
    // Tells the three kinds of item apart by address, because the table holds them as void
    // pointers and each keeps its colour in a different place.
    auto colourOf = [&](const Case& c) -> COLORREF {
        if (c.item == &zone)
            return zone.GetColor();
        if (c.item == &device)
            return device.m_color;
        return static_cast<COLORREF>(module.m_nColor);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All items start from black in each case, so a refused pick must read 0 afterwards and a
        // colour left by an earlier case cannot pass for a new one.
        zone.SetColor(0);
        device.m_color = 0;
        module.m_nColor = 0;
        (this->*c.open)();
        grid_->SetRowData(1, c.item);
        if (c.currentRow >= 0)
            grid_->GotoRow(c.currentRow, FALSE, -1);
        else
            grid_->ClearSelection(TRUE);
        Pump();
        log_.clear();
        EXPECT_EQ(grid_->SendMessage(CPN_SELENDOK, kPicked, 0), c.answer);
        EXPECT_EQ(log_, c.expected);
        EXPECT_EQ(colourOf(c), c.answer == 0 ? kPicked : COLORREF{0});
        if (c.answer == 0) {
            // The colour shows in the row's colour cell, selected or not.
            CUGCell cell;
            grid_->GetCellIndirect(c.colorCol, 1, &cell);
            EXPECT_EQ(cell.GetBackColor(), kPicked);
            EXPECT_EQ(cell.GetHBackColor(), kPicked);
        }
    }
}

// This grid has no item objects: the colour value itself sits in the pointer-sized slot of the
// row, here 0x00030201 for RGB(1, 2, 3). Code that follows the slot as a pointer would break.
TEST_F(GridTablesDevMaiRflEventsTest, TheSignalsGridKeepsTheColourInTheItemSlot)
{
    constexpr COLORREF kPicked = RGB(1, 2, 3);
    OpenWith<CGrid_MAI_SetupSignals, CSignalsOwner>();
    // Three more rows make six, 0 to 5, so that row 4 can take a colour and row 5 still lies
    // behind it without one.
    for (long r = 0; r < 3; ++r)
        grid_->AppendEmptyRow();
    // Row 4 lies past the item array: it grows.
    grid_->GotoRow(4, FALSE, -1);
    EXPECT_EQ(grid_->SendMessage(CPN_SELENDOK, kPicked, 0), 0);
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(grid_->GetRowData(4)), UINT_PTR{kPicked});
    CUGCell cell;
    grid_->GetCellIndirect(2, 4, &cell);
    EXPECT_EQ(cell.GetBackColor(), kPicked);
    grid_->GetCellIndirect(2, 5, &cell);
    EXPECT_EQ(cell.GetBackColor(), COLORREF{0}) << "black past the items";
    // Without a current row nothing is stored.
    grid_->ClearSelection(TRUE);
    // Unlike the item grids, this one answers 0 even when no row is current. The missing store
    // shows only in row 4 keeping its earlier colour.
    EXPECT_EQ(grid_->SendMessage(CPN_SELENDOK, RGB(9, 9, 9), 0), 0);
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(grid_->GetRowData(4)), UINT_PTR{kPicked});
}

// Calls the drop list handler directly. A count is taken with blanks around it, as " 4 " gives 4;
// a negative number, a letter, an empty text, another column or a row without an item changes
// nothing and tells the owner nothing.
TEST_F(GridTablesDevMaiRflEventsTest, ADecimalPlacesPickTakesOnlyACount)
{
    CMOAnalyseModule module;
    struct Case {
        int col;
        const char* text;
        bool item;
        int places;
        Log expected;
    };
    const Case cases[] = {
        {2, "3", true, 3, {"modified", "UpdateControls"}},
        {2, " 4 ", true, 4, {"modified", "UpdateControls"}},
        {2, "-1", true, 7, {}},
        {2, "a", true, 7, {}},
        {2, "", true, 7, {}},
        {1, "3", true, 7, {}},
        {2, "3", false, 7, {}},
    };
    OpenWith<CGrid_RFL_EditRAMsRight, CRaceModulesOwner>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" in column " + std::to_string(c.col));
        // 7 appears in none of the texts, so finding it afterwards proves that nothing was
        // written.
        module.m_nDecimalPlaces = 7;
        grid_->SetRowData(0, c.item ? &module : nullptr);
        log_.clear();
        grid_->OnDropListSelected(c.col, 0, c.text);
        EXPECT_EQ(module.m_nDecimalPlaces, c.places);
        EXPECT_EQ(log_, c.expected);
    }
}

TEST_F(GridTablesDevMaiRflEventsTest, TheZoneListsActiveFlagTogglesInItsHiddenColumn)
{
    // The rows hold the family's zone lists.
    CMOMVX_Zones list;
    list.SetActive(0);
    OpenWith<CGrid_MAI_EditZonesAM, CZonesOwner>();
    // The slot is a void pointer, which loses the type. The cast decides which address is stored,
    // as a base part need not start where the whole object does.
    grid_->SetRowData(1, static_cast<CMorvexObj*>(&list));
    RECT rect{};
    POINT point{};
    // The third argument is 1 for the press and 0 for the release; only the press in column 1
    // toggles. If both did, one click would switch the flag on and off again.
    grid_->OnLClicked(1, 1, 1, &rect, &point, FALSE);
    EXPECT_EQ(list.GetActive(), 1);
    CUGCell cell;
    grid_->GetCell(1, 1, &cell);
    EXPECT_TRUE(cell.GetBool());
    grid_->OnLClicked(1, 1, 0, &rect, &point, FALSE);
    grid_->OnLClicked(0, 1, 1, &rect, &point, FALSE);
    grid_->OnLClicked(1, 2, 1, &rect, &point, FALSE);
    EXPECT_EQ(list.GetActive(), 1) << "the release, another column and a row without an item leave it";
    // Exactly one entry for four calls: the three that leave the flag alone must not mark anything
    // as modified either.
    EXPECT_EQ(log_, Log{"SetModified 1"});
}

// Typing on a selected cell opens the editor in columns 1 and 2 only. The typed "5" is the whole
// text of the editor, so the first key replaces the "1:1" or "2:1" the cell held.
TEST_F(GridTablesDevMaiRflEventsTest, TheUnitsGridEditsOnlyMinAndMax)
{
    struct Case {
        int col;
        bool opens;
    };
    const Case cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {4, false}};
    OpenWith<CGrid_MAI_SetupUnits, CUnitsOwner>();
    for (const Case& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.col));
        Click(At(c.col, 1));
        Type("5");
        ASSERT_EQ(grid_->IsEditing() != FALSE, c.opens);
        if (c.opens) {
            CString text;
            grid_->GetEditCtrl()->GetWindowText(text);
            EXPECT_EQ(std::string(text), "5");
            // Ends the edit without storing it, so the next column starts from a grid that is not
            // editing.
            grid_->EditCancel();
            Pump();
        }
    }
    // A unit pick goes to the page; other columns' picks do not.
    log_.clear();
    // The row and column go to the page but not the picked text, so the entry is "ApplyUnitChange
    // 3 2" and the second pick, in column 1, adds none.
    grid_->OnDropListSelected(3, 2, "km");
    grid_->OnDropListSelected(1, 2, "km");
    EXPECT_EQ(log_, Log{"ApplyUnitChange 3 2"});
}

// The grid is filled again only if the editor answers IDOK. The editor is asked even for a row
// without an item and then gets null, so an implementation has to expect that.
TEST_F(GridTablesDevMaiRflEventsTest, ANameDoubleClickOpensTheUnitsEditor)
{
    int component = 0;
    struct Case {
        const char* name;
        // 0 is free to mean this, as IDOK is 1 and IDCANCEL is 2.
        INT_PTR answer;   // 0: no editor installed
        bool item;
        Log expected;
    };
    const Case cases[] = {
        {"OK refills", IDOK, true, {"EditUnits item", "FillGrid"}},
        {"cancel leaves the grid", IDCANCEL, true, {"EditUnits item"}},
        {"a row without an item", IDOK, false, {"EditUnits none", "FillGrid"}},
        {"no editor yet", 0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWith<CGrid_MAI_SetupUnits, CUnitsOwner>();
        // Lives for one case only. Its end restores the previous editor, which lets the last case
        // run with none of these installed.
        std::unique_ptr<CRecordingUnitsEditor> editor;
        if (c.answer != 0)
            editor = std::make_unique<CRecordingUnitsEditor>(log_, c.answer);
        grid_->SetRowData(1, c.item ? &component : nullptr);
        DoubleClick(At(0, 1));
        EXPECT_EQ(log_, c.expected);
        EXPECT_FALSE(grid_->IsEditing());
    }
}

}  // namespace
