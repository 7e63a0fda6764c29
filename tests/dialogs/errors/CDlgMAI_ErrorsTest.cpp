// The errors and warnings dialog on the program's error list: its source
// and type filters, the rows' colours and fonts, the emptied list however
// the dialog closes, and a damaged personal file's findings reaching it
// through the program's own services.

#include "dialogs/errors/CDlgMAI_Errors.h"

#include "db/CDB_PFL.h"
#include "dialogs/messages/CMorvexUiServices.h"
#include "model/gui/DrawingGlobals.h"
#include "tests/db/FileCheckFixture.h"
#include "tests/dialogs/BoxScript.h"
#include "tests/support/PngPixels.h"
#include "tests/support/RecordingMainFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace boxtest;

// Stands for a reporter that the registry has no name for; its records must still be shown and be
// open to filtering.
constexpr int kUnknownSource = 99999;
constexpr MorvexDatabaseKind kPfl = MorvexDatabaseKind::PersonalFile;

// One combo entry with the number stored behind it. Comparing whole lists of these checks texts,
// numbers and order in one go.
struct Item {
    std::string text;
    int value;
    bool operator==(const Item&) const = default;
};

// Found by the test library when a comparison fails, so the message shows readable entries in
// place of raw bytes.
std::ostream& operator<<(std::ostream& os, const Item& item)
{
    return os << "{\"" << item.text << "\", " << item.value << "}";
}

std::vector<Item> Items(const CComboBox& combo)
{
    std::vector<Item> items;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        items.push_back({text.GetString(), static_cast<int>(combo.GetItemData(i))});
    }
    return items;
}

// The "Error" column of every row, top to bottom.
std::vector<std::string> GridMessages(CGrid_MAI_Errors& grid)
{
    std::vector<std::string> rows;
    // Column 1 holds the message. The rows are read as they stand after filtering, so the result
    // shows both which records passed and in what order.
    for (long row = 0; row < grid.GetNumberRows(); ++row)
        rows.emplace_back(grid.QuickGetText(1, row));
    return rows;
}

// Picks the item with the text as a user does: the list's keys on the
// focused combo, one item at a time from the top.
void Choose(HWND box, int id, const char* text)
{
    const HWND combo = ::GetDlgItem(box, id);
    ::SetFocus(combo);
    // Keys are used because a selection set by code sends no CBN_SELCHANGE, and the dialog would
    // not hear of it. Home gives a known start, whatever was picked before.
    Press(VK_HOME);
    // Ten steps at most, so a text that is not in the list ends in the failure below and not in an
    // endless loop.
    for (int n = 0; n < 10 && ItemText(box, id) != text; ++n)
        Press(VK_DOWN);
    ASSERT_EQ(ItemText(box, id), text);
}

// Joins the file check's databases with a stage on which boxes are opened and answered by scripts.
// Tests fill the global error list, run the dialog over it and look at what it shows and leaves
// behind.
class ErrorsDialogTest : public FileCheckTest, protected CBoxStage {
protected:
    void SetUp() override
    {
        FileCheckTest::SetUp();
        // Takes the place of the services that the base class uses, so it has to come after the
        // base class's SetUp.
        AfxSetUiServices(&m_services);
        OpenStage(CRect(40, 40, 1000, 700));
    }
    void TearDown() override
    {
        // Looked at before the stage is closed, so a stray message box counts against the test
        // itself and not against the clearing up.
        EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
        CloseStage();
        // The base class's recorder goes back in before m_services is destroyed, so no pointer to
        // a dead object stays installed.
        AfxSetUiServices(&m_ui);
        FileCheckTest::TearDown();
    }

    // Runs the dialog on the list as it is; the script acts from inside
    // and must close it.
    INT_PTR Run(std::function<void(CDlgMAI_Errors&, HWND)> script)
    {
        // Armed before DoModal, which does not return until the dialog is closed; afterwards there
        // would be nothing left to act on.
        m_owner.Arm(" ERRORS & WARNINGS INFO", [&](HWND box) {
            // FromHandlePermanent gives just an object that is lastingly tied to the window, never
            // a temporary wrapper, so the cast reaches the real dialog and its members.
            auto* dlg = dynamic_cast<CDlgMAI_Errors*>(CWnd::FromHandlePermanent(box));
            ASSERT_NE(dlg, nullptr);
            script(*dlg, box);
        });
        // A local object, so its destructor has run by the time Run returns. What a test then sees
        // of the error list is what the whole life of the dialog left.
        CDlgMAI_Errors dlg(&m_owner);
        return dlg.DoModal();
    }
    // Two sources with both codes, a source the registry does not know and
    // records without a source.
    void AddMixedRecords()
    {
        // Six records, four warnings and two blocking ones. General has three of them, set apart
        // by other sources, so a filter must gather them and keep their order, and the source list
        // must name General once.
        g_pMOMVX_Errors->AddError(PflSourceGeneral, MVX_ERROR_WARNING, "Last name not defined", "");
        g_pMOMVX_Errors->AddError(PflSourceSessions, MVX_ERROR_WARNING, "No signals in session Empty",
                                  "Session will be deleted");
        g_pMOMVX_Errors->AddError(PflSourceGeneral, MVX_ERROR_BLOCKING, "Person position not valid", "");
        g_pMOMVX_Errors->AddError(kUnknownSource, MVX_ERROR_BLOCKING, "Unknown reporter", "");
        // Source 0 is also the number behind the "All" entry, so this record can be reached
        // through "All" but not through an entry of its own.
        g_pMOMVX_Errors->AddError(0, MVX_ERROR_WARNING, "Nobody's finding", "");
        g_pMOMVX_Errors->AddError(PflSourceGeneral, MVX_ERROR_WARNING, "Date not defined", "");
    }
    void Screenshot(HWND box, const char* name)
    {
        const std::string path = ::testing::TempDir() + name;
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(box, path.c_str())) << path;
    }

    // Built over the base class's recorder, which exists by then because base classes are
    // constructed before members.
    CBoxServices m_services{m_ui};
    CRecordingMainFrame m_frame;
};

TEST_F(ErrorsDialogTest, FiltersListEachSourceOnceAndBothCodes)
{
    AddMixedRecords();
    Run([&](CDlgMAI_Errors& dlg, HWND box) {
        EXPECT_EQ(WindowText(box), " ERRORS & WARNINGS INFO");
        // A source without a record of its own folds into "All"; one the
        // registry does not know keeps an item, without a name.
        EXPECT_EQ(Items(dlg.m_comboSource), (std::vector<Item>{{"All", 0},
                                                              {"General", PflSourceGeneral},
                                                              {"Sessions", PflSourceSessions},
                                                              {"", kUnknownSource}}));
        // The entries stand in this order and not by their numbers: "All" comes first with 1003,
        // the highest.
        EXPECT_EQ(Items(dlg.m_comboType), (std::vector<Item>{{"All", 1003}, {"Errors", 1001}, {"Warnings", 1002}}));
        EXPECT_EQ(dlg.m_comboSource.GetCurSel(), 0);
        EXPECT_EQ(dlg.m_comboType.GetCurSel(), 0);
        // With both filters on "All", the record without a source and the one from the unknown
        // source are counted as well.
        EXPECT_EQ(dlg.m_grid.GetNumberRows(), 6);
        EXPECT_FALSE(IsShown(box, IDC_MAI_ERRORS_PRINT));
        EXPECT_FALSE(IsShown(box, IDC_MAI_ERRORS_PREVIEW));
        Click(box, IDOK);
    });
    // The checks above sit in the script. Had the dialog never come up they would not have run and
    // could not fail, so the count proves that they did.
    EXPECT_EQ(m_owner.runs, 1);
}

TEST_F(ErrorsDialogTest, EachFilterStepShowsTheRecordsThatPassBoth)
{
    AddMixedRecords();
    // In the order in which they were added, which the grid is expected to keep.
    const std::vector<std::string> all{"Last name not defined", "No signals in session Empty",
                                       "Person position not valid", "Unknown reporter", "Nobody's finding",
                                       "Date not defined"};
    Run([&](CDlgMAI_Errors& dlg, HWND box) {
        // The steps build on each other, as each leaves its filters set for the next. General has
        // three records, and adding Warnings leaves two. Errors with every source gives two, one
        // of them from the unknown source. Sessions then gives none, because its one record is a
        // warning.
        const struct {
            const char* what;
            std::function<void()> act;
            std::vector<std::string> rows;
        } steps[] = {
            {"General", [&] { Choose(box, IDC_MAI_ERRORS_SOURCE, "General"); },
             {"Last name not defined", "Person position not valid", "Date not defined"}},
            {"General warnings", [&] { Choose(box, IDC_MAI_ERRORS_TYPE, "Warnings"); },
             {"Last name not defined", "Date not defined"}},
            // "All" beside the type filter brings the source's errors back.
            {"type All", [&] { Click(box, IDC_MAI_ERRORS_TYPE_ALL); },
             {"Last name not defined", "Person position not valid", "Date not defined"}},
            {"General errors", [&] { Choose(box, IDC_MAI_ERRORS_TYPE, "Errors"); }, {"Person position not valid"}},
            {"errors of every source", [&] { Click(box, IDC_MAI_ERRORS_SOURCE_ALL); },
             {"Person position not valid", "Unknown reporter"}},
            {"Sessions errors", [&] { Choose(box, IDC_MAI_ERRORS_SOURCE, "Sessions"); }, {}},
            {"everything", [&] {
                 // Each button resets its own filter and leaves the other, so it takes both to
                 // bring back the six rows.
                 Click(box, IDC_MAI_ERRORS_SOURCE_ALL);
                 Click(box, IDC_MAI_ERRORS_TYPE_ALL);
             },
             all},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            step.act();
            EXPECT_EQ(GridMessages(dlg.m_grid), step.rows);
        }
        // The "All" buttons must move the combos back to their first entry too, so that what they
        // show agrees with the rows.
        EXPECT_EQ(dlg.m_comboSource.GetCurSel(), 0);
        EXPECT_EQ(dlg.m_comboType.GetCurSel(), 0);
        Press(VK_RETURN);
    });
    EXPECT_EQ(m_owner.runs, 1);
}

TEST_F(ErrorsDialogTest, ErrorsAreRedInTheErrorFontAndWarningsBlack)
{
    g_pMOMVX_Errors->AddError(PflSourceGeneral, MVX_ERROR_BLOCKING, "[GENERAL] table: Person position not valid",
                              "The file is not opened");
    // Long on purpose: the row heights are compared below, and the short error above serves as the
    // measure.
    g_pMOMVX_Errors->AddError(
        PflSourceSessions, MVX_ERROR_WARNING,
        "[SESSIONS] table: No signals in session Empty, and this message goes on far past the width of its "
        "column, so that it takes several lines there",
        "Session will be deleted");
    Run([&](CDlgMAI_Errors& dlg, HWND box) {
        CGrid_MAI_Errors& grid = dlg.m_grid;
        ASSERT_EQ(grid.GetNumberRows(), 2);
        const struct {
            long row;
            const char* status;
            COLORREF text;
            const CFont* font;
        } rows[] = {
            {0, "Error", RGB(255, 0, 0), &SharedGdiResources.m_fontError},
            {1, "Warning", RGB(0, 0, 0), &SharedGdiResources.m_fontWarning},
        };
        for (const auto& r : rows) {
            SCOPED_TRACE(r.status);
            // Colour and border must hold in each of the three columns, while the font is checked
            // in the status column alone.
            for (int col = 0; col < 3; ++col) {
                CUGCell cell;
                grid.GetCell(col, r.row, &cell);
                EXPECT_EQ(cell.GetTextColor(), r.text) << col;
                // The four border bits are expected together, which makes 15.
                EXPECT_EQ(cell.GetBorder(), 1 | 2 | 4 | 8) << col;
                EXPECT_EQ(cell.GetBorderColor(), RGB(255, 255, 255)) << col;
            }
            CUGCell status;
            grid.GetCell(0, r.row, &status);
            EXPECT_STREQ(status.GetText(), r.status);
            EXPECT_EQ(status.GetFont(), r.font);
        }
        // Column 2 carries the last text given to AddError, the consequence of the finding.
        EXPECT_STREQ(grid.QuickGetText(2, 0), "The file is not opened");
        // The two status fonts differ, and the long warning's row grew.
        EXPECT_NE(SharedGdiResources.m_fontError.GetSafeHandle(), SharedGdiResources.m_fontWarning.GetSafeHandle());
        EXPECT_GT(grid.GetRowHeight(1), grid.GetRowHeight(0));
        // Taken before OK is clicked, since the window is gone afterwards; the file is read back
        // once the dialog has closed.
        Screenshot(box, "mai_errors.png");
        Click(box, IDOK);
    });
    const testsupport::PngPixels png(::testing::TempDir() + "mai_errors.png");
    ASSERT_TRUE(png.Ok());
    // Counts pure red alone. Blended pixels at the edges of letters have other shades and are left
    // out.
    int red = 0;
    for (int y = 0; y < png.Height(); ++y)
        for (int x = 0; x < png.Width(); ++x)
            red += png.At(x, y) == RGB(255, 0, 0);
    // The error row's text is painted red; nothing else in the dialog is.
    EXPECT_GT(red, 50);
}

TEST_F(ErrorsDialogTest, TheListIsEmptiedHoweverTheDialogCloses)
{
    // Esc counts as OK here, unlike in most dialogs. Of these ways, closing from the caption is
    // the one that gives IDCANCEL, and it too must empty the list.
    const struct {
        const char* what;
        std::function<void(HWND)> close;
        INT_PTR result;
    } ways[] = {
        {"OK", [](HWND box) { Click(box, IDOK); }, IDOK},
        {"Enter", [](HWND) { Press(VK_RETURN); }, IDOK},
        {"Esc", [](HWND) { Press(VK_ESCAPE); }, IDOK},
        {"caption", [](HWND box) { ::SendMessage(box, WM_CLOSE, 0, 0); }, IDCANCEL},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        // Filled anew in each round, because the dialog of the round before has emptied the list.
        AddMixedRecords();
        EXPECT_EQ(Run([&](CDlgMAI_Errors&, HWND box) {
                      // The records are still in the list while the dialog is open, so it is the
                      // closing that empties it and not the opening.
                      EXPECT_EQ(g_pMOMVX_Errors->GetCount(), 6);
                      way.close(box);
                  }),
                  way.result);
        EXPECT_TRUE(g_pMOMVX_Errors->IsEmpty());
    }
    EXPECT_EQ(m_owner.runs, 4);
    // Showing findings is no settings change.
    EXPECT_TRUE(m_frame.broadcasts.empty());

    // A dialog whose window never came up still takes the records along.
    AddMixedRecords();
    { CDlgMAI_Errors unshown(&m_owner); }
    // The dialog above was made and destroyed in its own block without DoModal, so the list must
    // have been emptied by its constructor or destructor.
    EXPECT_TRUE(g_pMOMVX_Errors->IsEmpty());
}

TEST_F(ErrorsDialogTest, ADamagedPersonalFileCheckedWithMessagesShowsItsFindingsHere)
{
    // Takes out the presenter in use and keeps it, so that the program's own installation below
    // provides the one under test. It is put back at the end, as it is shared beyond this test.
    const std::function<void()> recorder = SetErrorsDialogPresenter({});
    InstallMorvexUiServices();
    // Set again after the installation, so that the boxes still go through the test's services.
    AfxSetUiServices(&m_services);

    const CString path = PersonalFile();
    // Damaged on purpose: this row gives no last name, first name or date, and each of them is
    // reported below.
    Exec(path, kPfl, "INSERT INTO [GENERAL] (SubDeviceType, [Group]) VALUES ('SDE_ZENTROVA', 2)");
    Exec(path, kPfl, "INSERT INTO [COMPONENTS] (ID, Type) VALUES (1, 'CD_FORCE')");
    // The session has dates but neither signals nor intervals, which accounts for the last two
    // findings. The two dates fill ?1 and ?2 in order.
    Exec(path, kPfl, "INSERT INTO [SESSIONS] (ID, Name, StartDate, EndDate) VALUES (1, 'Empty', ?1, ?2)",
         {COleDateTime(2012, 3, 5, 10, 0, 0), COleDateTime(2012, 3, 6, 10, 0, 0)});

    // Declared outside the script and filled with copies, because the grid and the combo are gone
    // by the time they are checked.
    std::vector<std::string> shown;
    std::vector<Item> sources;
    // Armed by hand and not through Run, because here the file check opens the dialog, not the
    // test.
    m_owner.Arm(" ERRORS & WARNINGS INFO", [&](HWND box) {
        auto* dlg = dynamic_cast<CDlgMAI_Errors*>(CWnd::FromHandlePermanent(box));
        ASSERT_NE(dlg, nullptr);
        // Over the window in front when the check ran.
        EXPECT_EQ(::GetWindow(box, GW_OWNER), m_owner.GetSafeHwnd());
        shown = GridMessages(dlg->m_grid);
        sources = Items(dlg->m_comboSource);
        Screenshot(box, "mai_errors_personal_file.png");
        Click(box, IDOK);
    });
    {
        CDB_PFL db(path, FALSE);
        // The dialog comes up and is closed within this call. A blocking finding makes the check
        // fail, even though the user has seen it and pressed OK.
        EXPECT_FALSE(db.CheckFile(TRUE, TRUE));
    }
    EXPECT_EQ(m_owner.runs, 1);
    // The blocking finding first, then the warnings, as the check made them.
    EXPECT_EQ(shown, (std::vector<std::string>{"[GENERAL] table: Person position not valid",
                                               "[GENERAL] table: Last name not defined",
                                               "[GENERAL] table: First name not defined",
                                               "[GENERAL] table: Date not defined",
                                               "[SESSIONS] table: No signals in session Empty",
                                               "[INTERVALS] table: Session [Empty] - No interval defined"}));
    // Six findings, but just two sources beside "All": the [INTERVALS] finding brings no entry of
    // its own.
    EXPECT_EQ(sources, (std::vector<Item>{{"All", 0}, {"General", PflSourceGeneral}, {"Sessions", PflSourceSessions}}));
    EXPECT_TRUE(g_pMOMVX_Errors->IsEmpty());

    // Puts back the presenter kept at the start, so later tests find things as they were.
    SetErrorsDialogPresenter(recorder);
}

}  // namespace
