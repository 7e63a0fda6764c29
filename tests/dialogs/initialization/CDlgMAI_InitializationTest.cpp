// The first-start wizard run modally on the headless display over a copy
// of the staged installation: the migration from real rescue copies (or
// none), the index refreshes, the two lists from the real databases and
// configuration, the steps driven by clicks, the keys, and the choices
// stored only by "Next" in step 3.

#include "dialogs/initialization/CDlgMAI_Initialization.h"

#include "config/CMOMVX_WorkingModes.h"
#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_LanguagesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPE_PersonsSet.h"
#include "db/CUpdateMorvexParameters.h"
#include "model/CResourceCatalogue.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/grid/CUGCell.h"
#include "platform/base/FaultInjection.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/db/IndexedFileMakers.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/PngPixels.h"
#include "tests/support/ScriptedDialog.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the queued messages until none are left. Injected clicks and keys take effect only here, so
// the helpers pump before a test looks at the result.
void Pump()
{
    user::PumpMessagesUntilIdle();
}

// A control that does not exist reads as empty text, so a wrong id shows up as a failed comparison
// and not as a crash.
CString ItemText(CWnd& dialog, int id)
{
    CString text;
    if (CWnd* pItem = dialog.GetDlgItem(id))
        pItem->GetWindowText(text);
    return text;
}

// Visible in the Windows sense: a shown control inside a hidden parent counts as hidden, and a
// missing one does too.
bool IsShown(CWnd& dialog, int id)
{
    CWnd* pItem = dialog.GetDlgItem(id);
    return pItem != nullptr && pItem->IsWindowVisible();
}

// In screen coordinates, as the injected mouse input needs them. The control must exist.
POINT CentreOf(CWnd& dialog, int id)
{
    CRect r;
    dialog.GetDlgItem(id)->GetWindowRect(&r);
    return r.CenterPoint();
}

void Click(CWnd& dialog, int id)
{
    CHeadlessDisplay::ClickAt(CentreOf(dialog, id));
    Pump();
}

// The mouse to the point, and time for the buttons' hover timers to see
// whether it left them.
void MoveTo(POINT point)
{
    CHeadlessDisplay::MoveTo(point);
    Pump();
    // The clock is set by hand in these tests, so a hover timer fires only when it is moved on.
    // The move is pumped first, so that the button has seen the mouse before its timer is due.
    user::AdvanceMessageClock(CMorvexBitmapButton::kHoverPeriod);
    Pump();
}

void MoveOver(CWnd& dialog, int id)
{
    MoveTo(CentreOf(dialog, id));
}

void ClickRow(CMorvexUCGrid& grid, long row)
{
    CRect cell;
    grid.GetCellRect(1, row, &cell);
    // The grid gives the cell in its own client coordinates, while the click needs screen
    // coordinates. Column 1 is the one with the shown name and the picture.
    grid.ClientToScreen(&cell);
    CHeadlessDisplay::ClickAt(cell.CenterPoint());
    Pump();
}

CString CellText(CMorvexUCGrid& grid, int col, long row)
{
    CString text;
    grid.QuickGetText(col, row, &text);
    return text;
}

bool HasPicture(CMorvexUCGrid& grid, long row)
{
    CUGCell cell;
    grid.GetCell(1, row, &cell);
    // A bitmap object without a GDI handle draws nothing, so it does not count as a picture.
    return cell.GetBitmap() != nullptr && cell.GetBitmap()->GetSafeHandle() != nullptr;
}

// What one progress step found: the step text shown, the step's own
// text and count, and the bar before and after it.
struct Step {
    // The label shown in the wizard, which stays the same through all steps of one upgrade or
    // refresh, while text changes with the single step.
    std::string stepText;
    std::string text;
    int nSteps;
    // Bar positions on either side of the wizard's own handling of the step.
    int before;
    int after;
};

// The wizard itself, with a record of its progress. The migration calls OnProgressStep, which
// notes the state, lets the test act through onStep, passes the step on to the real wizard and
// then stores the finished entry in steps. The added message ends a wizard that its script left
// open.
class CObservedWizard : public testsupport::CScriptedDialog<CDlgMAI_Initialization> {
public:
    using CScriptedDialog::CScriptedDialog;

    void OnProgressStep(LPCTSTR lpszText, int nSteps) override
    {
        // The position after the step is not known yet and stays 0 until the base class has moved
        // the bar.
        Step step{ItemText(*this, IDC_INIT_STEP_TEXT).str(), lpszText, nSteps, GetProgress().GetPos(), 0};
        // Called before the base class, so a test can take a picture or arm a fault while the step
        // is still to come. The step it gets has no valid after position.
        if (onStep)
            onStep(*this, step);
        CDlgMAI_Initialization::OnProgressStep(lpszText, nSteps);
        step.after = GetProgress().GetPos();
        steps.push_back(step);
    }

    // Joins neighbouring steps with the same label: A, A, B, B gives A, B. A label that came back
    // after another one would be listed again, so the result also shows the order.
    std::vector<std::string> StepTexts() const
    {
        std::vector<std::string> texts;
        for (const Step& s : steps) {
            if (texts.empty() || texts.back() != s.stepText)
                texts.push_back(s.stepText);
        }
        return texts;
    }

    static constexpr UINT kCheckEnded = WM_APP + 0x3A2;

    std::function<void(CObservedWizard&, const Step&)> onStep;
    std::vector<Step> steps;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kCheckEnded)
            return CScriptedDialog::WindowProc(message, wParam, lParam);
        // Records the failure without leaving the function, so that EndDialog still runs and
        // DoModal returns. The value -2 is neither IDOK nor IDCANCEL, so the test's check of the
        // result fails too.
        ADD_FAILURE() << "the wizard stayed open";
        EndDialog(-2);
        return 0;
    }
};

std::string Text(UINT nId)
{
    return GetResourceString(static_cast<int>(nId)).str();
}

// Fixture for the wizard over a copy of the system databases, with a hand-moved clock and recorded
// message boxes. A test prepares files and settings, then calls Run, which takes the wizard
// through its migration and gives it to the script in the state a user would first act on. The
// stored settings and tables are checked after Run returns, when the wizard has ended.
class InitializationDialogTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        // With a manual clock the migration delay and the hover timers run only when a test moves
        // it on, whatever the speed of the machine.
        user::SetManualMessageClock(true);
        m_app = std::make_unique<CWinApp>("Morvex");
        // The application installs the window boxes: the test records them.
        AfxSetUiServices(&m_ui);
        m_tables = std::make_unique<CMOTables>();
        // Init must come before the checks below, which make sure the global record sets the
        // helpers use are there.
        m_tables->Init();
        ASSERT_NE(g_pMPA_ParametersSet, nullptr);
        ASSERT_NE(g_pMPA_LanguagesSet, nullptr);
        m_modes = std::make_unique<CMOMVX_WorkingModes>();
        m_modes->ReloadModes(FALSE);
        // Parks the mouse in the corner, so that a position left by an earlier test does not hover
        // over a button.
        CHeadlessDisplay::MoveTo(POINT{2, 2});
    }
    void TearDown() override
    {
        // First of all, so that a fault still armed by a failed test does not strike while the
        // databases are taken down.
        AfxFaultReset();
        // The wizard goes before the remaining windows, and the modes, tables and application
        // follow in the reverse order of SetUp.
        m_wizard.reset();
        user::DestroyAllWindows();
        Pump();
        AfxDeleteTempMaps();
        m_modes.reset();
        m_tables.reset();
        m_app.reset();
        user::SetManualMessageClock(false);
        user::ResetInputState();
        SystemDatabasesTest::TearDown();
    }

    // Runs a new wizard: the script gets it after the migration ran (the
    // timer's 100 ms stepped) and must end it; onStep sees each progress
    // step before the wizard takes it.
    INT_PTR Run(const std::function<void(CObservedWizard&)>& script,
                std::function<void(CObservedWizard&, const Step&)> onStep = {})
    {
        // Kept in a member, so the wizard outlives DoModal until the next Run or TearDown. A test
        // may call Run several times, each with a new wizard.
        m_wizard = std::make_unique<CObservedWizard>(nullptr);
        m_wizard->onStep = std::move(onStep);
        m_wizard->script = [script](auto& dialog) {
            auto& wizard = static_cast<CObservedWizard&>(dialog);
            // The migration waits for a timer, and the clock stands still until this line. Pump
            // then runs it to its end, so the script finds the wizard already past it.
            user::AdvanceMessageClock(CDlgMAI_Initialization::kMigrationDelay);
            Pump();
            script(wizard);
            // Comes only when the script left the wizard open: it fails
            // instead of waiting.
            wizard.PostMessage(CObservedWizard::kCheckEnded);
        };
        return m_wizard->DoModal();
    }

    void Screenshot(CWnd& wnd, const std::string& name)
    {
        const std::string path = (fs::temp_directory_path() / ("morvex_init_" + name + ".png")).string();
        // A failed ASSERT leaves this method before the path is noted, so m_shots lists only
        // pictures that were written.
        ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(wnd.GetSafeHwnd(), path.c_str())) << path;
        m_shots.push_back(path);
    }
    void KeepOrRemoveShots()
    {
        // Setting the variable to anything, even to empty text, keeps the pictures for a look by
        // eye.
        if (std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr) {
            for (const std::string& path : m_shots)
                fs::remove(path);
        }
    }

    CDaoDatabase& Personals() { return *g_pMPE_PersonsSet->m_pDatabase; }
    // Counts by walking the rows, so it needs a query that returns the rows themselves; SELECT
    // COUNT(*) would always give 1.
    long Count(CDaoDatabase& db, const char* sql)
    {
        CDaoRecordset set(&db);
        set.Open(dbOpenDynaset, sql);
        long n = 0;
        for (; !set.IsEOF(); set.MoveNext())
            ++n;
        set.Close();
        return n;
    }
    // Joins the fields of each row with a bar between them, such as Berg|Ida|1981. Rows come in
    // the order of the query, so comparisons need an ORDER BY.
    std::vector<std::string> Rows(CDaoDatabase& db, const char* sql)
    {
        std::vector<std::string> rows;
        CDaoRecordset set(&db);
        set.Open(dbOpenDynaset, sql);
        for (; !set.IsEOF(); set.MoveNext()) {
            std::string row;
            for (short i = 0; i < set.GetFieldCount(); ++i) {
                COleVariant v;
                set.GetFieldValue(i, v);
                row += (i ? "|" : "") + v.AsString().str();
            }
            rows.push_back(row);
        }
        set.Close();
        return rows;
    }
    std::string Setting(const char* name) { return g_pMPA_ParametersSet->GetParameter(name).str(); }
    std::string ActiveLanguage() { return g_pMPA_LanguagesSet->GetActiveLanguage().str(); }

    // The rescue copies an earlier installation's exit left: the staged
    // databases with a changed setting and two persons.
    void MakeRescueCopies(bool bParameters, bool bPersonals)
    {
        const fs::path rescue = m_dir / "PersonalFiles" / "Rescue";
        fs::create_directories(rescue);
        if (bParameters) {
            const fs::path copy = rescue / "MorvexParametersCopy.mvb";
            fs::copy_file(fs::path(MORVEX_STAGING_DIR) / ParametersDatabaseName, copy);
            CDaoDatabase db;
            db.Open(CString(copy.string()), TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::Parameters));
            // Both values differ from the staged ones, WORKINGMODE_OFW_SCIENTIFIC and 35, so
            // finding them later proves that they came from the copy.
            db.Execute("UPDATE [PARAMETERS] SET [VALUE] = 'WORKINGMODE_OFW_RACE' WHERE [NAME] = 'WorkingMode'");
            db.Execute("UPDATE [PARAMETERS] SET [VALUE] = '52' WHERE [NAME] = 'Goto_Value'");
            db.Close();
        }
        if (bPersonals) {
            const fs::path copy = rescue / "MorvexPersonalsCopy.mvb";
            fs::copy_file(fs::path(MORVEX_STAGING_DIR) / PersonalsDatabaseName, copy);
            CDaoDatabase db;
            db.Open(CString(copy.string()), TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::Personals));
            // The staged persons are removed first, so that a migrated table holds exactly the two
            // added here.
            db.Execute("DELETE FROM [PERSONS]");
            db.Execute("INSERT INTO [PERSONS] (ID, Lastname, Firstname, Birthyear) VALUES (3, 'Berg', 'Ida', 1981)");
            db.Execute("INSERT INTO [PERSONS] (ID, Lastname, Firstname, Birthyear) VALUES (4, 'Dal', 'Eva', 1992)");
            db.Close();
        }
    }

    std::unique_ptr<CWinApp> m_app;
    std::unique_ptr<CMOTables> m_tables;
    std::unique_ptr<CMOMVX_WorkingModes> m_modes;
    // Declared after the tables and modes, so it is also destroyed before them if TearDown has not
    // done so.
    std::unique_ptr<CObservedWizard> m_wizard;
    std::vector<std::string> m_shots;
};

TEST_F(InitializationDialogTest, WithoutRescueCopiesRebuildsBothIndexesListsTheChoicesAndStoresThemOnNext)
{
    // Both files lie on disk without an index row, so only the wizard's refresh can bring them
    // into [FLs] and [RFLs].
    testsupport::MakeIndexablePersonalFile(m_dir, "PersonalFiles/Berg.pdb", "Berg");
    testsupport::MakeIndexableRaceFile(m_dir, "RaceFiles/Cup.rdb", "Spring Cup", 1500.0);
    ASSERT_EQ(Setting("NewInstallation"), "1");
    // A program folder that ships German and Dutch beside English.
    const fs::path program = m_dir / "program";
    fs::create_directories(program);
    // The files hold plain text and are no libraries: their presence under the right name is
    // enough to list a language.
    std::ofstream(program / "LangGER.dll") << "catalogue";
    std::ofstream(program / "LangDUT.dll") << "catalogue";
    const CString strPreviousFolder = GetResourceCatalogueFolder();
    SetResourceCatalogueFolder(program.string().c_str());
    // The folder is a global setting. The destructor puts it back even when an ASSERT leaves the
    // test early.
    struct RestoreFolder {
        CString strFolder;
        ~RestoreFolder() { SetResourceCatalogueFolder(strFolder); }
    } restore{strPreviousFolder};

    const INT_PTR result = Run([&](CObservedWizard& w) {
        // The migration ran by itself, two steps, then the language step.
        EXPECT_EQ(w.StepTexts(), (std::vector<std::string>{Text(IDS_INIT_UPDATING_PERSONALS_OF2),
                                                           Text(IDS_INIT_UPDATING_RACES_OF2)}));
        EXPECT_EQ(w.GetStep(), CDlgMAI_Initialization::StepLanguage);
        // The first start is over only at the wizard's end.
        EXPECT_EQ(Setting("NewInstallation"), "1");
        EXPECT_EQ(Count(Personals(), "SELECT * FROM [FLs] WHERE FileName = 'Berg.pdb'"), 1);
        EXPECT_EQ(Count(Personals(), "SELECT * FROM [RFLs] WHERE FileName = 'Cup.rdb'"), 1);

        // Of the staged languages those shipped, in their order, English
        // current, each with its flag.
        CGrid_MAI_LanguagesList& languages = w.GetLanguagesList();
        ASSERT_EQ(languages.GetNumberRows(), 3);
        const char* names[] = {"English", "Deutsch", "Nederlands"};
        for (long row = 0; row < 3; ++row) {
            EXPECT_EQ(CellText(languages, 1, row), names[row]);
            EXPECT_TRUE(HasPicture(languages, row)) << names[row];
        }
        EXPECT_EQ(languages.GetCurrentRow(), 0);
        EXPECT_TRUE(IsShown(w, IDC_INIT_LANGUAGES));
        EXPECT_FALSE(IsShown(w, IDC_INIT_WORKINGMODES));
        EXPECT_FALSE(IsShown(w, IDC_INIT_PROGRESS));
        EXPECT_EQ(ItemText(w, IDC_INIT_LANGUAGE_TITLE), GetResourceString(IDS_INIT_DEFINE_LANGUAGE));
        // The three modes with their pictures, the stored one current.
        CGrid_MAI_WorkingModeList& modes = w.GetWorkingModeList();
        ASSERT_EQ(modes.GetNumberRows(), 3);
        EXPECT_EQ(CellText(modes, 0, 0), "WORKINGMODE_OFW_STANDARD");
        EXPECT_EQ(CellText(modes, 1, 1), "Scientific mode");
        EXPECT_EQ(CellText(modes, 0, 2), "WORKINGMODE_OFW_RACE");
        for (long row = 0; row < 3; ++row)
            EXPECT_TRUE(HasPicture(modes, row)) << row;
        // Row 1 is the scientific mode, the one stored in the staged settings.
        EXPECT_EQ(modes.GetCurrentRow(), 1);
        Screenshot(w, "step2");

        // Back does nothing in step 2, nor does Enter.
        Click(w, IDC_INIT_BACK);
        CHeadlessDisplay::PressKey(VK_RETURN);
        Pump();
        EXPECT_EQ(w.GetStep(), CDlgMAI_Initialization::StepLanguage);
        ClickRow(languages, 1);
        EXPECT_EQ(languages.GetCurrentRow(), 1);
        Click(w, IDC_INIT_NEXT);
        EXPECT_EQ(w.GetStep(), CDlgMAI_Initialization::StepWorkingMode);
        EXPECT_TRUE(IsShown(w, IDC_INIT_WORKINGMODES));
        EXPECT_FALSE(IsShown(w, IDC_INIT_LANGUAGES));
        EXPECT_EQ(ItemText(w, IDC_INIT_WORKINGMODE_TITLE), GetResourceString(IDS_INIT_DEFINE_WORKINGMODE));
        ClickRow(modes, 2);
        Screenshot(w, "step3");
        // "Step2" goes back and keeps the choice; Back from step 3 too.
        Click(w, IDC_INIT_STEP2);
        EXPECT_EQ(w.GetStep(), CDlgMAI_Initialization::StepLanguage);
        EXPECT_EQ(languages.GetCurrentRow(), 1);
        // The step buttons jump straight to their step, as Next and Back do one at a time.
        Click(w, IDC_INIT_STEP3);
        Click(w, IDC_INIT_BACK);
        EXPECT_EQ(w.GetStep(), CDlgMAI_Initialization::StepLanguage);
        // The posted message does the same as a click on Next.
        w.PostMessage(WM_INITIALIZATION_NEXT);
        Pump();
        EXPECT_EQ(w.GetStep(), CDlgMAI_Initialization::StepWorkingMode);
        EXPECT_EQ(modes.GetCurrentRow(), 2);
        // Nothing is stored before the end.
        EXPECT_EQ(ActiveLanguage(), "LANG_ENGLISH");
        EXPECT_EQ(Setting("WorkingMode"), "WORKINGMODE_OFW_SCIENTIFIC");
        EXPECT_EQ(Setting("NewInstallation"), "1");
        // Next in the last step stores both choices, clears the mark of a new installation and
        // ends the wizard with IDOK.
        Click(w, IDC_INIT_NEXT);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Setting("NewInstallation"), "0");
    EXPECT_EQ(ActiveLanguage(), "LANG_GERMAN");
    EXPECT_EQ(Setting("WorkingMode"), "WORKINGMODE_OFW_RACE");
    // The run must pass without one message box, as a failure in the migration would report
    // through one.
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
    KeepOrRemoveShots();
}

// Leaves the wizard by Esc from each of its two choice steps and checks that the stored settings
// are as before.
TEST_F(InitializationDialogTest, EscInTheLanguageOrWorkingModeStepStoresNeitherChoice)
{
    for (const int nStep : {CDlgMAI_Initialization::StepLanguage, CDlgMAI_Initialization::StepWorkingMode}) {
        SCOPED_TRACE(nStep);
        g_pMPA_ParametersSet->SetParameterBool("NewInstallation", TRUE);
        const INT_PTR result = Run([&](CObservedWizard& w) {
            ClickRow(w.GetLanguagesList(), 2);
            Click(w, IDC_INIT_STEP3);
            // Row 0 is the standard mode and the stored one is scientific, so a mode stored by
            // mistake would show.
            ClickRow(w.GetWorkingModeList(), 0);
            // The mode was chosen in step 3, so the language case has to go back before it presses
            // Esc.
            if (nStep == CDlgMAI_Initialization::StepLanguage)
                Click(w, IDC_INIT_STEP2);
            // Makes sure Esc is tried in the intended step; the clicks above could otherwise have
            // ended elsewhere unnoticed.
            ASSERT_EQ(w.GetStep(), nStep);
            CHeadlessDisplay::PressKey(VK_ESCAPE);
            Pump();
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(ActiveLanguage(), "LANG_ENGLISH");
        EXPECT_EQ(Setting("WorkingMode"), "WORKINGMODE_OFW_SCIENTIFIC");
        // Left before its end: the wizard comes back at the next start.
        EXPECT_EQ(Setting("NewInstallation"), "1");
    }
}

TEST_F(InitializationDialogTest, BothRescueCopiesAreUpgradedInThreeStepsEachFromAnEmptyBar)
{
    MakeRescueCopies(true, true);
    testsupport::MakeIndexableRaceFile(m_dir, "RaceFiles/Cup.rdb", "Spring Cup", 1500.0);
    const fs::path parametersCopy = m_dir / "PersonalFiles/Rescue/MorvexParametersCopy.mvb";
    // Set by the first progress step. It limits the picture to that step and proves at the end
    // that the callback ran at all.
    bool bStepShot = false;
    const auto shootFirstStep = [&](CObservedWizard& w, const Step&) {
        if (!bStepShot) {
            bStepShot = true;
            Screenshot(w, "step1");
        }
    };

    const INT_PTR result = Run([&](CObservedWizard& w) {
        // With both copies there, the parameters upgrade comes first and the labels count to
        // three.
        EXPECT_EQ(w.StepTexts(), (std::vector<std::string>{Text(IDS_INIT_UPDATING_PARAMETERS),
                                                           Text(IDS_INIT_UPDATING_PERSONALS_OF3),
                                                           Text(IDS_INIT_UPDATING_RACES_OF3)}));
        // Each upgrade and refresh starts from an empty bar and steps it
        // once per step up to its count.
        std::string lastText;
        for (const Step& s : w.steps) {
            // A new label marks the start of the next upgrade or refresh, where the bar must stand
            // at 0. lastText starts empty, so the very first step is checked as well.
            if (s.stepText != lastText) {
                EXPECT_EQ(s.before, 0) << s.stepText << ": " << s.text;
            }
            lastText = s.stepText;
            // For example, with 5 steps a bar at 3 goes to 4, and a bar already at 5 stays there.
            EXPECT_EQ(s.after, std::min(s.nSteps, s.before + 1)) << s.text;
        }
        EXPECT_EQ(w.steps.front().nSteps, CUpdateMorvexParameters::StepCount);
        // The earlier installation's mode is the stored one the list shows.
        EXPECT_EQ(CellText(w.GetWorkingModeList(), 0, w.GetWorkingModeList().GetCurrentRow()),
                  "WORKINGMODE_OFW_RACE");
        // Both messages are queued before the pump: the first goes from the language to the
        // working mode, the second finishes the wizard.
        w.PostMessage(WM_INITIALIZATION_NEXT);
        w.PostMessage(WM_INITIALIZATION_NEXT);
        Pump();
    }, shootFirstStep);
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(bStepShot);
    EXPECT_EQ(Setting("Goto_Value"), "52");
    // The same mode as in the copy, since the list was left on its stored row and Next writes back
    // the current one.
    EXPECT_EQ(Setting("WorkingMode"), "WORKINGMODE_OFW_RACE");
    EXPECT_EQ(Setting("NewInstallation"), "0");
    EXPECT_EQ(Rows(Personals(), "SELECT Lastname, Firstname, Birthyear FROM [PERSONS] ORDER BY Lastname"),
              (std::vector<std::string>{"Berg|Ida|1981", "Dal|Eva|1992"}));
    EXPECT_EQ(Count(Personals(), "SELECT * FROM [RFLs] WHERE FileName = 'Cup.rdb'"), 1);
    // The copies are read, never written.
    EXPECT_TRUE(fs::exists(parametersCopy));
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
    KeepOrRemoveShots();
}

// Lets first the parameters upgrade and then the persons upgrade fail at its commit. The failed
// database must keep its contents, the other upgrade must still take effect, and the user gets a
// single box.
TEST_F(InitializationDialogTest, AFailedUpgradeLeavesItsDatabaseReportsOnceAndTheWizardGoesOn)
{
    struct Case {
        const char* what;
        UINT nFailingStep; // the step text shown while the failing upgrade runs
    };
    for (const Case& c : {Case{"parameters", IDS_INIT_UPDATING_PARAMETERS},
                          Case{"personals", IDS_INIT_UPDATING_PERSONALS_OF3}}) {
        SCOPED_TRACE(c.what);
        // The copies of the case before must go first, because copy_file fails when its target
        // exists.
        fs::remove_all(m_dir / "PersonalFiles/Rescue");
        MakeRescueCopies(true, true);
        g_pMPA_ParametersSet->SetParameterBool("NewInstallation", TRUE);
        // Taken before the run as the state to compare with. NewInstallation is left out because
        // it is checked on its own at the end.
        const std::vector<std::string> settingsBefore =
            Rows(*g_pMPA_ParametersSet->m_pDatabase,
                 "SELECT Name, Value FROM [PARAMETERS] WHERE Name <> 'NewInstallation' ORDER BY Name");
        const std::vector<std::string> personsBefore = Rows(Personals(), "SELECT * FROM [PERSONS] ORDER BY ID");
        // Forgets the boxes of the case before, so that the count below is this case's alone.
        m_ui.Clear();
        bool bArmed = false;
        // The failing upgrade's commit is the next one after its first step.
        const auto armAtFailingStep = [&](CObservedWizard&, const Step& s) {
            // The label stays the same for many steps, so bArmed keeps the fault from being armed
            // again after it has struck.
            if (!bArmed && s.stepText == Text(c.nFailingStep)) {
                bArmed = true;
                // The count of 1 makes the very next commit fail, with EIO as its error. Later
                // commits succeed, which lets the other upgrade go through.
                AfxFaultArm(AfxFaultPoint::Commit, 1, EIO);
            }
        };
        const INT_PTR result = Run([&](CObservedWizard& w) {
            EXPECT_EQ(w.GetStep(), CDlgMAI_Initialization::StepLanguage);
            // Only English is shipped beside this test.
            EXPECT_EQ(w.GetLanguagesList().GetNumberRows(), 1);
            EXPECT_EQ(w.GetWorkingModeList().GetNumberRows(), 3);
            CHeadlessDisplay::PressKey(VK_ESCAPE);
            Pump();
        }, armAtFailingStep);
        // Nothing stays armed for the reads and writes that follow, even if the fault was never
        // reached.
        AfxFaultReset();
        // Without this, a label that never appeared would leave the fault unused, and the failure
        // would not have been tested.
        EXPECT_TRUE(bArmed);
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u);
        const std::vector<std::string> settingsAfter =
            Rows(*g_pMPA_ParametersSet->m_pDatabase,
                 "SELECT Name, Value FROM [PARAMETERS] WHERE Name <> 'NewInstallation' ORDER BY Name");
        const std::vector<std::string> personsAfter = Rows(Personals(), "SELECT * FROM [PERSONS] ORDER BY ID");
        // The persons upgrade runs after the failed one and must still bring in the two persons of
        // the copy.
        if (c.nFailingStep == IDS_INIT_UPDATING_PARAMETERS) {
            EXPECT_EQ(settingsAfter, settingsBefore);
            EXPECT_EQ(personsAfter.size(), 2u); // the other upgrade still ran
        } else {
            EXPECT_EQ(personsAfter, personsBefore);
            // The parameters upgrade ran before the failing one, so its new value stays in place.
            EXPECT_EQ(Setting("Goto_Value"), "52");
            // Undo this case's upgrade for the next one.
            g_pMPA_ParametersSet->SetParameter("Goto_Value", "35");
            g_pMPA_ParametersSet->SetParameter("WorkingMode", "WORKINGMODE_OFW_SCIENTIFIC");
        }
        EXPECT_EQ(Setting("NewInstallation"), "1");
    }
}

// Moves the mouse over the buttons one after another and compares the hovered number and the
// picture of each button. The moves build on each other, because a hover can stay after the mouse
// has left.
TEST_F(InitializationDialogTest, HoverChangesOnlyTheButtonsTheStepLetChange)
{
    const INT_PTR result = Run([&](CObservedWizard& w) {
        ASSERT_EQ(w.GetStep(), CDlgMAI_Initialization::StepLanguage);
        // One mouse move with the state expected after it: the control it goes to, the wizard's
        // number of the hovered button and the pictures of the four buttons that can change.
        struct Move {
            int over;       // 0: the picture beside the buttons
            int hovered;
            UINT step2, step3, back, next;
        };
        // The order matters. In the second row the mouse is over the current step, which takes no
        // hover, so the 3 of the first row is still expected there.
        const Move step2Moves[] = {
            {IDC_INIT_STEP3, 3, IDB_INIT_STEP2_CURRENT, IDB_INIT_STEP3_HOT, IDB_INIT_BACK_OFF, IDB_INIT_NEXT},
            // The current step does not take the hover.
            {IDC_INIT_STEP2, 3, IDB_INIT_STEP2_CURRENT, IDB_INIT_STEP3_HOT, IDB_INIT_BACK_OFF, IDB_INIT_NEXT},
            // Back has no hovered look before step 3.
            {IDC_INIT_BACK, 4, IDB_INIT_STEP2_CURRENT, IDB_INIT_STEP3, IDB_INIT_BACK_OFF, IDB_INIT_NEXT},
            {IDC_INIT_NEXT, 5, IDB_INIT_STEP2_CURRENT, IDB_INIT_STEP3, IDB_INIT_BACK_OFF, IDB_INIT_NEXT_HOT},
            // Leaving Next clears the hover; leaving a step keeps it.
            {0, 0, IDB_INIT_STEP2_CURRENT, IDB_INIT_STEP3, IDB_INIT_BACK_OFF, IDB_INIT_NEXT},
            {IDC_INIT_STEP3, 3, IDB_INIT_STEP2_CURRENT, IDB_INIT_STEP3_HOT, IDB_INIT_BACK_OFF, IDB_INIT_NEXT},
            {0, 3, IDB_INIT_STEP2_CURRENT, IDB_INIT_STEP3_HOT, IDB_INIT_BACK_OFF, IDB_INIT_NEXT},
        };
        // Moves the mouse, which also lets the hover timers run, and then compares the whole state
        // and not only the button under the mouse.
        const auto check = [&](const Move& m) {
            if (m.over != 0) {
                MoveOver(w, m.over);
            } else {
                CRect r;
                w.GetWindowRect(&r);
                MoveTo(POINT{r.left + 60, r.bottom - 20});
            }
            SCOPED_TRACE(m.over);
            EXPECT_EQ(w.GetHovered(), m.hovered);
            // Step 1 is the finished migration, so its picture is the same in every move.
            EXPECT_EQ(w.GetButtonBitmap(IDC_INIT_STEP1), static_cast<UINT>(IDB_INIT_STEP1_DONE));
            EXPECT_EQ(w.GetButtonBitmap(IDC_INIT_STEP2), m.step2);
            EXPECT_EQ(w.GetButtonBitmap(IDC_INIT_STEP3), m.step3);
            EXPECT_EQ(w.GetButtonBitmap(IDC_INIT_BACK), m.back);
            EXPECT_EQ(w.GetButtonBitmap(IDC_INIT_NEXT), m.next);
        };
        for (const Move& m : step2Moves)
            check(m);

        // From here on step 3 is current, which turns the roles round: Back and the step 2 button
        // now take the hover, and the step 3 button shows its current picture.
        Click(w, IDC_INIT_STEP3);
        ASSERT_EQ(w.GetStep(), CDlgMAI_Initialization::StepWorkingMode);
        const Move step3Moves[] = {
            {IDC_INIT_BACK, 4, IDB_INIT_STEP2, IDB_INIT_STEP3_CURRENT, IDB_INIT_BACK_HOT, IDB_INIT_NEXT},
            {IDC_INIT_STEP2, 2, IDB_INIT_STEP2_HOT, IDB_INIT_STEP3_CURRENT, IDB_INIT_BACK, IDB_INIT_NEXT},
        };
        for (const Move& m : step3Moves)
            check(m);
        Screenshot(w, "step3_hover");
        CHeadlessDisplay::PressKey(VK_ESCAPE);
        Pump();
    });
    EXPECT_EQ(result, IDCANCEL);
    KeepOrRemoveShots();
}

// Checks the background twice, by its rectangle and by the colours in a screenshot, so that a
// picture of the right size that is not drawn would fail too.
TEST_F(InitializationDialogTest, ThePictureCoversTheWholeWizardBehindItsControls)
{
    const INT_PTR result = Run([&](CObservedWizard& w) {
        CRect client;
        w.GetClientRect(&client);
        CRect picture;
        w.GetDlgItem(IDC_INIT_BACKGROUND)->GetWindowRect(&picture);
        // GetWindowRect gives screen coordinates, so the rectangle is converted before it is
        // compared with the client area.
        w.ScreenToClient(&picture);
        EXPECT_EQ(picture, client);
        // A disabled window gets no mouse input, so the picture cannot take clicks meant for the
        // wizard.
        EXPECT_FALSE(w.GetDlgItem(IDC_INIT_BACKGROUND)->IsWindowEnabled());
        Screenshot(w, "picture");
        // Reads back the picture saved just above, the last path in m_shots.
        testsupport::PngPixels shot(m_shots.back());
        ASSERT_TRUE(shot.Ok());
        // The band of the step buttons, the white card, the grey foot.
        EXPECT_EQ(shot.At(8, client.Height() / 2), RGB(27, 45, 70));
        EXPECT_EQ(shot.At(client.Width() - 30, 30), RGB(255, 255, 255));
        EXPECT_EQ(shot.At(client.Width() / 2, client.Height() - 8), RGB(230, 234, 240));
        // The buttons are drawn over it: the current step's orange.
        CRect step2;
        w.GetDlgItem(IDC_INIT_STEP2)->GetWindowRect(&step2);
        w.ScreenToClient(&step2);
        // Taken 12 pixels inside the button's right edge. The colour shows that the button lies
        // over the picture and has its current look.
        EXPECT_EQ(shot.At(step2.right - 12, step2.CenterPoint().y), RGB(234, 128, 40));
        CHeadlessDisplay::PressKey(VK_ESCAPE);
        Pump();
    });
    EXPECT_EQ(result, IDCANCEL);
    KeepOrRemoveShots();
}

}  // namespace
