// Personal files opened as monitor and recall documents through the
// program's own templates, in the real main frame over a working directory
// made from the staged installation, and what their end leaves on disk and
// in the personals index.

#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPE_FLsSet.h"
#include "db/CMorvexDB.h"
#include "device/CComHelper.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMorvexError.h"
#include "platform/afx/CTreeCtrl.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/user/MessageQueue.h"
#include "session/CMOPFL_Directories.h"
#include "tests/app/PersonFileAppFixture.h"
#include "views/documents/CPFL_Document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <typeinfo>

namespace fs = std::filesystem;

namespace {

using Kind = CRecordingUiServices::Kind;

// Extends the application fixture with helpers for rider files, rows of the [FLs] table and the
// expected file name. The tests share one path: put a file under PersonalFiles, open it through
// the recall or monitor template, usually close it, then compare the disk, the index and the
// user-interface calls recorded in m_ui. Renaming and deletion are checked after the close, and
// answers to questions have to be queued in m_ui before the step that asks them.
class PersonFileDocumentTest : public PersonFileAppTest {
protected:
    // An index row of the personals database for a file name.
    static void AddIndexRow(const CString& strName)
    {
        // FileName is the one bound value and holds the bare name without a folder, so lookups
        // must use the bare name too.
        g_pMPE_FLsSet->m_pDatabase->Execute(
            "INSERT INTO [FLs] (PersonID, FileType, SubDeviceType, FileName) VALUES (1, 'FILETYPE_PFL', "
            "'SDE_ZENTROVA', ?1)",
            {COleVariant(strName)});
    }
    static int IndexRowsNamed(const CString& strName)
    {
        // The result of OpenSql is used as the number of matching rows, with 0 meaning that no row
        // has the name.
        return g_pMPE_FLsSet->OpenSql("SELECT * FROM [FLs] WHERE FileName = ?1", {COleVariant(strName)});
    }
    // A template copy with only its rider: it fails the personal-file check.
    CString MakeRiderOnlyFile(const std::string& name)
    {
        const fs::path path = m_dir / "PersonalFiles" / name;
        // copy_file throws when the target already exists, so each name may be used once per
        // working directory.
        fs::copy_file(m_dir / "PersonalFiles/Template/PersonalFileTemplate.pdb", path);
        CDaoDatabase db;
        db.Open(CString(path.string()), TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        // The template's own rows go first, so that the inserted rider is the single row of the
        // table.
        db.Execute("DELETE FROM [GENERAL]");
        db.Execute("INSERT INTO [GENERAL] (LastName, FirstName, SubDeviceType, [Group], [Date]) VALUES "
                   "('Berg', 'Anna', 'SDE_ZENTROVA', 1, ?1)",
                   {COleVariant(COleDateTime(2024, 5, 1, 10, 30, 0))});
        // The connection is closed before the path is handed out, so the document does not open a
        // file this helper still holds.
        db.Close();
        return CString(path.string());
    }
    // The name the check gives a file of MakePersonalFileIn's rider.
    static CString StandardName(const char* last)
    {
        // For "Berg" this gives the device prefix followed by _Berg_Anna_01052024_103000.pdb: day,
        // month and year, then the time 10:30:00. First name and time are fixed, so two files with
        // the same last name lead to the same standard name.
        return g_pMPA_SubDevicesSet->GetFilePrefix("SDE_ZENTROVA") + "_" + last + "_Anna_01052024_103000.pdb";
    }
};

TEST_F(PersonFileDocumentTest, EachKindOpensIntoItsFileListSelectedInTheTree)
{
    struct Case {
        int nTemplate;
        ULONGLONG nKind;
        int nListTypeId;
        const char* pszListName;
        CMorvexObj* pDirectory;
    };
    // The directory pointers are copied here, so the fixture must have set up both globals before
    // the test body runs.
    const Case cases[] = {
        {RecallTemplate(), 32, 3052, "Recall Files", g_pMOPFL_RecallDirectory},
        {MonitorTemplate(), 16, 3051, "Monitor Files", g_pMOPFL_MonitorDirectory},
    };
    int nOpen = 0;
    for (const Case& c : cases) {
        // The kind is part of the name, giving rider32.pdb and rider16.pdb, so the second pass
        // does not collide with the first.
        const CString strPath = MakePersonalFileIn(m_dir, "rider" + std::to_string(c.nKind) + ".pdb", "Berg");
        auto* pDocument = dynamic_cast<CPFL_Document*>(OpenFile(c.nTemplate, strPath));
        ASSERT_NE(pDocument, nullptr) << c.nKind;
        // Nothing in the loop closes a document, so the frame must count 1 after the recall file
        // and 2 after the monitor file.
        ++nOpen;
        EXPECT_EQ(pDocument->m_nDocumentKind, c.nKind);
        CMOPFL_Files* pFiles = pDocument->GetFilesObject();
        ASSERT_NE(pFiles, nullptr);
        EXPECT_EQ(pFiles->GetTypeId(), c.nListTypeId);
        EXPECT_STREQ(pFiles->GetName(), c.pszListName);
        EXPECT_EQ(pFiles->GetParent(), c.pDirectory);
        ASSERT_EQ(pDocument->GetPaths().GetSize(), 1);
        EXPECT_EQ(pDocument->GetPaths().GetAt(0), strPath);
        ASSERT_NE(pDocument->GetFileObject(), nullptr);
        EXPECT_STREQ(pDocument->GetFileObject()->GetName(), strPath);
        // Without this check the next comparison would also pass with nothing selected, as null
        // equals null.
        ASSERT_NE(pFiles->GetTreeItem(), nullptr);
        EXPECT_EQ(MainFrame()->GetPersonalDirectoriesTreeCtrl()->GetSelectedItem(), pFiles->GetTreeItem());
        EXPECT_EQ(MainFrame()->GetChildFrameCount(), nOpen);
        EXPECT_EQ(MainFrame()->GetOpenDocumentCount(), nOpen);
        // The cast yields null for the recall document, so this block runs in the second pass.
        if (auto* pMonitor = dynamic_cast<CPFL_Document_Monitor*>(pDocument)) {
            // Its placeholder, not a device's communication.
            ASSERT_NE(pMonitor->GetComHelper(), nullptr);
            CMorvexCommunication* pCommunication = pMonitor->GetComHelper()->GetCommunication();
            ASSERT_NE(pCommunication, nullptr);
            // typeid on the object compares its exact dynamic type; a dynamic_cast would also
            // accept a class derived from CMorvexCommunication.
            EXPECT_TRUE(typeid(*pCommunication) == typeid(CMorvexCommunication));
        }
    }
}

TEST_F(PersonFileDocumentTest, OnlyABlockingLoadFindingShowsTheErrorsDialogAndTheListIsEmptiedEitherWay)
{
    int nShown = 0;
    // The presenter is replaced by a counter. It refers to the local nShown, so the previous one
    // has to be back in place before the test returns.
    auto previous = SetErrorsDialogPresenter([&nShown] { ++nShown; });
    // The rider's signal carries no sample rate (a warning when it loads);
    // without a heart-rate component the heart-rate modules cannot load
    // (blocking).
    struct Case {
        const char* name;
        bool bHeartRate;
        int nDialogs;
    };
    for (const Case& c : {Case{"warned.pdb", true, 0}, Case{"blocked.pdb", false, 1}}) {
        // Both cases share the counter, so it starts from 0 for each file.
        nShown = 0;
        const CString strPath = MakePersonalFileIn(m_dir, c.name, "Berg");
        if (c.bHeartRate) {
            CDaoDatabase db;
            db.Open(strPath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
            db.Execute("INSERT INTO [COMPONENTS] (ID, Type) VALUES (2, 'CD_HR')");
            db.Close();
        }
        ASSERT_NE(OpenFile(RecallTemplate(), strPath), nullptr);
        EXPECT_EQ(nShown, c.nDialogs) << c.name;
        // The list is global; findings left in it would be mixed with those of the next file
        // opened.
        EXPECT_TRUE(g_pMOMVX_Errors->IsEmpty()) << c.name;
    }
    SetErrorsDialogPresenter(previous);
}

TEST_F(PersonFileDocumentTest, ClosingAModifiedFileAsksToSaveAndTheFrameAndMenuGoBack)
{
    const CString strPath = MakePersonalFileIn(m_dir, "asked.pdb", "Berg");
    CPFL_Document* pDocument = dynamic_cast<CPFL_Document*>(OpenFile(RecallTemplate(), strPath));
    ASSERT_NE(pDocument, nullptr);
    // The modified mark is what brings up the save question on closing.
    pDocument->GetFileObject()->SetModified(TRUE, FALSE, TRUE);
    // Calls recorded while opening are dropped, so the question counted below comes from the
    // close.
    m_ui.Clear();
    m_ui.questionAnswers = {QuestionAnswer::No};
    const UINT nMenuBefore = MainFrame()->GetCurrentMenuId();
    pDocument->OnCloseDocument();
    Pump();

    const auto questions = m_ui.CallsOf(Kind::QuestionBox);
    ASSERT_EQ(questions.size(), 1u);
    // A result of 0 means the text begins with this sentence, while the next check accepts the
    // file name at any position.
    EXPECT_EQ(questions[0].text.Find("Would You like to save changes in file(s)?"), 0);
    EXPECT_GE(questions[0].text.Find("asked.pdb"), 0) << questions[0].text.GetString();
    EXPECT_TRUE(questions[0].showNoToAll);
    EXPECT_TRUE(questions[0].showYesToAll);
    EXPECT_EQ(g_pMOPFL_RecallDirectory->GetChildCount(), 0);
    EXPECT_EQ(MainFrame()->GetChildFrameCount(), 0);
    EXPECT_EQ(MainFrame()->GetOpenDocumentCount(), 0);
    // The working mode's main menu is the frame's again.
    EXPECT_EQ(MainFrame()->GetCurrentMenuId(), nMenuBefore);
    EXPECT_NE(::GetMenu(MainFrame()->GetSafeHwnd()), nullptr);
    // A file that passes its check was given its standard name.
    EXPECT_FALSE(fs::exists(strPath.GetString()));
    // The save question was answered with No, yet the file is renamed: the new name does not
    // depend on saving the changes.
    EXPECT_TRUE(fs::exists(m_dir / "PersonalFiles" / StandardName("Berg").GetString()));
}

TEST_F(PersonFileDocumentTest, AKeptFileTakesItsStandardNameAndItsIndexRowFollows)
{
    const CString strPath = MakePersonalFileIn(m_dir, "rider.pdb", "Berg");
    AddIndexRow("rider.pdb");
    CloseNow(OpenFile(RecallTemplate(), strPath));

    const CString strStandard = StandardName("Berg");
    EXPECT_FALSE(fs::exists(strPath.GetString()));
    EXPECT_TRUE(fs::exists(m_dir / "PersonalFiles" / strStandard.GetString()));
    // Zero rows under the old name and one under the new show that the row was changed, not that a
    // second one was added.
    EXPECT_EQ(IndexRowsNamed("rider.pdb"), 0);
    EXPECT_EQ(IndexRowsNamed(strStandard), 1);
}

TEST_F(PersonFileDocumentTest, AKeptMonitorFileTakesItsStandardNameInItsOwnFolder)
{
    // Not the working directory: a session file kept elsewhere stays there.
    fs::create_directories(m_dir / "PersonalFiles" / "2024");
    const CString strPath = MakePersonalFileIn(m_dir, "2024/session.pdb", "Berg");
    // The row holds the name without the "2024" folder, and it must still be found when the file
    // is renamed there.
    AddIndexRow("session.pdb");
    CloseNow(OpenFile(MonitorTemplate(), strPath));

    const CString strStandard = StandardName("Berg");
    EXPECT_FALSE(fs::exists(strPath.GetString()));
    EXPECT_TRUE(fs::exists(m_dir / "PersonalFiles" / "2024" / strStandard.GetString()));
    EXPECT_FALSE(fs::exists(m_dir / strStandard.GetString()));
    EXPECT_EQ(IndexRowsNamed(strStandard), 1);
}

TEST_F(PersonFileDocumentTest, NoMoveForANameAlreadyStandardInOtherCaseOrWhenTheStandardNameIsTaken)
{
    // Already standard, in other letter case: it keeps its name.
    CString strLower = StandardName("Berg");
    // This check needs a file system that tells letter case apart; otherwise the standard spelling
    // would find the lower-case file as well.
    strLower.MakeLower();
    const CString strLowerPath = MakePersonalFileIn(m_dir, strLower.GetString(), "Berg");
    CloseNow(OpenFile(RecallTemplate(), strLowerPath));
    EXPECT_TRUE(fs::exists(strLowerPath.GetString()));
    EXPECT_FALSE(fs::exists(m_dir / "PersonalFiles" / StandardName("Berg").GetString()));

    // Another file has the standard name: neither is replaced.
    const CString strTaken = MakePersonalFileIn(m_dir, StandardName("Kohl").GetString(), "Kohl");
    // Both riders are named Kohl, so this file's standard name is the one already on disk.
    const CString strSecond = MakePersonalFileIn(m_dir, "second.pdb", "Kohl");
    AddIndexRow("second.pdb");
    CloseNow(OpenFile(RecallTemplate(), strSecond));
    EXPECT_TRUE(fs::exists(strTaken.GetString()));
    EXPECT_TRUE(fs::exists(strSecond.GetString()));
    // As the file keeps its name, its row must keep it too, or the index would point to the other
    // file.
    EXPECT_EQ(IndexRowsNamed("second.pdb"), 1);
}

TEST_F(PersonFileDocumentTest, AFailingMonitorFileIsDeletedAFailingRecalledFileIsKeptAndReportedOnce)
{
    const CString strMonitor = MakeRiderOnlyFile("session.pdb");
    // The answer is queued before the close; the deletion is then verified by the recorded call
    // and its full path, not by looking at the disk.
    m_ui.trashAnswers = {TRUE};
    CloseNow(OpenFile(MonitorTemplate(), strMonitor));
    const auto trashed = m_ui.CallsOf(Kind::MoveToTrash);
    ASSERT_EQ(trashed.size(), 1u);
    EXPECT_EQ(trashed[0].text, strMonitor);
    EXPECT_TRUE(m_ui.CallsOf(Kind::InfoBox).empty());

    // Without this the monitor file's trash call would still be counted in the recall half.
    m_ui.Clear();
    const CString strRecalled = MakeRiderOnlyFile("recalled.pdb");
    CloseNow(OpenFile(RecallTemplate(), strRecalled));
    EXPECT_TRUE(m_ui.CallsOf(Kind::MoveToTrash).empty());
    EXPECT_TRUE(fs::exists(strRecalled.GetString()));
    const auto infos = m_ui.CallsOf(Kind::InfoBox);
    ASSERT_EQ(infos.size(), 1u);
    // Find gives -1 when the text is absent, so the message must contain the full path somewhere.
    EXPECT_NE(infos[0].text.Find(strRecalled), -1);
    EXPECT_TRUE(g_pMOMVX_Errors->IsEmpty());
    EXPECT_EQ(MainFrame()->GetOpenDocumentCount(), 0);
}

} // namespace
