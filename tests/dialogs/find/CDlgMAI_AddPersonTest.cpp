// The person editor over the fixture's persons: its checks, the update of
// a person whose names exist, the name limit, the default sex and a
// database error on the write.

#include "dialogs/persons/CDlgMAI_AddPerson.h"
#include "platform/base/FaultInjection.h"
#include "tests/dialogs/find/FindFileFixture.h"

#include <cerrno>

namespace findtest {
namespace {

using CScriptedAddPerson = testsupport::CScriptedDialog<CDlgMAI_AddPerson>;

// Every test runs the editor modally through RunEditor, fills it through Type and then reads the
// stored row back with Field. What counts is thus what reached PERSONS, not what the dialog's
// controls hold.
class AddPersonTest : public FindFileTest {
protected:
    // Returns what DoModal returns, so a test can tell an accepted edit (IDOK) from a cancelled
    // one or one that failed on the write (IDCANCEL).
    INT_PTR RunEditor(const std::function<void(CDlgMAI_AddPerson&)>& script)
    {
        CScriptedAddPerson dialog(&m_owner);
        dialog.script = [&](CScriptedAddPerson& d) {
            // The handle is taken before the script runs, because the script normally ends the
            // dialog and the end check still needs the handle afterwards.
            const HWND hDlg = d.m_hWnd;
            script(d);
            m_owner.CheckEndedLater(hDlg);
        };
        return dialog.DoModal();
    }
    // Typed keys go to the control that has the focus, so the focus is set first. Going through
    // key input lets the edit's own limits apply, which setting the text directly would bypass.
    static void Type(CDlgMAI_AddPerson& d, int id, const char* text)
    {
        ::SetFocus(::GetDlgItem(d.m_hWnd, id));
        CHeadlessDisplay::TypeText(text);
        Pump();
    }
    // Expects at least one person with that last name and reads the first row found. The column
    // name becomes part of the SQL text, while the last name is bound as ?1. A database null comes
    // back as "(null)", which keeps it apart from an empty string.
    CString Field(const char* column, const char* last)
    {
        CDaoRecordset set(Personals());
        set.Open(dbOpenSnapshot, CString("SELECT ") + column + " FROM [PERSONS] WHERE LastName = ?1", 0,
                 {COleVariant(last)});
        const COleVariant value = set.GetFieldValue(0);
        set.Close();
        return value.IsNull() ? CString("(null)") : value.AsString();
    }
};

TEST_F(AddPersonTest, MissingNamesAreRefusedAndKeepTheEditorOpen)
{
    std::vector<CString> messages;
    // The box opens while OK is being handled, so the driver is armed before the click. Afterwards
    // the editor's window must still exist.
    const auto pressOk = [&](CDlgMAI_AddPerson& d) {
        m_driver.Arm(" INFO", [&](HWND info) {
            messages.push_back(boxtest::ItemText(info, IDC_MAI_TEXT));
            boxtest::Click(info, IDOK);
        });
        ClickNow(d.m_hWnd, IDOK);
        EXPECT_TRUE(m_driver.Ran());
        EXPECT_TRUE(::IsWindow(d.m_hWnd));
    };
    EXPECT_EQ(RunEditor([&](CDlgMAI_AddPerson& d) {
                  pressOk(d);
                  // The refused press moves the focus to the field at fault, the last name first
                  // because it is checked first.
                  EXPECT_EQ(::GetFocus(), ::GetDlgItem(d.m_hWnd, IDC_MAI_AP_LASTNAME));
                  Type(d, IDC_MAI_AP_LASTNAME, "Neumann");
                  pressOk(d);
                  EXPECT_EQ(::GetFocus(), ::GetDlgItem(d.m_hWnd, IDC_MAI_AP_FIRSTNAME));
                  Click(d.m_hWnd, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(messages, (std::vector<CString>{"Last name not filled correctly!", "First name not filled correctly!"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [PERSONS]"), 3);
}

TEST_F(AddPersonTest, ExistingNamesAreUpdatedAndANewPersonIsMaleByDefault)
{
    EXPECT_EQ(RunEditor([&](CDlgMAI_AddPerson& d) {
                  Type(d, IDC_MAI_AP_LASTNAME, "Berger");
                  Type(d, IDC_MAI_AP_FIRSTNAME, "Max");
                  Type(d, IDC_MAI_AP_ADDRESS, "Hauptstrasse 1");
                  Type(d, IDC_MAI_AP_HEIGHT, "181");
                  Type(d, IDC_MAI_AP_WEIGHT, "75.5");
                  ::SendMessage(::GetDlgItem(d.m_hWnd, IDC_MAI_AP_SEX), CB_SETCURSEL, 1, 0);
                  ClickNow(d.m_hWnd, IDOK);
              }),
              IDOK);
    // Berger Max is already one of the three persons, so a count still at 3 shows an update and no
    // insert.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [PERSONS]"), 3);
    EXPECT_EQ(Field("Address", "Berger"), "Hauptstrasse 1");
    // Entry 1 of the sex list is stored as the text "Female", not as an index.
    EXPECT_EQ(Field("Sex", "Berger"), "Female");
    EXPECT_EQ(Field("Height", "Berger"), "181");

    // 51 characters typed: the 50 the edit takes are stored.
    const std::string fifty(50, 'L');
    // The lookup by exactly fifty characters finds a row only if the final X was dropped. Nobody
    // has this name yet, so the count goes from 3 to 4, and the untouched sex list gives "Male".
    EXPECT_EQ(RunEditor([&](CDlgMAI_AddPerson& d) {
                  Type(d, IDC_MAI_AP_LASTNAME, (fifty + "X").c_str());
                  Type(d, IDC_MAI_AP_FIRSTNAME, "Lena");
                  ClickNow(d.m_hWnd, IDOK);
              }),
              IDOK);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [PERSONS]"), 4);
    EXPECT_EQ(Field("FirstName", fifty.c_str()), "Lena");
    EXPECT_EQ(Field("Sex", fifty.c_str()), "Male");
}

TEST_F(AddPersonTest, ADatabaseErrorOnTheWriteIsShownAndWritesNothing)
{
    INT_PTR result = 0;
    {
        // The inner block ends the fault before the count below is queried, so that query runs
        // undisturbed.
        CFaultScope fault(AfxFaultPoint::Commit, 1, EIO);
        result = RunEditor([&](CDlgMAI_AddPerson& d) {
            Type(d, IDC_MAI_AP_LASTNAME, "Neumann");
            Type(d, IDC_MAI_AP_FIRSTNAME, "Ida");
            ClickNow(d.m_hWnd, IDOK);
        });
    }
    // OK was pressed, yet the failed commit makes the editor return IDCANCEL, so its caller does
    // not take the person as saved.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u);
    // The one expected message box has been counted, so it is taken out of the recorded calls.
    m_ui.calls.clear();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [PERSONS] WHERE LastName = 'Neumann'"), 0);
}

}  // namespace
}  // namespace findtest
