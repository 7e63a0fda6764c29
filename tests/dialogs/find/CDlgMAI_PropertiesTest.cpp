// The file properties dialog over a real personal file: the caption, the
// checked person edits, OK saving the file, Cancel putting the person and
// the file's modified mark back; the databases and an object that will
// not fill the grid.

#include "config/properties/PropertyGridValueRows.h"
#include "db/CPFL_GeneralSet.h"
#include "dialogs/files/CDlgMAI_Properties.h"
#include "dialogs/files/CMorvexFilePropertiesDialogs.h"
#include "model/CMOID.h"
#include "platform/afx/CMFCPropertyGridProperty.h"
#include "session/CMOPFL_Person.h"
#include "session/FileProperties.h"
#include "tests/dialogs/find/FindFileFixture.h"

#include <algorithm>
#include <memory>

namespace findtest {
namespace {

using CScriptedProperties = testsupport::CScriptedDialog<CDlgMAI_Properties>;

// The fixture installs the real grid access and the real file dialogs over the copied databases
// and personal files of its base. Dialogs are modal, so a test hands its steps over first, either
// armed on m_driver, which finds the dialog by its caption, or as the script of a
// CScriptedProperties. Those steps must end the dialog themselves, by a button click, before the
// opening call returns. What was saved is then read back from the file on disk.
class PropertiesTest : public FindFileTest {
protected:
    void SetUp() override
    {
        FindFileTest::SetUp();
        CMorvexObj::SetPropertyGridAccess(&GetRealPropertyGridAccess());
        // Set hands back the dialogs installed so far, kept for TearDown to put back.
        m_previousDialogs = CFilePropertiesDialogs::Set(&m_dialogs);
    }
    void TearDown() override
    {
        // The global setting points into this fixture, so it is put back before m_dialogs is
        // destroyed.
        CFilePropertiesDialogs::Set(m_previousDialogs);
        FindFileTest::TearDown();
    }
    // Types a value into a row and commits it as the grid's editor does.
    static void Edit(CDlgMAI_Properties& d, DWORD_PTR dwData, const char* text)
    {
        // Rows are addressed by their data number, not by position or name. A failed ASSERT here
        // leaves only this helper, and the calling test goes on.
        CMFCPropertyGridProperty* pProp = d.m_grid.FindItemByData(dwData);
        ASSERT_NE(pProp, nullptr) << dwData;
        ASSERT_TRUE(d.m_grid.EditItem(pProp));
        ::SendMessage(::GetFocus(), EM_SETSEL, 0, -1);
        // The old text has just been selected as a whole, so typing replaces it instead of adding
        // to it. The keys must be pumped through before the edit ends.
        CHeadlessDisplay::TypeText(text);
        Pump();
        d.m_grid.EndEditItem(TRUE);
        Pump();
    }
    static CString Value(CDlgMAI_Properties& d, DWORD_PTR dwData)
    {
        const COleVariant& value = d.m_grid.FindItemByData(dwData)->GetValue();
        // A value that is not a string reads as empty text. The row must exist, as the lookup is
        // used directly.
        return value.vt == VT_BSTR ? value.m_strVal : CString();
    }
    static bool OkEnabled(CDlgMAI_Properties& d) { return ::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDOK)) != FALSE; }
    // Returns the texts of the message boxes since the last call and then forgets the recorded
    // calls, so each check sees just the boxes of the edit before it.
    std::vector<CString> Boxes()
    {
        std::vector<CString> texts;
        for (const auto& c : m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox))
            texts.push_back(c.text);
        m_ui.calls.clear();
        return texts;
    }
    CString StoredGeneralText(const char* name, CString CPFL_GeneralSet::*pField)
    {
        // Opens the file anew, shared and read-only, so the text comes from disk and not from the
        // objects the dialog edited. pField selects the column's member in the record set.
        CDaoDatabase file;
        file.Open(PathOfFile(name), FALSE, TRUE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        CPFL_GeneralSet general(&file);
        general.OpenSql("SELECT * FROM [GENERAL]");
        // Copied out before Close, while the set still stands on its record.
        const CString text = general.*pField;
        general.Close();
        file.Close();
        return text;
    }
    CString StoredAddress(const char* name) { return StoredGeneralText(name, &CPFL_GeneralSet::m_Address); }
    // The dialog the driver found, and its "Sex:" row.
    static CDlgMAI_Properties* DialogOf(HWND hDialog)
    {
        // Only a window object attached to this handle is found, never a temporary wrapper, and
        // the cast gives null for a window of another class.
        return dynamic_cast<CDlgMAI_Properties*>(CWnd::FromHandlePermanent(hDialog));
    }
    static CMFCPropertyGridProperty* SexRow(CDlgMAI_Properties* pDialog)
    {
        // Row 11 holds the sex. A null dialog gives a null row, so one ASSERT on the row covers
        // both lookups.
        return pDialog != nullptr ? pDialog->m_grid.FindItemByData(11) : nullptr;
    }

    CMorvexFilePropertiesDialogs m_dialogs;
    CFilePropertiesDialogs* m_previousDialogs = nullptr;
};

TEST_F(PropertiesTest, PersonEditsAreCheckedAndOkSavesTheFile)
{
    // Armed before the dialog opens, because the call that opens it does not return until it is
    // closed.
    m_driver.Arm("Personal file properties", [&](HWND hDialog) {
        auto* pDialog = dynamic_cast<CDlgMAI_Properties*>(CWnd::FromHandlePermanent(hDialog));
        ASSERT_NE(pDialog, nullptr);
        CDlgMAI_Properties& d = *pDialog;
        // OK stays disabled until an edit has been accepted.
        EXPECT_FALSE(OkEnabled(d));
        // Row 1 is the last name, which refuses every change with a box.
        Edit(d, 1, "Other");
        EXPECT_EQ(Boxes(), (std::vector<CString>{"Last name can not be changed"}));
        EXPECT_FALSE(OkEnabled(d));
        const CString weight = Value(d, 12);
        // A negative number and a text that is no number: each brings exactly one box and leaves
        // the old weight in row 12.
        for (const char* bad : {"-5", "abc"}) {
            Edit(d, 12, bad);
            EXPECT_EQ(Boxes().size(), 1u) << bad;
            EXPECT_EQ(Value(d, 12), weight) << bad;
        }
        EXPECT_FALSE(OkEnabled(d));
        // Row 3, the address, is the first edit accepted, and it alone enables OK.
        Edit(d, 3, "Ringstrasse 7");
        EXPECT_TRUE(OkEnabled(d));
        EXPECT_EQ(GetHeadlessDisplay()->ScreenshotScreen(Shot("file_properties.png").c_str()), true);
        ::SendMessage(::GetDlgItem(hDialog, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_TRUE(ShowPersonalFileProperties(11, PathOfFile("berger1.pdb")));
    // Without this check a dialog that never appeared would skip the expectations inside the
    // lambda unnoticed.
    EXPECT_TRUE(m_driver.Ran());
    EXPECT_EQ(StoredAddress("berger1.pdb"), "Ringstrasse 7");
}

// Goes the whole way from the find dialog to the file and its row in [FLs]. The fixture indexes
// seven files with height 170 and weight 60, so changing one must leave six.
TEST_F(PropertiesTest, EditingAPersonalFileSavesThePersonAndRewritesItsIndexRow)
{
    CString caption;
    EXPECT_EQ(Run([&](CDlgMAI_FindFile& d) {
                  ClickTab(d.m_tab, 1);
                  CDlgMAI_FindFileDate& page = d.m_datePage;
                  Click(page.m_hWnd, IDC_MAI_FFD_ALL);
                  // The file name is the fourth column.
                  const std::vector<CString> names = Column(page.m_grid, 3);
                  // The row is looked up by file name, so the test does not depend on the list's
                  // order.
                  const auto it = std::find(names.begin(), names.end(), CString("berger1.pdb"));
                  ASSERT_NE(it, names.end());
                  ClickRow(page.m_grid, static_cast<long>(it - names.begin()));
                  // Armed just before the command below: SendMessage opens the dialog inside the
                  // call, so Ran can be asked right after it.
                  m_driver.Arm("Edit personal file", [&](HWND hDialog) {
                      auto* pDialog = dynamic_cast<CDlgMAI_Properties*>(CWnd::FromHandlePermanent(hDialog));
                      ASSERT_NE(pDialog, nullptr);
                      char text[64] = {};
                      ::GetWindowText(hDialog, text, sizeof text);
                      caption = text;
                      Edit(*pDialog, 3, "Ringstrasse 7");
                      // 72.25 has an exact binary form, so it comes back from a float as the same
                      // text.
                      Edit(*pDialog, 12, "72.25");
                      Edit(*pDialog, 13, "183");
                      EXPECT_TRUE(OkEnabled(*pDialog));
                      ::SendMessage(::GetDlgItem(hDialog, IDOK), BM_CLICK, 0, 0);
                  });
                  d.SendMessage(WM_COMMAND, ID_MAI_FF_EDIT_FILE, 0);
                  EXPECT_TRUE(m_driver.Ran());
                  // The find dialog is still open after the edit and must be ended here, which
                  // gives Run its IDCANCEL.
                  Click(d.m_hWnd, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(caption, "Edit personal file");
    EXPECT_EQ(StoredAddress("berger1.pdb"), "Ringstrasse 7");
    CDaoRecordset row(Personals());
    row.Open(dbOpenSnapshot, "SELECT Height, Weight, [Group], Date FROM [FLs] WHERE FileName = 'berger1.pdb'");
    ASSERT_FALSE(row.IsEOF());
    EXPECT_EQ(CString(row.GetFieldValue(0).AsString()), "183");
    EXPECT_EQ(CString(row.GetFieldValue(1).AsString()), "72.25");
    row.Close();
    // The other rows keep what they had.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [FLs] WHERE Height = '170' AND Weight = '60'"), 6);
}

// Editing a file offers the sex as a choice of the two stored texts, and
// takes no other; the properties keep it a text row.
TEST_F(PropertiesTest, EditingAFileChoosesTheSexFromItsTwoTexts)
{
    // Picks a value as the grid would: it sets the row and then sends the change notice itself,
    // since the row does not allow typing. The dialog's check runs on that notice, not on
    // SetValue.
    const auto choose = [](CDlgMAI_Properties& d, const char* text) {
        CMFCPropertyGridProperty* pProp = SexRow(&d);
        ASSERT_NE(pProp, nullptr);
        pProp->SetValue(COleVariant(CString(text)));
        d.SendMessage(AFX_WM_PROPERTYCHANGED, 0, reinterpret_cast<LPARAM>(pProp));
        Pump();
    };
    m_driver.Arm("Edit personal file", [&](HWND hDialog) {
        CDlgMAI_Properties* pDialog = DialogOf(hDialog);
        CMFCPropertyGridProperty* pSex = SexRow(pDialog);
        ASSERT_NE(pSex, nullptr);
        ASSERT_EQ(pSex->GetOptionCount(), 2);
        EXPECT_EQ(CString(pSex->GetOption(0)), "Female");
        EXPECT_EQ(CString(pSex->GetOption(1)), "Male");
        EXPECT_FALSE(pSex->IsAllowEdit());
        const CString stored = Value(*pDialog, 11);
        // A text outside the two options is set first; the notice must put the stored one back and
        // leave OK disabled.
        choose(*pDialog, "Divers");
        EXPECT_EQ(Value(*pDialog, 11), stored) << "only a choice is taken";
        EXPECT_FALSE(OkEnabled(*pDialog));
        choose(*pDialog, "Female");
        EXPECT_TRUE(OkEnabled(*pDialog));
        ::SendMessage(::GetDlgItem(hDialog, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_TRUE(ShowPersonalFileProperties(3, PathOfFile("berger1.pdb")));
    EXPECT_TRUE(m_driver.Ran());
    EXPECT_EQ(StoredGeneralText("berger1.pdb", &CPFL_GeneralSet::m_Sex), "Female");

    // The second opening reads the file just saved. In this mode the row has no options but must
    // show the new value.
    m_driver.Arm("Personal file properties", [&](HWND hDialog) {
        CDlgMAI_Properties* pDialog = DialogOf(hDialog);
        CMFCPropertyGridProperty* pSex = SexRow(pDialog);
        ASSERT_NE(pSex, nullptr);
        EXPECT_EQ(pSex->GetOptionCount(), 0);
        EXPECT_EQ(Value(*pDialog, 11), "Female");
        ::SendMessage(::GetDlgItem(hDialog, IDCANCEL), BM_CLICK, 0, 0);
    });
    EXPECT_FALSE(ShowPersonalFileProperties(11, PathOfFile("berger1.pdb")));
    EXPECT_TRUE(m_driver.Ran());
}

TEST_F(PropertiesTest, CancelPutsThePersonAndTheFilesModifiedMarkBack)
{
    // Run with the mark clear and with it set, since Cancel must restore the earlier state and not
    // simply clear it.
    for (const BOOL bModifiedBefore : {FALSE, TRUE}) {
        std::unique_ptr<CMorvexObj> pFile(
            CreatePersonalFileObject(nullptr, FilePropertiesPflRecall, nullptr, PathOfFile("berger1.pdb"), nullptr));
        ASSERT_NE(pFile, nullptr);
        const CMOID personId(3460, 0);
        // The person is part of the file's object tree, which pFile owns, so the pointer is good
        // only as long as pFile lives.
        auto* pPerson = dynamic_cast<CMOPFL_Person*>(pFile->FindDescendant(&personId));
        ASSERT_NE(pPerson, nullptr);
        pFile->SetModified(bModifiedBefore, FALSE, FALSE);
        // The two forms of IsModified are noted and compared separately after Cancel.
        const BOOL bMarkBefore = pFile->IsModified(TRUE);
        const CString address = pPerson->m_strAddress;
        const float weight = pPerson->m_fWeight;
        CScriptedProperties dialog(CDlgMAI_Properties::KindPersonalFile, pPerson, 11, &m_owner);
        dialog.script = [&](CScriptedProperties& d) {
            Edit(d, 3, "Elsewhere 9");
            Edit(d, 12, "99");
            // Edits reach the person at once, before OK, so Cancel has real changes to undo.
            EXPECT_EQ(pPerson->m_strAddress, "Elsewhere 9");
            EXPECT_TRUE(pFile->IsModified(TRUE));
            Click(d.m_hWnd, IDCANCEL);
        };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(pPerson->m_strAddress, address);
        // Compared exactly: the old float itself must come back, not one converted from the row's
        // text.
        EXPECT_EQ(pPerson->m_fWeight, weight);
        EXPECT_EQ(pFile->IsModified(TRUE), bMarkBefore);
        EXPECT_EQ(pFile->IsModified(FALSE), bModifiedBefore);
        pFile->SetModified(FALSE, TRUE, FALSE);
    }
}

TEST_F(PropertiesTest, TheDatabasesWithVersionAndPathAndAnObjectThatDoesNotFill)
{
    CScriptedProperties databases(CDlgMAI_Properties::KindDatabases, nullptr, 0, &m_owner);
    databases.script = [&](CScriptedProperties& d) {
        char caption[64] = {};
        ::GetWindowText(d.m_hWnd, caption, sizeof caption);
        EXPECT_STREQ(caption, "Database properties");
        ASSERT_EQ(d.m_grid.GetPropertyCount(), 2);
        // Listed in the order of the grid's groups, as the loop compares by index.
        const struct {
            const char* name;
            CString path;
        } expected[] = {{"MorvexParameters.mvb", ParametersDatabasePath}, {"MorvexPersonals.mvb", PersonalsDatabasePath}};
        for (int i = 0; i < 2; ++i) {
            CMFCPropertyGridProperty* pGroup = d.m_grid.GetProperty(i);
            EXPECT_STREQ(pGroup->GetName(), expected[i].name);
            ASSERT_EQ(pGroup->GetSubItemsCount(), 2);
            EXPECT_STREQ(pGroup->GetSubItem(0)->GetName(), "Version");
            // The version must only be present; the path is compared in full.
            EXPECT_FALSE(CString(pGroup->GetSubItem(0)->GetValue().m_strVal).IsEmpty());
            EXPECT_EQ(CString(pGroup->GetSubItem(1)->GetValue().m_strVal), expected[i].path);
        }
        Click(d.m_hWnd, IDCANCEL);
    };
    EXPECT_EQ(databases.DoModal(), IDCANCEL);

    // An object whose fill refuses: the dialog ends before it is used.
    class CNoFill : public CMorvexObj {
    public:
        BOOL FillPropertyGrid(CMFCPropertyGridCtrl*) override { return FALSE; }
    } object;
    // No script is attached, so nothing here would close the dialog: DoModal returns only because
    // the refused fill ends it, with the same result as Cancel.
    CDlgMAI_Properties dialog(CDlgMAI_Properties::KindObject, &object, 0, &m_owner);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace
}  // namespace findtest
