// What the personal-file grid classes pass on, in a program dialog that
// records every call of the owner interfaces, with a recording main frame
// (context menus), a broadcast receiver and a settable page type of the
// active frame: row changes, clicks, double clicks, heading clicks, keys,
// colour and decimal-places picks, the greyed state and ResetSelection.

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
#include "model/BroadcastUpdate.h"
#include "session/CMOAnalyseModule.h"
#include "session/analysis/CActiveFrameViewLookup.h"
#include "tests/config/FrameCallRecorder.h"
#include "tests/controls/grid/GridDialogFixture.h"
#include "tests/support/PngPixels.h"
#include "platform/afx/grid/UGDefs.h"
#include "platform/user/InputInjection.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using gridtest::AttachOptions;
using gridtest::CGridTestDialog;
using gridtest::GridDialogTest;

using Log = std::vector<std::string>;

// The owner of every grid here: each call lands in the log.
class CRecordingOwner : public CGridTestDialog,
                        public CBasicDataGridsOwner,
                        public CGridControlsOwner,
                        public CGridRowLoaderOwner,
                        public CAMGraphEditorGridOwner,
                        public CAMXYplotEditorGridOwner,
                        public CComputerRacesGridOwner,
                        public CDisplayUsedModulesGridOwner,
                        public CIntervalsEditorGridOwner,
                        public CPAMsParametersGridOwner,
                        public CTrainingsEditorGridOwner,
                        public CVideosEditorGridOwner,
                        public CMoveSignalsGridOwner,
                        public CAMGraphPanelGridOwner,
                        public CAMStatPanelGridOwner,
                        public CAMXYplotPanelGridOwner,
                        public CXYplotsPanelGridOwner,
                        public CPanelSelectGridOwner,
                        public CVideoListGridOwner,
                        public CTrainingsBarGridOwner {
public:
    using CGridTestDialog::CGridTestDialog;

    // All the overrides below log through here, as the method's name followed by its arguments, so
    // an expected list can be compared as plain text.
    void Add(std::string call) { log.push_back(std::move(call)); }
    // Converts through long long so that one function serves int, BOOL and pointer-sized values.
    static std::string N(INT_PTR v) { return std::to_string(static_cast<long long>(v)); }

    void UpdateSelectedPerson(int grid) override { Add("UpdateSelectedPerson " + N(grid)); }
    void LoadPersonFromDatabase(INT_PTR id, int reserved) override
    {
        Add("LoadPersonFromDatabase " + N(id) + " " + N(reserved));
    }
    void LoadPersonFromSelectedFile() override { Add("LoadPersonFromSelectedFile"); }
    void SortPersons(int column) override { Add("SortPersons " + N(column)); }
    void SortFiles(int column) override { Add("SortFiles " + N(column)); }
    void UpdateControls() override { Add("UpdateControls"); }
    // Differs from the call without arguments in the log by its two numbers, as in "UpdateControls
    // 0 1" for the intervals list.
    void UpdateControls(BOOL errorMode, BOOL startSide) override
    {
        Add("UpdateControls " + N(errorMode) + " " + N(startSide));
    }
    void LoadRow() override { Add("LoadRow"); }
    void MarkModified() override { Add("MarkModified"); }
    void ShowSelectedGraph() override { Add("ShowSelectedGraph"); }
    void ClearSelectedGraph() override { Add("ClearSelectedGraph"); }
    void ShowSelectedPlot() override { Add("ShowSelectedPlot"); }
    void ClearSelectedPlot() override { Add("ClearSelectedPlot"); }
    void ClearEdits() override { Add("ClearEdits"); }
    void LoadCurrentRace() override { Add("LoadCurrentRace"); }
    void ShowCurrentPosition() override { Add("ShowCurrentPosition"); }
    void ClearCurrentPosition() override { Add("ClearCurrentPosition"); }
    void SelectCommand() override { Add("SelectCommand"); }
    void ShowCurrentParameter() override { Add("ShowCurrentParameter"); }
    // Logs the pointer's value without dereferencing it. The rows hold numbers cast to pointers,
    // so row 0 gives "FillSessionsGrid 101" and a null gives "FillSessionsGrid 0".
    void FillSessionsGrid(void* programme) override { Add("FillSessionsGrid " + N(reinterpret_cast<INT_PTR>(programme))); }
    void SetEditMode(BOOL editing) override { Add("SetEditMode " + N(editing)); }
    void ClearTrainingFields() override { Add("ClearTrainingFields"); }
    void ClearSessionFields() override { Add("ClearSessionFields"); }
    void UpdateFromSelection(int mode, int flag) override { Add("UpdateFromSelection " + N(mode) + " " + N(flag)); }
    void EnableControls(int mode, int flag) override { Add("EnableControls " + N(mode) + " " + N(flag)); }
    void SelectGraphFromGrid(int r) override { Add("SelectGraphFromGrid " + N(r)); }
    void AddGraph() override { Add("AddGraph"); }
    void EditSelectedGraph() override { Add("EditSelectedGraph"); }
    void DeleteSelectedGraph() override { Add("DeleteSelectedGraph"); }
    void OnGridSelectionChanged(int r) override { Add("OnGridSelectionChanged " + N(r)); }
    void EditZones() override { Add("EditZones"); }
    void SelectPlotFromGrid(int r) override { Add("SelectPlotFromGrid " + N(r)); }
    void AddPlot() override { Add("AddPlot"); }
    void EditSelectedPlot() override { Add("EditSelectedPlot"); }
    void DeleteSelectedPlot() override { Add("DeleteSelectedPlot"); }
    void AddXYplot() override { Add("AddXYplot"); }
    void EditSelectedXYplot() override { Add("EditSelectedXYplot"); }
    void DeleteSelectedXYplot() override { Add("DeleteSelectedXYplot"); }
    void SelectFromGrid(int r) override { Add("SelectFromGrid " + N(r)); }
    void SelectVideoFromGrid(int r) override { Add("SelectVideoFromGrid " + N(r)); }
    // The word "id" in the text keeps this overload apart from the pointer one, which could log
    // the same number.
    void FillSessionsGrid(INT_PTR id) override { Add("FillSessionsGrid id " + N(id)); }

    // Kept in call order until Take empties it.
    Log log;
};

// Context menus, with the window that takes their commands.
class CMenuRecorder : public CFrameCallRecorder {
public:
    // Takes the dialog pointer by reference: the recorder is built with the fixture, when no
    // dialog exists yet, and must see the one OpenOwner sets later.
    explicit CMenuRecorder(Log& log, CWnd*& dialog) : m_log(log), m_dialog(dialog) {}
    // Logs the request and answers 0 without opening a menu, so nothing waits for a choice. Flags
    // other than exactly TPM_RIGHTBUTTON add " flags?" to the text, which makes the comparison
    // with the expected list fail. A null owner logs as "frame", the current test dialog as
    // "dialog".
    int TrackContextMenu(int nIndex, UINT nFlags, int, int, CWnd* pOwner) override
    {
        m_log.push_back("menu " + std::to_string(nIndex) + (nFlags == TPM_RIGHTBUTTON ? "" : " flags?") +
                        (pOwner == nullptr ? " frame" : pOwner == m_dialog ? " dialog" : " other"));
        return 0;
    }

private:
    Log& m_log;
    CWnd*& m_dialog;
};

// Stays registered for as long as it lives, and logs the code alone; the five further values of a
// broadcast are dropped.
class CBroadcastRecorder : public CBroadcastReceiver {
public:
    // The log reference is bound before the registration, so a broadcast may arrive from that
    // moment on.
    explicit CBroadcastRecorder(Log& log) : m_log(log) { AddBroadcastDialog(this); }
    ~CBroadcastRecorder() override { RemoveBroadcastDialog(this); }
    void OnBroadcast(int nCode, INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override
    {
        m_log.push_back("broadcast " + std::to_string(nCode));
    }

private:
    Log& m_log;
};

// Stands in for the lookup of the active frame's page type. The constructor installs it and keeps
// the one it replaces; the destructor puts that one back, so later tests see the former state.
class CViewTypeLookup : public CActiveFrameViewLookup {
public:
    CViewTypeLookup() : m_previous(Set(this)) {}
    ~CViewTypeLookup() override { Set(m_previous); }
    CWnd* GetActiveFrameView(int, int) override { return nullptr; }
    ULONGLONG GetActiveViewType() override { return viewType; }
    // A case sets this before it acts. Pages compare it to decide about their keys: the module
    // graphs page answers them at 8 and passes nothing on at 16.
    ULONGLONG viewType = 0;

private:
    CActiveFrameViewLookup* m_previous;
};

// The items the rows hold: 101, 102, 103.
INT_PTR ItemOf(long row) { return 101 + row; }

// Brings together the recording owner, the frame, the broadcast receiver and the page type. A test
// opens a grid with OpenOwner, calls Take to drop what opening logged, acts, and calls Take again
// for the result.
class GridTablesPflEventsTest : public GridDialogTest {
protected:
    // The grid on the recording owner, three rows with items; the
    // broadcasts of opening the dialog are not logged.
    CRecordingOwner& OpenOwner(CMorvexUCGrid& grid, AttachOptions options = {})
    {
        // Held in a local pointer until the window exists, then moved into dialog_, which destroys
        // it.
        auto owner = std::make_unique<CRecordingOwner>(grid, options);
        EXPECT_TRUE(owner->CreateIndirect(gridtest::GridDialogTemplate()));
        EXPECT_TRUE(owner->m_attached);
        ::SetActiveWindow(owner->m_hWnd);
        Pump();
        // Three views of one object: owner_ reaches the log, dialog_ owns the dialog, and
        // dialogWnd_ is the pointer the menu recorder reads through its reference.
        owner_ = owner.get();
        dialog_ = std::move(owner);
        dialogWnd_ = owner_;
        // The module lists dereference their items.
        const bool modules = dynamic_cast<CGrid_PFL_EditDisplayUsedModuls*>(&grid) != nullptr ||
                             dynamic_cast<CGrid_PFL_EditPAMsRight*>(&grid) != nullptr;
        // The grid starts empty, so each appended row gets the index r and the text and item below
        // land in the row just added.
        for (long r = 0; r < 3; ++r) {
            grid.AppendEmptyRow();
            grid.QuickSetText(0, r, "row");
            // For most classes the item is just a number, 101 to 103, in a pointer's place, good
            // enough for owners that only pass it on. The two module lists read through the
            // pointer and need real modules. A new class that dereferences its items has to join
            // the modules test above.
            grid.SetRowData(r, modules ? static_cast<void*>(&modules_[r]) : reinterpret_cast<void*>(ItemOf(r)));
        }
        grid.RedrawGrid();
        Pump();
        return *owner_;
    }
    // What the owner, the frame and the broadcast saw since the last call.
    Log Take()
    {
        // Puts the owner's calls first and the menu and broadcast entries after them, whatever
        // their true order. That is why an expected list ends with "menu 32 frame" even where the
        // right click came before the keys.
        Log all = owner_->log;
        all.insert(all.end(), outside_.begin(), outside_.end());
        // Emptying both logs makes each call report only what happened since the one before.
        owner_->log.clear();
        outside_.clear();
        return all;
    }
    void TearDown() override
    {
        GridDialogTest::TearDown();
    }

    // Shared by all grids opened within one test, so values written through one grid are still
    // there for the next.
    CMOAnalyseModule modules_[3];
    // Declared before the recorders, which hold references to it: members are built in this order
    // and destroyed in reverse, so the log outlives both.
    Log outside_;
    CWnd* dialogWnd_ = nullptr;
    CMenuRecorder frame_{outside_, dialogWnd_};
    CBroadcastRecorder broadcasts_{outside_};
    CViewTypeLookup views_;
    // Owns nothing and is valid only while dialog_ holds the owner, so Take has to come before
    // dialog_.reset().
    CRecordingOwner* owner_ = nullptr;
};

// ---- The kit's notifications, as the kit sends them ----
void RowTo(CMorvexUCGrid& g, long row) { g.GotoRow(row, FALSE, -1); }
// Clears the selection and then sends the row change to -1 itself, so that a class hears of having
// no current row even if clearing sends no notice.
void NoRow(CMorvexUCGrid& g)
{
    g.ClearSelection(TRUE);
    g.OnRowChange(0, -1);
}
// The third argument tells press from release: 1 is down, 0 is up. The click goes to the row that
// is current at that moment.
void LeftUp(CMorvexUCGrid& g, int col = 0) { g.OnLClicked(col, g.GetCurrentRow(), 0, nullptr, nullptr, FALSE); }
void RightDown(CMorvexUCGrid& g) { g.OnRClicked(0, g.GetCurrentRow(), 1, nullptr, nullptr, FALSE); }
void RightUp(CMorvexUCGrid& g) { g.OnRClicked(0, g.GetCurrentRow(), 0, nullptr, nullptr, FALSE); }
// Row -1 stands for a double click on the heading.
void Double(CMorvexUCGrid& g, long row) { g.OnDClicked(0, row, nullptr, nullptr, FALSE); }
// updn is 1 for the press and 0 for the release, so a full heading click takes two calls.
void Heading(CMorvexUCGrid& g, int col, int updn) { g.OnTH_LClicked(col, -1, updn, nullptr, nullptr, FALSE); }
// The kit takes the key by address, hence the pointer to the local copy.
void KeyUp(CMorvexUCGrid& g, UINT key) { g.OnKeyUp(&key, FALSE); }
// Goes through the window procedure as a message, unlike the helpers above, which call the kit's
// notification methods directly.
void ButtonUp(CMorvexUCGrid& g) { g.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2)); }

// One case: build the grid, grey it if asked, set the page type, run act, and compare everything
// logged with expected.
struct EventCase {
    const char* name;
    std::unique_ptr<CMorvexUCGrid> (*make)();
    // Given to SetDisabled after the rows are filled.
    BOOL greyed;
    ULONGLONG view;
    std::function<void(CMorvexUCGrid&)> act;
    // Must match in full and in order, with the owner's calls ahead of menu and broadcast entries,
    // as Take returns them.
    Log expected;
};

// A plain function per class, whose address fits the pointer in the case tables below.
template <class Grid>
std::unique_ptr<CMorvexUCGrid> Make()
{
    return std::make_unique<Grid>();
}

// Everything a user can do to a grid, row 1 current first.
void Everything(CMorvexUCGrid& g)
{
    // Comes first because the clicks that follow go to the current row. The notification methods
    // are called directly, so on a greyed grid nothing but the class's own check can hold them
    // back.
    RowTo(g, 1);
    LeftUp(g);
    RightDown(g);
    RightUp(g);
    Double(g, 1);
    // Press and then release on heading 1, so a class that sorts at either moment would leave an
    // entry.
    Heading(g, 1, 1);
    Heading(g, 1, 0);
    ButtonUp(g);
    for (UINT key : {VK_SPACE, VK_INSERT, VK_DELETE, VK_ESCAPE})
        KeyUp(g, key);
    // Comes last, since the steps before it need a current row.
    NoRow(g);
}

// Reading a case: a change to row 1 of the person list logs "UpdateSelectedPerson 0", and a double
// click there hands on the row's item, 101 + 1, as "LoadPersonFromDatabase 102 0". Calls that must
// not happen are tested by their absence: the file list ends with a button release that adds
// nothing after "SortFiles 5". A greyed list normally has an empty log, but some pages still open
// their menu, and greyed races and programmes clear the owner's fields.
const EventCase kCases[] = {
    // Basic-data lists.
    {"person row change", Make<CGrid_PFL_BasicDataName>, FALSE, 0, [](auto& g) { RowTo(g, 1); },
     {"UpdateSelectedPerson 0"}},
    {"person double click loads the row's person",
     Make<CGrid_PFL_BasicDataName>, FALSE, 0, [](auto& g) { RowTo(g, 1); Double(g, 1); },
     {"UpdateSelectedPerson 0", "LoadPersonFromDatabase 102 0"}},
    {"a double click on the heading loads nothing", Make<CGrid_PFL_BasicDataName>, FALSE, 0,
     [](auto& g) { Double(g, -1); }, {}},
    {"person heading sorts on the release, hidden columns counted", Make<CGrid_PFL_BasicDataName>, FALSE, 0,
     [](auto& g) { Heading(g, 4, 1); Heading(g, 4, 0); }, {"SortPersons 4"}},
    {"person button release", Make<CGrid_PFL_BasicDataName>, FALSE, 0, [](auto& g) { ButtonUp(g); },
     {"UpdateSelectedPerson 0"}},
    {"greyed person list", Make<CGrid_PFL_BasicDataName>, TRUE, 0, Everything, {}},
    {"file list", Make<CGrid_PFL_BasicDataNameDate>, FALSE, 0,
     [](auto& g) { RowTo(g, 2); Double(g, 2); Heading(g, 5, 0); ButtonUp(g); },
     {"UpdateSelectedPerson 1", "LoadPersonFromSelectedFile", "SortFiles 5"}},
    {"greyed file list", Make<CGrid_PFL_BasicDataNameDate>, TRUE, 0, Everything, {}},
    // Editors.
    {"graph list", Make<CGrid_PFL_EditAMGraph>, FALSE, 0, [](auto& g) { RowTo(g, 0); NoRow(g); },
     {"MarkModified", "ShowSelectedGraph", "ClearSelectedGraph"}},
    {"greyed graph list", Make<CGrid_PFL_EditAMGraph>, TRUE, 0, Everything, {}},
    {"module XY plot list: a click on the release shows without marking", Make<CGrid_PFL_EditAMXYplot>, FALSE, 0,
     [](auto& g) { RowTo(g, 0); g.OnLClicked(0, 0, 1, nullptr, nullptr, FALSE); LeftUp(g); RightUp(g); NoRow(g); },
     {"MarkModified", "ShowSelectedPlot", "ShowSelectedPlot", "ShowSelectedPlot", "ClearSelectedPlot"}},
    {"greyed module XY plot list", Make<CGrid_PFL_EditAMXYplot>, TRUE, 0, Everything, {}},
    {"XY plot list", Make<CGrid_PFL_EditXYplot>, FALSE, 0, [](auto& g) { RowTo(g, 0); RightUp(g); NoRow(g); },
     {"ShowSelectedPlot", "ShowSelectedPlot", "ClearSelectedPlot"}},
    {"greyed XY plot list", Make<CGrid_PFL_EditXYplot>, TRUE, 0, Everything, {}},
    {"computer races: one row loads the race", Make<CGrid_PFL_EditComputerRaces>, FALSE, 0,
     [](auto& g) { RowTo(g, 1); NoRow(g); },
     {"LoadCurrentRace", "MarkModified", "UpdateControls", "ClearEdits", "UpdateControls"}},
    {"greyed computer races clear the edits", Make<CGrid_PFL_EditComputerRaces>, TRUE, 0,
     [](auto& g) { RowTo(g, 1); }, {"ClearEdits", "UpdateControls"}},
    {"used display modules", Make<CGrid_PFL_EditDisplayUsedModuls>, FALSE, 0, [](auto& g) { RowTo(g, 1); NoRow(g); },
     {"ShowCurrentPosition", "ClearCurrentPosition"}},
    {"greyed used display modules", Make<CGrid_PFL_EditDisplayUsedModuls>, TRUE, 0, Everything, {}},
    {"free display modules", Make<CGrid_PFL_EditDisplayFreeModuls>, FALSE, 0, [](auto& g) { RowTo(g, 1); RightUp(g); },
     {"UpdateControls"}},
    {"intervals: a marked double click selects", Make<CGrid_PFL_EditIntervals>, FALSE, 0,
     [](auto& g) { Double(g, 1); RowTo(g, 1); Double(g, 1); },
     {"UpdateControls 0 1", "SelectCommand"}},
    {"greyed intervals", Make<CGrid_PFL_EditIntervals>, TRUE, 0, Everything, {}},
    {"parameters", Make<CGrid_PFL_EditPAMsParameters>, FALSE, 0, [](auto& g) { RowTo(g, 1); },
     {"ShowCurrentParameter"}},
    {"chosen modules", Make<CGrid_PFL_EditPAMsRight>, FALSE, 0, [](auto& g) { RowTo(g, 1); }, {"UpdateControls"}},
    {"sessions", Make<CGrid_PFL_EditSessions>, FALSE, 0, [](auto& g) { RowTo(g, 1); }, {"LoadRow"}},
    {"units", Make<CGrid_PFL_EditUnits>, FALSE, 0, [](auto& g) { RowTo(g, 1); }, {"LoadRow"}},
    {"greyed units", Make<CGrid_PFL_EditUnits>, TRUE, 0, Everything, {}},
    {"videos", Make<CGrid_PFL_EditVideos>, FALSE, 0, [](auto& g) { RowTo(g, 1); }, {"UpdateFromSelection 0 1"}},
    {"move signals", Make<CGrid_PFL_MoveSignals>, FALSE, 0, [](auto& g) { RowTo(g, 1); }, {"EnableControls 0 1"}},
    {"descriptions pass nothing", Make<CGrid_PFL_PAMsDescription>, FALSE, 16, Everything, {}},
    {"programmes", Make<CGrid_PFL_EditTrainings>, FALSE, 0, [](auto& g) { RowTo(g, 0); NoRow(g); },
     {"FillSessionsGrid 101", "MarkModified", "SetEditMode 0", "ClearTrainingFields", "FillSessionsGrid 0",
      "ClearSessionFields", "SetEditMode 0"}},
    {"greyed programmes clear the fields", Make<CGrid_PFL_EditTrainings>, TRUE, 0, [](auto& g) { RowTo(g, 0); },
     {"ClearTrainingFields", "FillSessionsGrid 0", "ClearSessionFields", "SetEditMode 0"}},
    {"programme sessions", Make<CGrid_PFL_EditTrainingSessions>, FALSE, 0, [](auto& g) { RowTo(g, 0); },
     {"SetEditMode 0"}},
    // Side-panel pages.
    {"module graphs page over its view", Make<CGrid_PFL_PultAMGraph>, FALSE, 8,
     [](auto& g) { RowTo(g, 1); RightDown(g); RightUp(g); Double(g, 1); Double(g, -1);
                   // Ten actions but eight entries: the right button's release and the double
                   // click on heading row -1 leave nothing behind. Escape does not reach the
                   // owner; it shows as "broadcast 10".
                   for (UINT k : {VK_SPACE, VK_INSERT, VK_DELETE, VK_ESCAPE}) KeyUp(g, k); },
     {"SelectGraphFromGrid 0", "SelectGraphFromGrid 0", "EditSelectedGraph", "EditSelectedGraph", "AddGraph",
      "DeleteSelectedGraph", "menu 32 frame", "broadcast 10"}},
    {"module graphs page keys over another view", Make<CGrid_PFL_PultAMGraph>, FALSE, 16,
     [](auto& g) { for (UINT k : {VK_SPACE, VK_INSERT, VK_DELETE, VK_ESCAPE}) KeyUp(g, k); }, {}},
    {"greyed module graphs page still opens its menu", Make<CGrid_PFL_PultAMGraph>, TRUE, 8, Everything,
     {"menu 32 frame"}},
    {"statistics page", Make<CGrid_PFL_PultAMStat>, FALSE, 4,
     [](auto& g) { RowTo(g, 1); RightDown(g); Double(g, 1);
                   // Of the four keys one repeats the double click's EditZones and Escape
                   // broadcasts; the other two leave no entry, as there is nothing to add or
                   // delete through this page's owner calls.
                   for (UINT k : {VK_SPACE, VK_INSERT, VK_DELETE, VK_ESCAPE}) KeyUp(g, k); },
     {"OnGridSelectionChanged 0", "OnGridSelectionChanged 0", "EditZones", "EditZones", "menu 27 frame",
      "broadcast 10"}},
    {"module XY plots page: Esc over its view", Make<CGrid_PFL_PultAMXYplot>, FALSE, 16,
     [](auto& g) { KeyUp(g, VK_ESCAPE); }, {"broadcast 10"}},
    {"module XY plots page: Esc over another view", Make<CGrid_PFL_PultAMXYplot>, FALSE, 8,
     [](auto& g) { KeyUp(g, VK_ESCAPE); }, {}},
    {"module XY plots page", Make<CGrid_PFL_PultAMXYplot>, FALSE, 16,
     [](auto& g) { RowTo(g, 1); RightDown(g); Double(g, 1); for (UINT k : {VK_SPACE, VK_INSERT, VK_DELETE}) KeyUp(g, k); },
     {"SelectPlotFromGrid 0", "SelectPlotFromGrid 0", "EditSelectedPlot", "EditSelectedPlot", "AddPlot",
      "DeleteSelectedPlot", "menu 37 frame"}},
    {"greyed module XY plots page", Make<CGrid_PFL_PultAMXYplot>, TRUE, 16, Everything, {"menu 37 frame"}},
    {"XY plots page", Make<CGrid_PFL_PultXYplots>, FALSE, 64,
     [](auto& g) { RowTo(g, 1); RightDown(g); Double(g, 1);
                   // The page type is 64 here, and the graph editing calls have names of their
                   // own, while the selection logs the same "SelectPlotFromGrid" as the module XY
                   // plots page.
                   for (UINT k : {VK_SPACE, VK_INSERT, VK_DELETE, VK_ESCAPE}) KeyUp(g, k); },
     {"SelectPlotFromGrid 0", "SelectPlotFromGrid 0", "EditSelectedXYplot", "EditSelectedXYplot", "AddXYplot",
      "DeleteSelectedXYplot", "menu 58 frame", "broadcast 10"}},
    {"polar page: no menu, no keys", Make<CGrid_PFL_PultPolar>, FALSE, 4,
     [](auto& g) { RowTo(g, 1); RightDown(g); Double(g, 1); KeyUp(g, VK_ESCAPE); KeyUp(g, VK_SPACE); },
     {"SelectFromGrid 0", "SelectFromGrid 0"}},
    {"signals page: Esc over any view", Make<CGrid_PFL_PultSignals>, FALSE, 0,
     [](auto& g) { RowTo(g, 1); RightDown(g); KeyUp(g, VK_ESCAPE); KeyUp(g, VK_SPACE); },
     {"SelectFromGrid 0", "SelectFromGrid 0", "broadcast 10"}},
    {"greyed signals page", Make<CGrid_PFL_PultSignals>, TRUE, 0, Everything, {}},
    {"video list: its menu goes to the video dialog", Make<CGrid_PFL_VideoList>, FALSE, 0,
     [](auto& g) { RowTo(g, 1); RightDown(g); KeyUp(g, VK_ESCAPE); },
     {"SelectVideoFromGrid 0", "SelectVideoFromGrid 0", "menu 59 dialog", "broadcast 10"}},
    // Trainings bar.
    {"trainings bar programmes", Make<CGrid_PFL_TrainingsBar>, FALSE, 0, [](auto& g) { RowTo(g, 2); RightDown(g); },
     {"FillSessionsGrid id 103", "FillSessionsGrid id 103", "menu 23 frame"}},
    {"greyed trainings bar programmes", Make<CGrid_PFL_TrainingsBar>, TRUE, 0, Everything, {"menu 23 frame"}},
    {"trainings bar sessions", Make<CGrid_PFL_TrainingSessionsBar>, FALSE, 0, Everything, {"menu 24 frame"}},
};

// Runs the table above, each case with a new grid and dialog so that no selection or greyed state
// carries over.
TEST_F(GridTablesPflEventsTest, EachClassPassesOnWhatItsOwnerTakes)
{
    for (const EventCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CMorvexUCGrid> grid = c.make();
        OpenOwner(*grid);
        // Greyed only after OpenOwner has filled the rows, so the filling runs the same way for
        // every case.
        grid->SetDisabled(c.greyed);
        views_.viewType = c.view;
        // Drops whatever opening, filling and greying the grid has logged, so the comparison
        // covers the action alone.
        Take();
        c.act(*grid);
        EXPECT_EQ(Take(), c.expected);
        // The dialog is destroyed while the grid object is still alive, because the grid's window
        // is its child; the grid itself ends with the loop pass.
        dialog_->DestroyWindow();
        dialog_.reset();
    }
}

// The twelve lists that only enable the owner's controls, right click as
// left click.
TEST_F(GridTablesPflEventsTest, ControlListsEnableTheOwnersControlsUnlessGreyed)
{
    // Names stand beside the factories to label failures, as all these lists give the same
    // expected log.
    const std::pair<const char*, std::unique_ptr<CMorvexUCGrid> (*)()> lists[] = {
        {"CGrid_PFL_EditAMGraphFreeAM", Make<CGrid_PFL_EditAMGraphFreeAM>},
        {"CGrid_PFL_EditAMGraphUsedAM", Make<CGrid_PFL_EditAMGraphUsedAM>},
        {"CGrid_PFL_EditAMXYplotFreeAM", Make<CGrid_PFL_EditAMXYplotFreeAM>},
        {"CGrid_PFL_EditAMXYplotX", Make<CGrid_PFL_EditAMXYplotX>},
        {"CGrid_PFL_EditAMXYplotY", Make<CGrid_PFL_EditAMXYplotY>},
        {"CGrid_PFL_EditXYplotFreeSignals", Make<CGrid_PFL_EditXYplotFreeSignals>},
        {"CGrid_PFL_EditXYplotX", Make<CGrid_PFL_EditXYplotX>},
        {"CGrid_PFL_EditXYplotY", Make<CGrid_PFL_EditXYplotY>},
        {"CGrid_PFL_EditPAMsLeft", Make<CGrid_PFL_EditPAMsLeft>},
        {"CGrid_PFL_EditPAMsOrder", Make<CGrid_PFL_EditPAMsOrder>},
        {"CGrid_PFL_EditRangesLeft", Make<CGrid_PFL_EditRangesLeft>},
        {"CGrid_PFL_EditRangesRight", Make<CGrid_PFL_EditRangesRight>},
    };
    for (const auto& [name, make] : lists) {
        SCOPED_TRACE(name);
        std::unique_ptr<CMorvexUCGrid> grid = make();
        OpenOwner(*grid);
        Take();
        RowTo(*grid, 1);
        // Exactly one call for one row change; a second UpdateControls would fail too.
        EXPECT_EQ(Take(), Log{"UpdateControls"});
        // A right press on a colour cell opens the picker as a left press does.
        grid->SetColorCell(0, 2, RGB(1, 2, 3));
        // Sends the press, not the release. That the picker was opened for this cell shows in
        // m_colorCellRow, which now holds row 2.
        grid->OnRClicked(0, 2, 1, nullptr, nullptr, FALSE);
        EXPECT_EQ(grid->m_colorCellRow, 2);
        // Answers the pick with the colour the cell already has, so no pick is left open when the
        // grid is greyed.
        grid->OnColorPicked(RGB(1, 2, 3), 0);
        grid->SetDisabled(TRUE);
        // Removes what the right press and the pick have logged, so that the empty log below
        // speaks for the greyed state only.
        Take();
        Everything(*grid);
        EXPECT_EQ(Take(), Log{});
        dialog_->DestroyWindow();
        dialog_.reset();
    }
}

// Turns each class's ResetSelection into a function of one common type. The cast is unchecked, so
// a table row must name the same class in Make and in Reset.
template <class Grid>
int Reset(CMorvexUCGrid& grid)
{
    return static_cast<Grid&>(grid).ResetSelection();
}

TEST_F(GridTablesPflEventsTest, ResetSelectionLeavesNoCurrentRowAndNothingSelected)
{
    // Pairs each factory with the reset of the same class; the two template arguments in a row
    // must agree.
    const std::pair<std::unique_ptr<CMorvexUCGrid> (*)(), int (*)(CMorvexUCGrid&)> grids[] = {
        {Make<CGrid_PFL_BasicDataName>, Reset<CGrid_PFL_BasicDataName>},
        {Make<CGrid_PFL_BasicDataNameDate>, Reset<CGrid_PFL_BasicDataNameDate>},
        {Make<CGrid_PFL_EditDisplayFreeModuls>, Reset<CGrid_PFL_EditDisplayFreeModuls>},
        {Make<CGrid_PFL_EditIntervals>, Reset<CGrid_PFL_EditIntervals>},
        {Make<CGrid_PFL_EditSessions>, Reset<CGrid_PFL_EditSessions>},
        {Make<CGrid_PFL_EditTrainingSessions>, Reset<CGrid_PFL_EditTrainingSessions>},
        {Make<CGrid_PFL_EditTrainings>, Reset<CGrid_PFL_EditTrainings>},
        {Make<CGrid_PFL_EditUnits>, Reset<CGrid_PFL_EditUnits>},
        {Make<CGrid_PFL_EditVideos>, Reset<CGrid_PFL_EditVideos>},
        {Make<CGrid_PFL_MoveSignals>, Reset<CGrid_PFL_MoveSignals>},
        {Make<CGrid_PFL_PAMsDescription>, Reset<CGrid_PFL_PAMsDescription>},
        {Make<CGrid_PFL_PultAMGraph>, Reset<CGrid_PFL_PultAMGraph>},
        {Make<CGrid_PFL_PultAMStat>, Reset<CGrid_PFL_PultAMStat>},
        {Make<CGrid_PFL_PultAMXYplot>, Reset<CGrid_PFL_PultAMXYplot>},
        {Make<CGrid_PFL_PultPolar>, Reset<CGrid_PFL_PultPolar>},
        {Make<CGrid_PFL_PultSignals>, Reset<CGrid_PFL_PultSignals>},
        {Make<CGrid_PFL_PultXYplots>, Reset<CGrid_PFL_PultXYplots>},
        {Make<CGrid_PFL_TrainingSessionsBar>, Reset<CGrid_PFL_TrainingSessionsBar>},
        {Make<CGrid_PFL_TrainingsBar>, Reset<CGrid_PFL_TrainingsBar>},
        {Make<CGrid_PFL_VideoList>, Reset<CGrid_PFL_VideoList>},
    };
    for (const auto& [make, reset] : grids) {
        std::unique_ptr<CMorvexUCGrid> grid = make();
        OpenOwner(*grid);
        // Takes the label from the runtime class, since this table has no names.
        SCOPED_TRACE(grid->GetRuntimeClass()->m_lpszClassName);
        RowTo(*grid, 2);
        // Needed before the reset: if no row had been selected, the checks for -1 and 0 below
        // could pass without ResetSelection doing anything.
        ASSERT_EQ(grid->m_selRow, 2);
        EXPECT_EQ(reset(*grid), 0);
        // The current row, the selection count, the remembered row and the kit's own selection are
        // checked one by one, because clearing one of them need not clear the others.
        EXPECT_EQ(grid->GetCurrentRow(), -1);
        EXPECT_EQ(grid->m_selCount, 0);
        EXPECT_EQ(grid->m_selRow, -1);
        EXPECT_FALSE(grid->IsSelected(0, 2));
        dialog_->DestroyWindow();
        dialog_.reset();
    }
}

// The two module lists do the same with different columns: decimal places and colour are 4 and 5
// in the display list, 2 and 3 in the analysis list.
struct ModuleCellsCase {
    const char* name;
    std::unique_ptr<CMorvexUCGrid> (*make)();
    int decimalColumn;
    int colorColumn;
};

// Colour and decimal-places picks land in the row's module and mark the
// owner; picks that cannot land change nothing.
TEST_F(GridTablesPflEventsTest, ModuleListsKeepPickedColoursAndDecimalPlacesInTheRowsModule)
{
    const ModuleCellsCase cases[] = {
        {"used display modules", Make<CGrid_PFL_EditDisplayUsedModuls>, 4, 5},
        {"chosen analysis modules", Make<CGrid_PFL_EditPAMsRight>, 2, 3},
    };
    for (const ModuleCellsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The modules belong to the fixture, not to the grid. Without this the second list would
        // start with row 1's module at 4 decimal places and the colour picked in the first pass.
        for (CMOAnalyseModule& m : modules_) {
            m.m_nColor = RGB(9, 9, 9);
            m.m_nDecimalPlaces = 1;
        }
        std::unique_ptr<CMorvexUCGrid> grid = c.make();
        OpenOwner(*grid);
        // The cells get the same colour as the modules, so a later difference can only come from a
        // pick.
        for (long r = 0; r < 3; ++r)
            grid->SetColorCell(c.colorColumn, r, RGB(9, 9, 9));
        RowTo(*grid, 1);
        Take();

        // The entries build on each other: every expected value is also the starting value of the
        // next pick.
        struct Pick {
            int col;
            const char* text;
            int expected;  // decimal places of row 1's module afterwards
        };
        // Starting at 1, the texts "-1", "a" and "" change nothing, and neither does a valid "3"
        // in the column to the left. In the right column "3" gives 3, and " 4 " gives 4 in spite
        // of the blanks.
        for (const Pick& p : {Pick{c.decimalColumn, "-1", 1}, Pick{c.decimalColumn, "a", 1}, Pick{c.decimalColumn, "", 1},
                              Pick{c.decimalColumn - 1, "3", 1}, Pick{c.decimalColumn, "3", 3},
                              Pick{c.decimalColumn, " 4 ", 4}}) {
            SCOPED_TRACE(p.text);
            // Taken before the pick to tell whether the owner should hear of it. This works as
            // long as no entry picks the value already in force, since such a pick would count as
            // refused here.
            const int before = modules_[1].m_nDecimalPlaces;
            grid->OnDropListSelected(p.col, 1, p.text);
            EXPECT_EQ(modules_[1].m_nDecimalPlaces, p.expected);
            const Log marked{"MarkModified", "UpdateControls"};
            EXPECT_EQ(Take(), before == p.expected ? Log{} : marked);
        }

        // Row 1 current: its module takes the colour, so does the cell.
        // The cell the picker was opened for (no popup stays open to answer later).
        grid->m_colorCellCol = c.colorColumn;
        // Together with the column this names the cell the answer belongs to; the test sets it by
        // hand in place of opening a picker.
        grid->m_colorCellRow = 1;
        // Sends the message a picker posts back on a choice, with the colour as its first
        // parameter. The answer is 0 when the colour has landed and -1 when it has not.
        EXPECT_EQ(grid->SendMessage(CPN_SELENDOK, RGB(10, 20, 30), 0), 0);
        EXPECT_EQ(modules_[1].m_nColor, static_cast<int>(RGB(10, 20, 30)));
        // The neighbouring row's module keeps its colour, so the pick went to the current row
        // only.
        EXPECT_EQ(modules_[0].m_nColor, static_cast<int>(RGB(9, 9, 9)));
        EXPECT_EQ(Take(), (Log{"MarkModified", "UpdateControls"}));
        // A finished pick forgets its cell, which is why the column and row are set again before
        // the next one.
        EXPECT_EQ(grid->m_colorCellCol, UG_NOCELL);
        CUGCell cell;
        grid->GetCell(c.colorColumn, 1, &cell);
        EXPECT_EQ(cell.GetBackColor(), RGB(10, 20, 30));
        // Drawn in the module's colour, selected or not.
        modules_[0].m_nColor = RGB(200, 0, 0);
        // Asks for the cell as it will be drawn. The stored cell of row 0 still holds RGB(9, 9,
        // 9), so the red can only come from the module, which was changed without telling the
        // grid.
        grid->GetCellIndirect(c.colorColumn, 0, &cell);
        EXPECT_EQ(cell.GetBackColor(), RGB(200, 0, 0));
        EXPECT_EQ(cell.GetHBackColor(), RGB(200, 0, 0));

        // A row without a module, then no current row: -1, nothing changes.
        grid->SetRowData(1, nullptr);
        // Only the row's item is missing now: the cell is named and row 1 is still current.
        grid->m_colorCellCol = c.colorColumn;
        grid->m_colorCellRow = 1;
        EXPECT_EQ(grid->SendMessage(CPN_SELENDOK, RGB(1, 1, 1), 0), -1);
        // The same missing module for the decimal places: the pick must be dropped without reading
        // through the null item.
        grid->OnDropListSelected(c.decimalColumn, 1, "5");
        // Gives the module back, so that the next refusal is due to the missing current row alone.
        grid->SetRowData(1, &modules_[1]);
        grid->ClearSelection(TRUE);
        EXPECT_EQ(grid->SendMessage(CPN_SELENDOK, RGB(1, 1, 1), 0), -1);
        // Both refused colours and the refused "5" have left the values of the earlier picks in
        // place: the colour RGB(10, 20, 30) and 4 decimal places.
        EXPECT_EQ(modules_[1].m_nColor, static_cast<int>(RGB(10, 20, 30)));
        EXPECT_EQ(modules_[1].m_nDecimalPlaces, 4);
        grid->GetCell(c.colorColumn, 1, &cell);
        EXPECT_EQ(cell.GetBackColor(), RGB(10, 20, 30));
        EXPECT_EQ(Take(), Log{});
        dialog_->DestroyWindow();
        dialog_.reset();
    }
}

// The counterpart to the module lists: the message is answered with 0 as if the colour had landed,
// yet neither the cell nor the owner sees a change.
TEST_F(GridTablesPflEventsTest, RangesListLeavesAPickedColourUnapplied)
{
    CGrid_PFL_EditRangesRight grid;
    OpenOwner(grid);
    grid.SetColorCell(1, 1, RGB(9, 9, 9));
    RowTo(grid, 1);
    // Names the cell the answer is for, in place of an open picker.
    grid.m_colorCellCol = 1;
    grid.m_colorCellRow = 1;
    Take();
    EXPECT_EQ(grid.SendMessage(CPN_SELENDOK, RGB(10, 20, 30), 0), 0);
    CUGCell cell;
    grid.GetCell(1, 1, &cell);
    EXPECT_EQ(cell.GetBackColor(), RGB(9, 9, 9));
    EXPECT_EQ(Take(), Log{});
}

TEST_F(GridTablesPflEventsTest, StatisticsAveragesShowTheColourTheCellKeeps)
{
    CGrid_PFL_PultAMStat grid;
    OpenOwner(grid);
    // A colour kept in the cell and the text colour that has to go with it: white on the dark
    // blue, black on the pale yellow.
    struct Look {
        COLORREF kept;
        COLORREF text;
    };
    // The kit cell's second integer holds the colour; white on dark.
    for (const Look& look : {Look{RGB(0, 0, 128), RGB(255, 255, 255)}, Look{RGB(255, 255, 200), RGB(0, 0, 0)}}) {
        // Reads the cell, changes its extra value and writes it back, so the rest of what the cell
        // holds stays as it was.
        CUGCell cell;
        grid.GetCell(1, 0, &cell);
        cell.SetCellExtra(static_cast<int>(look.kept));
        grid.SetCell(1, 0, &cell);
        CUGCell drawn;
        // Goes the way of drawing, where the class turns the extra value into colours; GetCell
        // alone would return what is stored.
        grid.GetCellIndirect(1, 0, &drawn);
        EXPECT_EQ(drawn.GetBackColor(), look.kept);
        // The highlight colours equal the normal ones, so a selected row shows the same average
        // colour.
        EXPECT_EQ(drawn.GetHBackColor(), look.kept);
        EXPECT_EQ(drawn.GetTextColor(), look.text);
        EXPECT_EQ(drawn.GetHTextColor(), look.text);
    }
    // A new cell keeps 0: black.
    CUGCell drawn;
    // Row 2 was left alone by the loop above, so its extra value is still the initial one.
    grid.GetCellIndirect(1, 2, &drawn);
    EXPECT_EQ(drawn.GetBackColor(), RGB(0, 0, 0));
    EXPECT_EQ(drawn.GetTextColor(), RGB(255, 255, 255));
    // Column 0 is not coloured: it keeps the system's window background.
    grid.GetCellIndirect(0, 0, &drawn);
    EXPECT_EQ(drawn.GetBackColor(), ::GetSysColor(COLOR_WINDOW));
}

// The kit returns the address of the grid's own member, not of a copy, so the spin type has to
// live as long as the grid uses it. The index is checked first because it is used for the lookup.
TEST_F(GridTablesPflEventsTest, MoveSignalsRegistersItsSpinType)
{
    CGrid_PFL_MoveSignals grid;
    OpenOwner(grid);
    ASSERT_GE(grid.m_spinTypeIndex, 0);
    EXPECT_EQ(grid.GetCellType(grid.m_spinTypeIndex), &grid.m_spinType);
}

// Real input: keys, a right click and a heading click through the display.
TEST_F(GridTablesPflEventsTest, InjectedInputReachesTheOwner)
{
    {
        CGrid_PFL_PultAMXYplot grid;
        OpenOwner(grid);
        // A real click first, so that the grid has the focus and a current row before keys are
        // sent.
        Click(CellCentre(grid, 1, 1));
        // The same Escape under two page types: at 16, this page's own, it broadcasts; at 8 it
        // leaves the log empty.
        for (ULONGLONG view : {ULONGLONG{16}, ULONGLONG{8}}) {
            views_.viewType = view;
            Take();
            Key(VK_ESCAPE);
            EXPECT_EQ(Take(), view == 16 ? Log{"broadcast 10"} : Log{}) << view;
        }
        views_.viewType = 16;
        Key(VK_INSERT);
        EXPECT_EQ(Take(), Log{"AddPlot"});
        dialog_->DestroyWindow();
        dialog_.reset();
    }
    {
        CGrid_PFL_PultAMGraph grid;
        OpenOwner(grid);
        Take();
        // The button calls carry no position, so the pointer has to be moved to the cell first.
        // The page type is still 16 from the block before, not the 8 of this page, and the menu
        // opens all the same.
        user::InjectMouseMove(CellCentre(grid, 0, 2));
        user::InjectMouseButton(VK_RBUTTON, true);
        user::InjectMouseButton(VK_RBUTTON, false);
        // The injected events are handled only when messages are pumped, so the log is read after
        // this.
        Pump();
        const Log log = Take();
        // front() and back() on an empty log would be undefined, so the test stops here first.
        ASSERT_FALSE(log.empty());
        // Take puts menu entries after the owner's calls, so the menu is at the end. Only the two
        // ends are compared, since real input may bring further selection calls in between.
        EXPECT_EQ(log.back(), "menu 32 frame");
        EXPECT_EQ(log.front(), "SelectGraphFromGrid 0");
        dialog_->DestroyWindow();
        dialog_.reset();
    }
    {
        CGrid_PFL_BasicDataName grid;
        OpenOwner(grid);
        // The hidden columns count: "Birthyear" is column 4.
        CRect heading;
        // Row -1 is the heading row. The rectangle is in the grid's client coordinates, so Screen
        // converts its centre before the click.
        ASSERT_TRUE(grid.GetCellRect(4, -1, &heading));
        Take();
        Click(Screen(grid.m_hWnd, heading.CenterPoint()));
        const Log log = Take();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), "SortPersons 4");
    }
}

// The statistics page's list and the display editor's used modules as
// drawn: the averages in their colours, the module colours in "Color".
TEST_F(GridTablesPflEventsTest, DrawnListsShowTheKeptColours)
{
    // A picture file, the grid it shows and the column whose background is read from the pixels.
    struct Shot {
        const char* file;
        std::unique_ptr<CMorvexUCGrid> (*make)();
        int colorColumn;
    };
    // One colour per row, used for both grids: kept in the cell's extra value for the averages, in
    // the module for the display list.
    const COLORREF colours[] = {RGB(0, 0, 128), RGB(255, 255, 200), RGB(200, 40, 40)};
    const char* names[] = {"Force max", "Heart rate", "Cadence"};
    for (const Shot& shot : {Shot{"pultamstat.png", Make<CGrid_PFL_PultAMStat>, 1},
                             Shot{"editdisplayused.png", Make<CGrid_PFL_EditDisplayUsedModuls>, 5}}) {
        SCOPED_TRACE(shot.file);
        std::unique_ptr<CMorvexUCGrid> grid = shot.make();
        OpenOwner(*grid);
        // The averages stand in column 1, the display list's colours in column 5, so the column
        // also tells which way the rows must be filled.
        const bool stat = shot.colorColumn == 1;
        for (long r = 0; r < 3; ++r) {
            grid->QuickSetText(0, r, names[r]);
            if (stat) {
                grid->QuickSetText(1, r, r == 0 ? "412.5" : r == 1 ? "151" : "88.2");
                CUGCell cell;
                grid->GetCell(1, r, &cell);
                // The averages take their background from this value, as a number in the cell and
                // not as a cell colour.
                cell.SetCellExtra(static_cast<int>(colours[r]));
                grid->SetCell(1, r, &cell);
            } else {
                grid->QuickSetText(1, r, "Sh");
                grid->SetDropListCell(4, r, "1", "0\n1\n2\n3", FALSE);
                // The module gets the colour to be seen and the cell a different one, RGB(9, 9,
                // 9), so the picture proves that the module's colour is the one drawn.
                modules_[r].m_nColor = static_cast<int>(colours[r]);
                grid->SetColorCell(5, r, RGB(9, 9, 9));
            }
        }
        grid->SetFocus();
        // With the focus on the grid and row 1 current, the picture shows one selected row between
        // two plain ones, and all three must keep their colours.
        RowTo(*grid, 1);
        grid->RedrawGrid();
        Pump();
        const std::string path = ScreenshotPathKeptOnFailure("GridTablesPflEventsTest", shot.file);
        // Writes a picture of the dialog's window, so its corner, read below, is the origin for
        // every pixel position.
        ASSERT_TRUE(display_->Screenshot(dialog_->m_hWnd, path.c_str()));
        testsupport::PngPixels png(path);
        ASSERT_TRUE(png.Ok());
        CRect dlg;
        dialog_->GetWindowRect(&dlg);
        for (long r = 0; r < 3; ++r) {
            CRect cell;
            grid->GetCellRect(shot.colorColumn, r, &cell);
            grid->ClientToScreen(&cell);
            // Read 4 px in from the right edge and 3 px below the top instead of at the centre,
            // where the text of the average may be drawn.
            EXPECT_EQ(png.At(cell.right - 4 - dlg.left, cell.top + 3 - dlg.top), colours[r]) << r;
        }
        dialog_->DestroyWindow();
        dialog_.reset();
    }
}

}  // namespace
