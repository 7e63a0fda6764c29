// The person basic-data dialog over copies of the staged databases, acted
// on with keys and clicks: the new personal files it makes from the
// template (read back as real files), the rows it registers, its checks,
// grids, sorting and the ways it ends.

#include "dialogs/persons/CDlgPFL_BasicData.h"

#include "db/CMPE_FLsSet.h"
#include "db/CMPE_PersonsSet.h"
#include "db/CPFL_GeneralSet.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/gdi/CDC.h"
#include "res/resource.h"
#include "session/CMOPFL_Person.h"
#include "tests/dialogs/devices/DevicesDialogsFixture.h"
#include "tests/support/PngPixels.h"
#include "tests/support/ScriptedDialog.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using CScriptedBasicData = testsupport::CScriptedDialog<CDlgPFL_BasicData>;

// What a new file's [GENERAL] row and version hold, read as text.
struct GeneralRow {
    // Columns read as text hold "(null)" for a NULL, which keeps a NULL apart from an empty
    // string.
    CString last, first, address, email, sex, comment, subDeviceType, justMonitor, weight, date;
    bool addressNull = false, commentNull = false;
    int height = 0, group = 0;
    CString version;
};

// Run plays a script inside the dialog's modal loop, and the test then looks at what was left
// behind: files in PersonalFiles, rows in [PERSONS] and [FLs], recorded boxes, and the riders in
// m_persons. The dialog works directly on that vector, and the test deletes what remains in it.
class BasicDataTest : public DevicesDialogsTest {
protected:
    void SetUp() override
    {
        DevicesDialogsTest::SetUp();
        ASSERT_NE(g_pMPE_PersonsSet, nullptr);
        // The boxes are recorded, not shown (the application put its own in).
        AfxSetUiServices(&m_ui);
    }
    void TearDown() override
    {
        // The vector holds raw pointers, so riders left by a successful run are deleted here.
        // Clearing the vector afterwards leaves no dangling pointers in it.
        for (CMOPFL_Person* p : m_persons)
            delete p;
        m_persons.clear();
        // The boxes a test expected were checked by it.
        m_ui.calls.clear();
        DevicesDialogsTest::TearDown();
    }

    // The connection that the program's own persons set uses, so rows added here are in the
    // database the dialog reads.
    CDaoDatabase* Personals() { return g_pMPE_PersonsSet->m_pDatabase; }
    void ExecPersonals(const char* sql) { Personals()->Execute(sql); }
    long Count(const char* table)
    {
        CDaoRecordset set(Personals());
        // COUNT(*) gives one row even for an empty table, so field 0 can be read without checking
        // for the end.
        set.Open(dbOpenSnapshot, CString("SELECT COUNT(*) FROM [") + table + "]");
        const long n = static_cast<long>(set.GetFieldValue(0).AsInteger());
        set.Close();
        return n;
    }
    // A sub-device of model A whose crew is two riders.
    void AddCrewOfTwo()
    {
        // CrewNumber 2 is what gives the dialog two person tabs. The staged 'SDE_ZENTROVA', which
        // most tests use, has one rider.
        Execute("INSERT INTO [SUBDEVICES] (ID, DeviceType, Type, Name, FilePrefix, CrewNumber, MaxPeriodeFreq, "
                "PolarStartAngle, PolarDirection, ZonesFamily) VALUES (41, 'DE_ZENTROVA', 'SDE_ZENTROVA_PAIR', "
                "'Zentrova pair', 'PAIR', 2, 200, 0, 1, 1)");
    }
    void AddPerson(int id, const char* last, const char* first, const char* email, const char* sex, int height,
                   double weight)
    {
        // The texts are put between quotes as they are, so a name with an apostrophe would break
        // the statement. Birth year 1980 and sport since 2000 are the same for each person added
        // this way.
        CString sql;
        sql.Format("INSERT INTO [PERSONS] (ID, Lastname, Firstname, Email, Sex, Birthyear, Height, Weight, "
                   "SportSince) VALUES (%d, '%s', '%s', '%s', '%s', 1980, %d, %g, 2000)",
                   id, last, first, email, sex, height, weight);
        ExecPersonals(sql);
    }
    // A height of 0 stands for a file without one; the sorting test uses it to see where the
    // dialog takes the height from instead.
    void AddFileRow(int personId, const char* subDevice, const char* date, int height, double weight,
                    const char* fileName)
    {
        COleDateTime when;
        EXPECT_TRUE(when.ParseDateTime(date));
        // Values are bound as parameters, which spares formatting the date as SQL text. [Group]
        // needs its brackets because GROUP is an SQL keyword.
        Personals()->Execute("INSERT INTO [FLs] (PersonID, FileType, Date, Height, Weight, SubDeviceType, [Group], "
                             "FileName) VALUES (?1, 'FILETYPE_PFL', ?2, ?3, ?4, ?5, 1, ?6)",
                             {COleVariant(static_cast<LONG>(personId)), COleVariant(when),
                              COleVariant(static_cast<LONG>(height)), COleVariant(weight), COleVariant(subDevice),
                              COleVariant(fileName)});
    }
    std::set<std::string> PersonalFiles() const
    {
        // An ordered set makes two listings equal whenever the same files are there, in whatever
        // order the folder gives them. Subfolders are left out.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(PathOf("PersonalFiles")))
            if (entry.is_regular_file())
                names.insert(entry.path().filename().string());
        return names;
    }
    static GeneralRow ReadGeneral(const std::string& path)
    {
        GeneralRow row;
        CDaoDatabase file;
        // Opened shared and read-only, so that looking at a new personal file does not change it.
        file.Open(path.c_str(), FALSE, TRUE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        CPFL_GeneralSet general(&file);
        // The new file must hold exactly one [GENERAL] row, the one the dialog filled in.
        EXPECT_EQ(general.OpenSql("SELECT * FROM [GENERAL]"), 1);
        // Goes to the column itself, since a member such as m_Email is a plain string and could
        // not show that the column is NULL.
        auto text = [&](const char* column) {
            COleVariant value;
            general.GetFieldValue(column, value);
            return value.IsNull() ? CString("(null)") : value.AsString();
        };
        row.last = general.m_LastName;
        row.first = general.m_FirstName;
        row.address = text("Address");
        row.email = general.m_Email;
        row.sex = general.m_Sex;
        row.comment = text("Comment");
        row.subDeviceType = general.m_SubDeviceType;
        row.justMonitor = text("JustMonitor");
        row.weight = text("Weight");
        row.height = general.m_Height;
        row.group = general.m_Group;
        // The same digits as in the file name: 3 March 2024, 14:05:09 gives "03032024 140509",
        // where the name has an underscore for the blank.
        row.date = general.m_Date.Format("%d%m%Y %H%M%S");
        general.Close();
        CDaoRecordset info(&file);
        info.Open(dbOpenDynaset, "SELECT * FROM [_MorvexInfo_] WHERE Description = '_Version_'");
        COleVariant version;
        info.GetFieldValue("Value", version);
        row.version = version.AsString();
        info.Close();
        file.Close();
        return row;
    }

    // Runs the dialog with the script inside its loop; the script ends it.
    INT_PTR Run(const char* subDevice, int mode, const std::function<void(CDlgPFL_BasicData&)>& script,
                const COleDateTime* pDate = nullptr)
    {
        // pDate sets the moment that goes into the file name, so a test can predict the name or
        // bring about a clash.
        CScriptedBasicData dialog(subDevice, &m_persons, nullptr, pDate, mode, &m_owner);
        dialog.script = [&](CScriptedBasicData& d) {
            // The handle is taken before the script runs, because the script ends the dialog and
            // the handle is still needed after it.
            const HWND hDlg = d.m_hWnd;
            script(d);
            m_owner.CheckEndedLater(hDlg);
        };
        const INT_PTR result = dialog.DoModal();
        // The controls are gone after DoModal, but the dialog object still has the strings it took
        // from them.
        m_lastMode0Texts = dialog.m_strLastName + "|" + dialog.m_strFirstName + "|" + dialog.m_strWeight;
        EXPECT_EQ(dialog.m_pCurrentPage, nullptr) << "the dialog kept a page it no longer has";
        return result;
    }
    static void Type(CDlgPFL_BasicData& d, int id, const char* text)
    {
        ::SetFocus(::GetDlgItem(d.m_hWnd, id));
        // Goes in as key strokes to the focused field, so the edit's own handling of typed text
        // takes part, unlike with SetWindowText.
        CHeadlessDisplay::TypeText(text);
        Pump();
    }
    // "meier", Tab, "anna", height 180, weight 72.5.
    static void EnterAnna(CDlgPFL_BasicData& d, const char* weight = "72.5", const char* height = "180")
    {
        ::SetFocus(::GetDlgItem(d.m_hWnd, IDC_PFL_BD_LASTNAME));
        // Typed in lower case and expected back as "MEIER" and "ANNA", so the change to capitals
        // is covered wherever this helper is used.
        CHeadlessDisplay::TypeText("meier");
        Press(VK_TAB);
        CHeadlessDisplay::TypeText("anna");
        Pump();
        // An empty text types nothing and leaves the field blank, which is how a test makes a
        // rider incomplete.
        Type(d, IDC_PFL_BD_HEIGHT, height);
        Type(d, IDC_PFL_BD_WEIGHT, weight);
    }
    static CString Text(CDlgPFL_BasicData& d, int id)
    {
        CString text;
        d.GetDlgItem(id)->GetWindowText(text);
        return text;
    }
    // A control counts as visible only while its parents are too, so this has an answer only
    // inside a running dialog.
    static bool Visible(CDlgPFL_BasicData& d, int id) { return ::IsWindowVisible(::GetDlgItem(d.m_hWnd, id)) != FALSE; }
    // Row -1 is the heading. The grid gives the rectangle in its own coordinates, and the clicks
    // are in screen coordinates.
    static POINT CellCentre(CMorvexUCGrid& grid, int col, long row)
    {
        CRect r;
        EXPECT_TRUE(grid.GetCellRect(col, row, &r));
        POINT p = r.CenterPoint();
        ::ClientToScreen(grid.m_hWnd, &p);
        return p;
    }
    // Texts come in the order the rows are listed, so one comparison checks both which rows are
    // there and how they are sorted.
    static std::vector<CString> Column(CMorvexUCGrid& grid, int col)
    {
        std::vector<CString> texts;
        for (long r = 0; r < grid.GetNumberRows(); ++r)
            texts.push_back(grid.QuickGetText(col, r));
        return texts;
    }
    // Holds only the information boxes. Comparing the whole vector also proves that no further one
    // came up; an engine error is recorded as a message box and is not in here.
    std::vector<CString> InfoTexts() const
    {
        std::vector<CString> texts;
        for (const auto& c : m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
            texts.push_back(c.text);
        return texts;
    }

    std::vector<CMOPFL_Person*> m_persons;
    // Run fills this after each dialog, whatever its mode, as last name, first name and weight
    // with bars between.
    CString m_lastMode0Texts;
};

// Appears in file names as 03032024_140509.
const COleDateTime kThirdOfMarch(2024, 3, 3, 14, 5, 9);

TEST_F(BasicDataTest, OkMakesTheFileFromTheTemplateAndRegistersItOnce)
{
    const INT_PTR result = Run("SDE_ZENTROVA", 1, [&](CDlgPFL_BasicData& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, "Personal data");
        EXPECT_EQ(Text(d, IDC_PFL_BD_SEX), "Male");
        EnterAnna(d);
        // Sent rather than posted: the handler for OK has finished when this returns.
        d.SendMessage(WM_COMMAND, IDOK);
    }, &kThirdOfMarch);
    ASSERT_EQ(result, IDOK);
    // The parts are the device's prefix, last name, first name, day with month and year, and the
    // time. Rider and second together therefore decide whether two files clash.
    const std::string name = "ZENTROVA_MEIER_ANNA_03032024_140509.pdb";
    ASSERT_EQ(m_persons.size(), 1u);
    EXPECT_EQ(m_persons[0]->GetFileName(), name.c_str());
    ASSERT_TRUE(std::filesystem::exists(PathOf("PersonalFiles/" + name)));
    const GeneralRow row = ReadGeneral(PathOf("PersonalFiles/" + name).string());
    EXPECT_EQ(row.last, "MEIER");
    EXPECT_EQ(row.first, "ANNA");
    EXPECT_EQ(row.date, "03032024 140509");
    EXPECT_EQ(row.height, 180);
    EXPECT_EQ(row.weight, "72.5");
    EXPECT_EQ(row.group, 1);
    EXPECT_EQ(row.subDeviceType, "SDE_ZENTROVA");
    EXPECT_EQ(row.sex, "Male");
    EXPECT_EQ(row.justMonitor, "0");
    // Fields left blank are stored as NULL, not as empty strings.
    EXPECT_EQ(row.address, "(null)");
    EXPECT_EQ(row.comment, "(null)");
    EXPECT_EQ(row.version, "1.0.0.10");
    // Making the file also enters the rider and the file in the personals database, one row each.
    EXPECT_EQ(Count("PERSONS"), 1);
    EXPECT_EQ(Count("FLs"), 1);
    CMPE_FLsSet files(Personals());
    ASSERT_EQ(files.OpenSql("SELECT * FROM [FLs]"), 1);
    EXPECT_EQ(files.m_FileName, name.c_str());
    EXPECT_EQ(files.m_Group, 1);
    EXPECT_EQ(files.m_SubDeviceType, "SDE_ZENTROVA");
    files.Close();
    // The second run is to start with an empty list of riders, as the first did.
    for (CMOPFL_Person* p : m_persons)
        delete p;
    m_persons.clear();

    // The same rider a second later: a second file row, the same person.
    const COleDateTime later(2024, 3, 3, 14, 5, 10);
    // One second more turns the end of the name into 140510, so the file does not clash with the
    // first. The rider is recognised by the data entered and gets no second row in [PERSONS].
    EXPECT_EQ(Run("SDE_ZENTROVA", 1, [&](CDlgPFL_BasicData& d) {
        EnterAnna(d);
        d.SendMessage(WM_COMMAND, IDOK);
    }, &later), IDOK);
    EXPECT_EQ(Count("PERSONS"), 1);
    EXPECT_EQ(Count("FLs"), 2);
    EXPECT_TRUE(InfoTexts().empty());
}

TEST_F(BasicDataTest, TheSameRiderInTheSameSecondMakesNothing)
{
    ASSERT_EQ(Run("SDE_ZENTROVA", 1, [&](CDlgPFL_BasicData& d) {
        EnterAnna(d);
        d.SendMessage(WM_COMMAND, IDOK);
    }, &kThirdOfMarch), IDOK);
    for (CMOPFL_Person* p : m_persons)
        delete p;
    m_persons.clear();
    // Taken after the first run, so that its file belongs to the expected state.
    const auto before = PersonalFiles();

    EXPECT_EQ(Run("SDE_ZENTROVA", 1, [&](CDlgPFL_BasicData& d) {
        EnterAnna(d);
        d.SendMessage(WM_COMMAND, IDOK);
    }, &kThirdOfMarch), IDCANCEL);
    // The script pressed OK, yet the dialog ends as cancelled with this one box: an existing file
    // is not overwritten.
    EXPECT_EQ(InfoTexts(), std::vector<CString>{"File with same data still exists!"});
    EXPECT_TRUE(m_persons.empty());
    EXPECT_EQ(PersonalFiles(), before);
    EXPECT_EQ(Count("FLs"), 1);
}

TEST_F(BasicDataTest, ACrewWhoseSecondCopyFailsLeavesNoFileOfTheFirst)
{
    AddCrewOfTwo();
    const auto before = PersonalFiles();
    // Both riders have the same names: the second copy is refused.
    EXPECT_EQ(Run("SDE_ZENTROVA_PAIR", 1, [&](CDlgPFL_BasicData& d) {
        EnterAnna(d);
        // Enter moves on to the second rider's tab, where the same names are typed again.
        Press(VK_RETURN);
        EXPECT_EQ(d.m_personTab.GetCurSel(), 1);
        EnterAnna(d);
        d.SendMessage(WM_COMMAND, IDOK);
    }, &kThirdOfMarch), IDCANCEL);
    EXPECT_EQ(InfoTexts(), std::vector<CString>{"File with same data still exists!"});
    // The first rider's copy had succeeded by then. It is removed again, so a crew gets either all
    // of its files or none.
    EXPECT_EQ(PersonalFiles(), before);
    EXPECT_TRUE(m_persons.empty());
    // No row may be left either, as it would name a file that does not exist.
    EXPECT_EQ(Count("PERSONS"), 0);
    EXPECT_EQ(Count("FLs"), 0);
}

TEST_F(BasicDataTest, AFailedFileRowWriteLeavesNoFileNoRowAndTheDialogOpen)
{
    {
        // Makes the insert into [FLs] fail inside the engine. ABORT undoes just that statement in
        // SQLite, so a person's row written before it goes away only if the dialog rolls back its
        // own transaction.
        CDaoStatement trigger(Personals()->Connection().Handle(),
                              "CREATE TRIGGER refuse BEFORE INSERT ON FLs BEGIN SELECT RAISE(ABORT, 'refused'); END");
        // The statement is finished at the end of this block, before the dialog starts to use the
        // connection.
        trigger.Step();
    }
    const auto before = PersonalFiles();
    bool stayedOpen = false;
    EXPECT_EQ(Run("SDE_ZENTROVA", 1, [&](CDlgPFL_BasicData& d) {
        EnterAnna(d);
        d.SendMessage(WM_COMMAND, IDOK);
        // OK has been handled completely at this point, so a dialog that meant to close would no
        // longer be showing.
        stayedOpen = ::IsWindow(d.m_hWnd) && ::IsWindowVisible(d.m_hWnd);
        EXPECT_EQ(PersonalFiles(), before);
        EXPECT_EQ(Count("PERSONS"), 0) << "the person's row went back with the file row";
        EXPECT_EQ(Count("FLs"), 0);
        // The failed OK left the dialog open, so the script has to end it; otherwise DoModal would
        // not return.
        d.SendMessage(WM_COMMAND, IDCANCEL);
    }, &kThirdOfMarch), IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u) << "the engine's error was shown";
}

TEST_F(BasicDataTest, AnIncompleteRiderIsNamedAndNothingIsMade)
{
    AddCrewOfTwo();
    const struct {
        const char* what;
        const char* subDevice;
        bool secondWeightEmpty;
        const char* message;
        int selectedTab;
    } cases[] = {
        {"one rider without weight", "SDE_ZENTROVA", false, "Weight for Person 1 not filled correctly!", 0},
        {"the second of two without weight", "SDE_ZENTROVA_PAIR", true, "Weight for Person 2 not filled correctly!", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The boxes of the case before would otherwise be counted again in InfoTexts().
        m_ui.calls.clear();
        const auto before = PersonalFiles();
        EXPECT_EQ(Run(c.subDevice, 1, [&](CDlgPFL_BasicData& d) {
            if (c.secondWeightEmpty) {
                // The first rider is complete here, so the message can only be about the second.
                EnterAnna(d);
                Press(VK_RETURN);
                ::SetFocus(::GetDlgItem(d.m_hWnd, IDC_PFL_BD_LASTNAME));
                CHeadlessDisplay::TypeText("meier");
                Press(VK_TAB);
                CHeadlessDisplay::TypeText("paul");
                Type(d, IDC_PFL_BD_HEIGHT, "175");
            } else {
                // Everything but the weight is filled in.
                EnterAnna(d, "");
            }
            d.SendMessage(WM_COMMAND, IDOK);
            EXPECT_TRUE(::IsWindow(d.m_hWnd));
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(d.m_hWnd, IDC_PFL_BD_WEIGHT));
            // Tabs count from 0 and the message from 1: "Person 2" is tab 1. The dialog must show
            // the rider it complains about, with the focus on the missing field.
            EXPECT_EQ(d.m_personTab.GetCurSel(), c.selectedTab);
            d.SendMessage(WM_COMMAND, IDCANCEL);
        }), IDCANCEL);
        EXPECT_EQ(InfoTexts(), std::vector<CString>{c.message});
        EXPECT_EQ(PersonalFiles(), before);
        EXPECT_EQ(Count("FLs"), 0);
        EXPECT_TRUE(m_persons.empty());
    }
}

TEST_F(BasicDataTest, EnterWalksTheCrewAndNeverPressesOk)
{
    // One rider: no position row, one tab, Enter keeps the fields.
    EXPECT_EQ(Run("SDE_ZENTROVA", 1, [&](CDlgPFL_BasicData& d) {
        EXPECT_EQ(d.m_personTab.GetItemCount(), 1);
        EXPECT_FALSE(Visible(d, IDC_PFL_BD_POSITION));
        EXPECT_FALSE(Visible(d, IDC_PFL_BD_POSITION_LABEL));
        EnterAnna(d);
        // With one rider there is nowhere to go on to, so Enter must neither clear the fields nor
        // act as the default button.
        Press(VK_RETURN);
        EXPECT_TRUE(::IsWindow(d.m_hWnd)) << "Enter ended the dialog";
        EXPECT_EQ(Text(d, IDC_PFL_BD_LASTNAME), "MEIER");
        EXPECT_EQ(Text(d, IDC_PFL_BD_WEIGHT), "72.5");
        d.SendMessage(WM_COMMAND, IDCANCEL);
    }), IDCANCEL);

    AddCrewOfTwo();
    EXPECT_EQ(Run("SDE_ZENTROVA_PAIR", 1, [&](CDlgPFL_BasicData& d) {
        EXPECT_EQ(d.m_personTab.GetItemCount(), 2);
        EXPECT_TRUE(Visible(d, IDC_PFL_BD_POSITION));
        EnterAnna(d);
        Press(VK_RETURN);
        EXPECT_EQ(d.m_personTab.GetCurSel(), 1);
        EXPECT_EQ(Text(d, IDC_PFL_BD_POSITION), "2");
        // The second rider starts blank; nothing is carried over from the first.
        EXPECT_EQ(Text(d, IDC_PFL_BD_LASTNAME), "");
        // Left half filled on purpose of the check below: this name must survive a visit to the
        // other tab.
        Type(d, IDC_PFL_BD_LASTNAME, "huber");
        // Back with the tab strip, then forward with Enter.
        d.m_personTab.SetCurSel(0);
        // SetCurSel changes the tab without telling the parent, so the notification a click would
        // cause is sent by hand.
        NMHDR nm{d.m_personTab.m_hWnd, IDC_PFL_BD_PERSON_TAB, TCN_SELCHANGE};
        d.SendMessage(WM_NOTIFY, IDC_PFL_BD_PERSON_TAB, reinterpret_cast<LPARAM>(&nm));
        EXPECT_EQ(Text(d, IDC_PFL_BD_LASTNAME), "MEIER");
        EXPECT_EQ(Text(d, IDC_PFL_BD_HEIGHT), "180");
        Press(VK_RETURN);
        EXPECT_EQ(Text(d, IDC_PFL_BD_LASTNAME), "HUBER");
        // Anna's 180 was in this field a moment ago. Blank shows that each rider's own values are
        // put back, including the empty ones.
        EXPECT_EQ(Text(d, IDC_PFL_BD_HEIGHT), "");
        d.SendMessage(WM_COMMAND, IDCANCEL);
    }), IDCANCEL);
    EXPECT_TRUE(m_persons.empty());
}

TEST_F(BasicDataTest, EmptyListsAreGreyedUnderNoRecords)
{
    std::vector<bool> checks;
    Run("SDE_ZENTROVA", 1, [&](CDlgPFL_BasicData& d) {
        // No person was added, so both lists are empty and each shows its notice in place of rows.
        EXPECT_TRUE(d.m_personGrid.IsDisabled());
        EXPECT_TRUE(d.m_fileGrid.IsDisabled());
        EXPECT_TRUE(Visible(d, IDC_PFL_BD_NO_PERSONS));
        EXPECT_TRUE(Visible(d, IDC_PFL_BD_NO_FILES));
        EXPECT_EQ(Text(d, IDC_PFL_BD_NO_PERSONS), "No records!");
        d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(Shot("basicdata_empty.png").c_str()));
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
}

TEST_F(BasicDataTest, LetterTabsSortingAndTakingAPerson)
{
    // The names and addresses sort differently: by last name BERG comes first, by email mueller
    // does. That way a sort by the wrong column cannot pass.
    AddPerson(1, "MEIER", "ANNA", "z@x.org", "Female", 170, 60);
    AddPerson(2, "mueller", "karl", "a@x.org", "Male", 185, 90);
    AddPerson(3, "HUBER", "EVA", "m@x.org", "Female", 165, 55);
    AddPerson(4, "BERG", "OLE", "b@x.org", "Male", 190, 95);
    // Anna's newest file has her weight but no height; Karl's only file is a
    // model-B file.
    AddFileRow(1, "SDE_ZENTROVA", "2024-01-01 10:00:00", 171, 61, "A1.pdb");
    // Date, height and weight differ from A1.pdb and from the [PERSONS] row, so the values taken
    // over later give away their source.
    AddFileRow(1, "SDE_ZENTROVA", "2024-02-01 10:00:00", 0, 62.5, "A2.pdb");
    AddFileRow(2, "SDE_ZENTROVA_B", "2024-02-01 10:00:00", 186, 91, "K1.pdb");
    Run("SDE_ZENTROVA", 1, [&](CDlgPFL_BasicData& d) {
        // The list opens sorted by last name, ascending.
        EXPECT_EQ(Column(d.m_personGrid, 0), (std::vector<CString>{"BERG", "HUBER", "MEIER", "mueller"}));
        EXPECT_EQ(d.m_personGrid.GetRowState(2), 8u);
        EXPECT_EQ(d.m_personGrid.GetRowState(3), 7u);
        // "Last name" twice, then "Email" (column 3).
        d.SortPersons(0);
        // Sorting by the column already in use turns the order round, so the first call gives
        // descending and the next ascending again.
        EXPECT_EQ(Column(d.m_personGrid, 0), (std::vector<CString>{"mueller", "MEIER", "HUBER", "BERG"}));
        d.SortPersons(0);
        EXPECT_EQ(Column(d.m_personGrid, 0), (std::vector<CString>{"BERG", "HUBER", "MEIER", "mueller"}));
        d.SortPersons(3);
        // A change to another column starts ascending.
        EXPECT_EQ(Column(d.m_personGrid, 3), (std::vector<CString>{"a@x.org", "b@x.org", "m@x.org", "z@x.org"}));
        // Back to last name, ascending, so that the click on the heading has an order to turn
        // round.
        d.SortPersons(0);

        // The heading itself, clicked: descending.
        ClickAt(CellCentre(d.m_personGrid, 0, -1));
        EXPECT_EQ(Column(d.m_personGrid, 0).front(), "mueller");
        // Ascending again, which puts MEIER in row 0 and mueller in row 1 for the clicks below.
        d.SortPersons(0);

        // M is the 13th letter, so the letters start at index 1. Both spellings, "MEIER" and
        // "mueller", belong to this tab whatever their case.
        d.m_letterTab.SetCurSel(13);
        NMHDR nm{d.m_letterTab.m_hWnd, IDC_PFL_BD_LETTER_TAB, TCN_SELCHANGE};
        d.SendMessage(WM_NOTIFY, IDC_PFL_BD_LETTER_TAB, reinterpret_cast<LPARAM>(&nm));
        ASSERT_EQ(Column(d.m_personGrid, 0), (std::vector<CString>{"MEIER", "mueller"}));

        // Karl's only file belongs to model B.
        ClickAt(CellCentre(d.m_personGrid, 1, 1));
        // The file list shows only files of the sub-device the dialog was opened for, so a rider
        // who has others still gets an empty list.
        EXPECT_EQ(d.m_fileGrid.GetNumberRows(), 0);
        EXPECT_TRUE(d.m_fileGrid.IsDisabled());
        EXPECT_TRUE(Visible(d, IDC_PFL_BD_NO_FILES));

        ClickAt(CellCentre(d.m_personGrid, 1, 0));
        ASSERT_EQ(d.m_fileGrid.GetNumberRows(), 2);
        EXPECT_FALSE(d.m_fileGrid.IsDisabled());
        EXPECT_FALSE(Visible(d, IDC_PFL_BD_NO_FILES));
        // Opens with the older file first.
        EXPECT_EQ(Column(d.m_fileGrid, 4), (std::vector<CString>{"A1.pdb", "A2.pdb"}));
        // "Time" sorts by the date too; "File name" by the name.
        d.SortFiles(1);
        EXPECT_EQ(Column(d.m_fileGrid, 4), (std::vector<CString>{"A1.pdb", "A2.pdb"}));
        d.SortFiles(1);
        // The first call moved to a new column and sorted ascending, the second turned it round.
        EXPECT_EQ(Column(d.m_fileGrid, 4), (std::vector<CString>{"A2.pdb", "A1.pdb"}));
        d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(Shot("basicdata_lists.png").c_str()));

        // Height from the person (the newest file has none), weight from it.
        CHeadlessDisplay::DoubleClickAt(CellCentre(d.m_personGrid, 1, 0));
        Pump();
        EXPECT_EQ(Text(d, IDC_PFL_BD_LASTNAME), "MEIER");
        // The newest file has height 0, so 170 comes from [PERSONS]. The 171 in the older file is
        // not used.
        EXPECT_EQ(Text(d, IDC_PFL_BD_HEIGHT), "170");
        // Anna's weight is 60 in [PERSONS], 61 in A1.pdb and 62.5 in A2.pdb, so this can only be
        // from the newest file.
        EXPECT_EQ(Text(d, IDC_PFL_BD_WEIGHT), "62.5");
        EXPECT_EQ(Text(d, IDC_PFL_BD_BIRTHYEAR), "1980");
        EXPECT_EQ(Text(d, IDC_PFL_BD_SEX), "Female");
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
}

TEST_F(BasicDataTest, AFileRowLoadsItsFileOnlyInsideTheFolderAndUnlocked)
{
    // A file made by the dialog, listed in the personals database.
    ASSERT_EQ(Run("SDE_ZENTROVA", 1, [&](CDlgPFL_BasicData& d) {
        EnterAnna(d);
        Type(d, IDC_PFL_BD_COMMENT, "fit");
        d.SendMessage(WM_COMMAND, IDOK);
    }, &kThirdOfMarch), IDOK);
    const CString name = "ZENTROVA_MEIER_ANNA_03032024_140509.pdb";
    // A good copy of a real personal file, one level above the folder. It would load if it were
    // reached, so its refusal below is due to where it lies.
    std::filesystem::copy_file(PathOf("PersonalFiles/" + std::string(name)), PathOf("outside.pdb"));

    Run("SDE_ZENTROVA", 1, [&](CDlgPFL_BasicData& d) {
        ClickAt(CellCentre(d.m_personGrid, 1, 0));
        EXPECT_EQ(d.m_personGrid.GetNumberRows(), 1);
        EXPECT_EQ(d.m_personGrid.GetCurrentRow(), 0);
        EXPECT_FALSE(d.m_personGrid.IsDisabled());
        ASSERT_EQ(d.m_fileGrid.GetNumberRows(), 1);
        // A double click on a file row takes the rider from the file itself, down to the comment.
        CHeadlessDisplay::DoubleClickAt(CellCentre(d.m_fileGrid, 4, 0));
        Pump();
        EXPECT_EQ(Text(d, IDC_PFL_BD_FIRSTNAME), "ANNA");
        EXPECT_EQ(Text(d, IDC_PFL_BD_WEIGHT), "72.5");
        EXPECT_EQ(Text(d, IDC_PFL_BD_COMMENT), "fit");

        const struct {
            const char* what;
            CString fileName;
            bool lock;
        } refused[] = {
            {"a name leading out of the folder", "../outside.pdb", false},
            {"an absolute path", CString(PathOf("outside.pdb").string().c_str()), false},
            {"a file held open elsewhere", name, true},
        };
        for (const auto& c : refused) {
            SCOPED_TRACE(c.what);
            m_ui.calls.clear();
            CDaoDatabase holder;
            // The second argument opens the file exclusively, which is what makes the dialog's own
            // attempt fail.
            if (c.lock)
                holder.Open(PersonalFilesDirectory + name, TRUE, FALSE,
                            MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
            // Called directly, as the list has no rows with such names.
            d.LoadPersonFromFile(c.fileName);
            // A refused file leaves the fields blank. Anna's values from the load above must not
            // stay and look like the content of this one.
            EXPECT_EQ(Text(d, IDC_PFL_BD_LASTNAME), "");
            EXPECT_EQ(Text(d, IDC_PFL_BD_WEIGHT), "");
            EXPECT_EQ(m_ui.calls.empty(), false) << "no error shown";
            if (c.lock)
                holder.Close();
        }
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
}

TEST_F(BasicDataTest, CancelAndModeZeroMakeNothingAndClosingBroadcastsNothing)
{
    const auto before = PersonalFiles();
    const size_t broadcastsBefore = m_frame.broadcasts.size();
    EXPECT_EQ(Run("SDE_ZENTROVA", 1, [&](CDlgPFL_BasicData& d) {
        EnterAnna(d);
        // The rider is in the caller's vector while the dialog is still open, so cancelling has to
        // take it out again.
        EXPECT_EQ(m_persons.size(), 1u);
        d.SendMessage(WM_COMMAND, IDCANCEL);
    }), IDCANCEL);
    EXPECT_TRUE(m_persons.empty());

    // In mode 0 OK only hands over what was entered: no file is made and no row written, and the
    // rider stays in the vector.
    EXPECT_EQ(Run("SDE_ZENTROVA_B", 0, [&](CDlgPFL_BasicData& d) {
        EnterAnna(d);
        d.SendMessage(WM_COMMAND, IDOK);
    }), IDOK);
    EXPECT_EQ(m_lastMode0Texts, "MEIER|ANNA|72.5");
    EXPECT_EQ(m_persons.size(), 1u) << "mode 0 leaves the persons to the caller";
    EXPECT_EQ(PersonalFiles(), before);
    EXPECT_EQ(Count("PERSONS"), 0);
    EXPECT_EQ(Count("FLs"), 0);
    // Compared with the count at the start, so only the two runs above matter.
    EXPECT_EQ(m_frame.broadcasts.size(), broadcastsBefore);
}

TEST_F(BasicDataTest, ASubDeviceWithoutACrewIsRefusedBeforeTheDialogShows)
{
    // Without a crew there is no rider to enter and no tab to show.
    Execute("UPDATE [SUBDEVICES] SET CrewNumber = 0 WHERE Type = 'SDE_ZENTROVA'");
    bool shown = false;
    EXPECT_EQ(Run("SDE_ZENTROVA", 1, [&](CDlgPFL_BasicData& d) {
        shown = true;
        // Reached only if the dialog does come up. It then closes it, so the test fails instead of
        // hanging.
        d.SendMessage(WM_COMMAND, IDCANCEL);
    }), IDCANCEL);
    EXPECT_FALSE(shown);
    // One box tells the user why nothing opened.
    EXPECT_EQ(InfoTexts().size(), 1u);
    EXPECT_TRUE(m_persons.empty());
}

TEST_F(BasicDataTest, ASmallScreenGetsTheCompactTemplate)
{
    const ScreenDescription saved = GetScreenDescription();
    SetScreenDescription(ScreenDescription{1024, 600, 96});
    CDlgPFL_BasicData small("SDE_ZENTROVA", &m_persons, nullptr, nullptr, 1, &m_owner);
    // The constructor picks the template, so the choice can be checked without showing the dialog.
    EXPECT_EQ(small.m_nTemplateId, static_cast<UINT>(IDD_PFL_BASICDATA_SMALL));
    // The compact dialog fits the low screen whole.
    Run("SDE_ZENTROVA", 1, [&](CDlgPFL_BasicData& d) {
        CRect window;
        d.GetWindowRect(&window);
        // 600 is the height of the screen described above.
        EXPECT_LE(window.Height(), 600);
        d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(d.GetSafeHwnd(), Shot("basicdata_small.png").c_str()));
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
    // Put back before the next dialog is built, which must pick the large template, and so that
    // later tests meet the usual screen.
    SetScreenDescription(saved);
    CDlgPFL_BasicData large("SDE_ZENTROVA", &m_persons, nullptr, nullptr, 1, &m_owner);
    EXPECT_EQ(large.m_nTemplateId, static_cast<UINT>(IDD_PFL_BASICDATA));
}

TEST_F(BasicDataTest, ASelectedRiderIsTheRiderOkTakes)
{
    AddPerson(1, "MEIER", "ANNA", "a@x.org", "Female", 170, 60);
    ASSERT_EQ(Run("SDE_ZENTROVA", 1, [&](CDlgPFL_BasicData& d) {
        // One click, no double click.
        ClickAt(CellCentre(d.m_personGrid, 1, 0));
        EXPECT_EQ(Text(d, IDC_PFL_BD_LASTNAME), "MEIER");
        EXPECT_EQ(Text(d, IDC_PFL_BD_HEIGHT), "170");
        d.SendMessage(WM_COMMAND, IDOK);
    }, &kThirdOfMarch), IDOK);
    EXPECT_TRUE(InfoTexts().empty());
    // The file is named after the clicked rider, though nothing was typed.
    const GeneralRow row = ReadGeneral(PathOf("PersonalFiles/ZENTROVA_MEIER_ANNA_03032024_140509.pdb").string());
    EXPECT_EQ(row.first, "ANNA");
    EXPECT_EQ(row.height, 170);
    // "Male" is what the field starts with, so this value must have come from the selected person.
    EXPECT_EQ(row.sex, "Female");
    // The rider is already registered and is not entered a second time.
    EXPECT_EQ(Count("PERSONS"), 1);
}

// A typed number is taken whole, with either decimal separator, and only
// when a person can have it; the dialog date is the 3rd of March 2024.
TEST_F(BasicDataTest, TypedNumbersAreTakenWholeOrRefused)
{
    AddCrewOfTwo();
    // The limits sit next to each other: with the dialog in 2024, 1904 is 120 years ago and taken,
    // while 1903 is refused. 2024 is taken for sport, and 2025 is a year to come. Blanks around a
    // height are ignored, and "70,5" is stored as 70.5.
    const struct {
        const char* what;
        int field;         // the wrong field, which gets the focus
        const char* text;  // typed into it after the rest, when not null
        const char* weight;
        const char* height;
        const char* message;  // null: taken
        const char* storedWeight;
    } cases[] = {
        {"letters around a year", IDC_PFL_BD_BIRTHYEAR, "ab19x", "72.5", "180", "Birthyear for Person 1 not filled correctly!", nullptr},
        {"more than 120 years ago", IDC_PFL_BD_BIRTHYEAR, "1903", "72.5", "180", "Birthyear for Person 1 not filled correctly!", nullptr},
        {"a year to come", IDC_PFL_BD_BIRTHYEAR, "2025", "72.5", "180", "Birthyear for Person 1 not filled correctly!", nullptr},
        {"sport before birth", IDC_PFL_BD_SPORTSINCE, "1970", "72.5", "180", "Sport since for Person 1 not filled correctly!", nullptr},
        {"six digits of height", IDC_PFL_BD_HEIGHT, nullptr, "72.5", "999999", "Height for Person 1 not filled correctly!", nullptr},
        {"a height of nothing", IDC_PFL_BD_HEIGHT, nullptr, "72.5", "0", "Height for Person 1 not filled correctly!", nullptr},
        {"a negative weight with a unit", IDC_PFL_BD_WEIGHT, nullptr, "-70,5kg", "180", "Weight for Person 1 not filled correctly!", nullptr},
        {"a weight of 705", IDC_PFL_BD_WEIGHT, nullptr, "705", "180", "Weight for Person 1 not filled correctly!", nullptr},
        {"a decimal comma", IDC_PFL_BD_BIRTHYEAR, "1904", "70,5", "180", nullptr, "70.5"},
        {"a decimal point", IDC_PFL_BD_SPORTSINCE, "2024", "70.25", " 180 ", nullptr, "70.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_ui.calls.clear();
        const auto before = PersonalFiles();
        const INT_PTR result = Run("SDE_ZENTROVA", 1, [&](CDlgPFL_BasicData& d) {
            EnterAnna(d, c.weight, c.height);
            // Sport since 1970 is wrong only against a later birth year, so 1980 is entered first.
            // The accepted case with 2024 leaves the birth year blank.
            if (c.field == IDC_PFL_BD_SPORTSINCE && c.message != nullptr)
                Type(d, IDC_PFL_BD_BIRTHYEAR, "1980");
            // Null means that the wrong value is already in through EnterAnna.
            if (c.text != nullptr)
                Type(d, c.field, c.text);
            d.SendMessage(WM_COMMAND, IDOK);
            if (c.message != nullptr) {
                EXPECT_EQ(::GetFocus(), ::GetDlgItem(d.m_hWnd, c.field));
                // A refused OK leaves the dialog open, so it is cancelled here; an accepted one
                // has already ended it.
                d.SendMessage(WM_COMMAND, IDCANCEL);
            }
        }, &kThirdOfMarch);
        if (c.message != nullptr) {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_EQ(InfoTexts(), std::vector<CString>{c.message});
            EXPECT_EQ(PersonalFiles(), before);
            continue;
        }
        ASSERT_EQ(result, IDOK);
        EXPECT_TRUE(InfoTexts().empty());
        const std::string path = PathOf("PersonalFiles/ZENTROVA_MEIER_ANNA_03032024_140509.pdb").string();
        EXPECT_EQ(ReadGeneral(path).weight, c.storedWeight);
        EXPECT_EQ(ReadGeneral(path).height, 180);
        // Each accepted case has the same rider and second, hence the same file name. Without the
        // removal the next one would be refused as an existing file.
        std::filesystem::remove(path);
        for (CMOPFL_Person* p : m_persons)
            delete p;
        m_persons.clear();
    }

    // A wrong year of the first rider is still there after the crew was walked.
    m_ui.calls.clear();
    // The rider's wrong text is kept as typed. From the last rider Enter goes back to the first,
    // so "19x" can be looked at again after the walk.
    EXPECT_EQ(Run("SDE_ZENTROVA_PAIR", 1, [&](CDlgPFL_BasicData& d) {
        EnterAnna(d);
        Type(d, IDC_PFL_BD_BIRTHYEAR, "19x");
        Press(VK_RETURN);
        EnterAnna(d);
        Press(VK_RETURN);
        EXPECT_EQ(Text(d, IDC_PFL_BD_BIRTHYEAR), "19x");
        // Moves to the second rider, so OK is pressed while the faulty field is out of view.
        Press(VK_RETURN);
        d.SendMessage(WM_COMMAND, IDOK);
        // The dialog goes back to the first tab by itself before it sets the focus.
        EXPECT_EQ(d.m_personTab.GetCurSel(), 0);
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(d.m_hWnd, IDC_PFL_BD_BIRTHYEAR));
        d.SendMessage(WM_COMMAND, IDCANCEL);
    }, &kThirdOfMarch), IDCANCEL);
    EXPECT_EQ(InfoTexts(), std::vector<CString>{"Birthyear for Person 1 not filled correctly!"});
}

// The dialog shows itself before its lists are filled; what they drew
// then must not be left under the dialog's face.
TEST_F(BasicDataTest, ListedRidersAreDrawnWhenTheDialogOpens)
{
    AddPerson(1, "MEIER", "ANNA", "a@x.org", "Female", 170, 60);
    Run("SDE_ZENTROVA", 1, [&](CDlgPFL_BasicData& d) {
        // Painted by the display alone: no redraw asked for.
        Pump();
        ASSERT_EQ(d.m_personGrid.GetNumberRows(), 1);
        ASSERT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(Shot("basicdata_opened.png").c_str()));
        // The picture is of the whole screen, so the grid's window rectangle can be used on it
        // without conversion.
        testsupport::PngPixels shot(Shot("basicdata_opened.png"));
        CRect grid;
        d.m_personGrid.GetWindowRect(&grid);
        const COLORREF window = ::GetSysColor(COLOR_WINDOW);
        // More than a quarter of the grid must show the window colour. For a grid of 400 by 200
        // that is over 20000 of 80000 pixels, which leaves room for headings, text and a selected
        // row.
        EXPECT_GT(shot.Count(grid, [&](COLORREF c) { return c == window; }), grid.Width() * grid.Height() / 4)
            << "the person list was not drawn";
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
}

}  // namespace
