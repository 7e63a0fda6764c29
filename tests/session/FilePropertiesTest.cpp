// The file-properties commands and the file-object builders, on real
// personal and race files of a temporary installation.

#include "session/FileProperties.h"

#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/COpenDocumentSource.h"
#include "db/CMorvexDB.h"
#include "model/CMOInitInfo.h"
#include "model/COpenFileHelper.h"
#include "config/CurrentSubdevice.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "tests/session/PFLRiderFileTest.h"
#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Kind = CRecordingUiServices::Kind;

// Tries to open the file exclusively through a second database object and takes a CDaoException as
// proof that someone holds it. Other open errors, such as a missing file, look the same, so the
// path must exist. The probe's own hold ends with the local object.
BOOL HeldByAnother(const CString& path, MorvexDatabaseKind kind)
{
    CDaoDatabase other;
    return ThrowsFrameworkException<CDaoException>([&] { other.Open(path, TRUE, FALSE, MakeDatabaseConnect(kind)); });
}

// Answers the open-file dialog from a queue and records every properties
// dialog; a test may change the person while "the dialog" is open.
class RecordingDialogs : public CFilePropertiesDialogs {
public:
    // Copies what a test compares later, because the person may be gone once the command has
    // returned. The pointer itself should not be followed then.
    struct Shown {
        int kind;
        CMorvexObj* person;
        int value;
        int personTypeId;
        CString personFile;
    };
    // An empty queue plays a cancelled dialog: the texts are still recorded, but path stays as it
    // was and the answer is FALSE. Each queued path serves one call.
    BOOL ChooseFile(const CString& filter, const CString& title, CString& path) override
    {
        chooserTexts.push_back({filter, title});
        if (chosen.empty())
            return FALSE;
        path = chosen.front();
        chosen.pop_front();
        return TRUE;
    }
    // The record is made before edit runs, so it shows the person as the command passed it in. A
    // person of another class, such as a racer, leaves personFile empty.
    INT_PTR ShowProperties(int nKind, CMorvexObj* pPerson, int nDisplayValue) override
    {
        const auto* pPflPerson = dynamic_cast<const CMOPFL_Person*>(pPerson);
        shown.push_back({nKind, pPerson, nDisplayValue, pPerson->GetTypeId(),
                         pPflPerson != nullptr ? pPflPerson->GetFileName() : CString()});
        // Runs whatever the answer will be, so that a cancelled dialog has a change to discard.
        if (edit)
            edit(pPerson);
        return answer;
    }

    std::deque<CString> chosen;
    std::vector<std::pair<CString, CString>> chooserTexts;
    std::vector<Shown> shown;
    std::function<void(CMorvexObj*)> edit;
    INT_PTR answer = IDOK;
};

// The paths a test puts here count as files open in a window.
class OpenDocuments : public COpenDocumentSource {
public:
    std::vector<CString> GetOpenFilePaths() const override { return paths; }
    std::vector<CString> paths;
};

// Stands in for the race layer's recall file: proves in its Init that no
// one else holds the file, records its init record, and has one racer.
class CTestRaceRecallFile : public CMorvexObj {
    DECLARE_DYNCREATE(CTestRaceRecallFile)

public:
    CTestRaceRecallFile() : CMorvexObj(3170) {}
    void Init(CMOInitInfo* pInfo = nullptr) override
    {
        // Without an init record of this class both strings stay empty, which a test would see as
        // a builder that passed the wrong record.
        if (const auto* pRecord = dynamic_cast<const CMOII_RFL*>(pInfo)) {
            m_strFileName = pRecord->m_pOpenFile->m_strFileName;
            m_strSubDeviceType = pRecord->m_pOpenFile->m_strSubDeviceType;
        }
        // GetName must already be the file's path here, so the builder has to name the object
        // before Init. It must also have released the file of its check, or this probe fails and
        // the flag stays FALSE.
        m_bFileFree = !HeldByAnother(GetName(), MorvexDatabaseKind::RaceFile);
        // The racer has type id 3472, the one the race properties test expects the dialog to
        // receive.
        InsertChild(new CMorvexObj(3472, "Racer"), -1, FALSE);
        CMorvexObj::Init(pInfo);
    }
    // Counts the call and writes nothing, so a test can prove that a command did not save.
    int Save() override
    {
        ++s_nSaves;
        return 1;
    }

    CString m_strFileName;
    CString m_strSubDeviceType;
    BOOL m_bFileFree = FALSE;
    BOOL m_bSettingsLoaded = FALSE;
    // Static because the command's object may no longer exist when the test looks; SetUp sets it
    // back to 0.
    static int s_nSaves;
};
IMPLEMENT_DYNCREATE(CTestRaceRecallFile, CMorvexObj)
int CTestRaceRecallFile::s_nSaves = 0;

// Plays the part that picks the class for a race file. It knows one pair only, kind 512 with
// DE_ZENTROVA, and answers -1 to the rest.
class TestRaceClasses : public CRaceFileObjectClasses {
public:
    LONG GetRaceFileTypeId(int nDocumentKind, LPCTSTR lpszDeviceType) const override
    {
        // Recorded before the answer is chosen, so refused questions count too. The list is
        // mutable because this method is const.
        asked.push_back({nDocumentKind, lpszDeviceType});
        return nDocumentKind == 512 && CString(lpszDeviceType) == "DE_ZENTROVA" ? 3171 : -1;
    }
    void LoadDeviceSettings(CMorvexObj* pFile) override
    {
        auto* pRace = dynamic_cast<CTestRaceRecallFile*>(pFile);
        // Fails the test if the settings are loaded before Init has run, which fixes the order of
        // these two steps in the builder.
        ASSERT_TRUE(pRace != nullptr && pRace->IsInitialised());
        pRace->m_bSettingsLoaded = TRUE;
    }
    mutable std::vector<std::pair<int, CString>> asked;
};

// Puts the test's own dialogs, document list and error presenter in place of the installed ones
// and keeps the earlier ones for TearDown. The race layer starts out absent; a test that needs it
// calls InstallRaceLayer.
class FilePropertiesTest : public PFLRiderFileTest {
protected:
    void SetUp() override
    {
        PFLRiderFileTest::SetUp();
        // The file made by the base fixture is completed first, since the commands refuse a
        // personal file that does not pass its check.
        MakeCheckable(m_path);
        m_previousDialogs = CFilePropertiesDialogs::Set(&m_dialogs);
        // These tests stand in for the race layer themselves.
        m_previousRaceClasses = CRaceFileObjectClasses::Set(nullptr);
        m_previousDocuments = SetOpenDocumentSource(&m_documents);
        // Counts the dialog in place of showing it, then empties the error list so that errors of
        // one command are not still there for the next.
        m_previousPresenter = SetErrorsDialogPresenter([this] {
            ++m_errorDialogs;
            g_pMOMVX_Errors->RemoveAll();
        });
        CTestRaceRecallFile::s_nSaves = 0;
    }
    void TearDown() override
    {
        // Only undone if it was installed. The class table outlives the test, so an override left
        // in place would reach later tests.
        if (m_bRaceClassOverridden)
            g_pMORuntimeClasses->OverrideClass(3171, nullptr);
        // The hooks point at members of this fixture, so they are put back before those members
        // are destroyed.
        CRaceFileObjectClasses::Set(m_previousRaceClasses);
        SetErrorsDialogPresenter(m_previousPresenter);
        SetOpenDocumentSource(m_previousDocuments);
        CFilePropertiesDialogs::Set(m_previousDialogs);
        PFLRiderFileTest::TearDown();
    }

    // Rider of position 1 with one session of two signals and one interval:
    // a file that passes its check.
    void MakeCheckable(const CString& path)
    {
        CDaoDatabase db;
        db.Open(path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        // The builder test reads this group back from the person it finds.
        db.Execute("UPDATE [General] SET [Group] = 1");
        db.Execute("INSERT INTO [COMPONENTS] (ID, Type) VALUES (1, 'CD_FORCE')");
        db.Execute("INSERT INTO [COMPONENTS] (ID, Type) VALUES (2, 'CD_TIME')");
        db.Execute("INSERT INTO [SESSIONS] (ID, Name, StartDate, EndDate) VALUES (1, 'Morning', ?1, ?2)",
                   {COleVariant(COleDateTime(2012, 3, 5, 10, 0, 0)), COleVariant(COleDateTime(2012, 3, 6, 10, 0, 0))});
        db.Execute("INSERT INTO [SIGNALS] (ID, SessionID, ComponentType) VALUES (1, 1, 'CD_FORCE')");
        db.Execute("INSERT INTO [SIGNALS] (ID, SessionID, ComponentType) VALUES (2, 1, 'CD_TIME')");
        db.Execute("INSERT INTO [INTERVALS] (SessionID, Name, StartSample, EndSample, Sort) "
                   "VALUES (1, 'All', 0, 1000, 0)");
        // Closed here because the commands under test need the file for themselves.
        db.Close();
    }
    // Reads the name from the file and not from any object in memory. As the open is exclusive, it
    // also fails if the command has kept the file.
    CString LastNameInFile(const CString& path)
    {
        CDaoDatabase db;
        db.Open(path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        const std::vector<std::string> rows = DaoQueryRows(db, "SELECT LastName FROM [General]");
        // An ASSERT cannot be used in a function that returns a value, so the check goes on and
        // the next line guards the access to the first row.
        EXPECT_EQ(rows.size(), 1u);
        return rows.empty() ? CString() : CString(rows[0].c_str());
    }
    // Sets the name the way an edit in the dialog would, through the person. The static cast
    // requires a CMOPFL_Person, so this is for personal files only.
    static void Rename(CMorvexObj* pPerson, const char* lastName)
    {
        const CString name(lastName);
        static_cast<CMOPFL_Person*>(pPerson)->SetValueById(PFLPERSON_LASTNAME, &name, TRUE);
    }
    // A race of one racer with both value series, on sub-device SDE_ZENTROVA.
    CString MakeRaceFile(const char* name)
    {
        const CString path = CString(m_dir.string().c_str()) + "/RaceFiles/" + name;
        // Without an overwrite option copy_file throws if the target exists, so a test must give
        // each of its race files another name.
        std::filesystem::copy_file(PathOf("RaceFiles/Template/RaceFileTemplate.rdb"), path.GetString());
        CDaoDatabase db;
        db.Open(path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::RaceFile));
        // The sub-device decides the race class: the tests expect DE_ZENTROVA to be asked for when
        // the file says SDE_ZENTROVA.
        db.Execute("INSERT INTO [GENERAL] (ID, Name, [Date], SubDeviceType) VALUES (1, 'Sprint', ?1, 'SDE_ZENTROVA')",
                   {COleVariant(COleDateTime(2012, 3, 5, 14, 7, 9))});
        db.Execute("INSERT INTO [PERSONS] (ID, LastName, FirstName) VALUES (1, 'Berg', 'Anna')");
        // Both value rows belong to person 1, the only racer.
        db.Execute("INSERT INTO [VALUES] (PersonID, AnalysisModuleType) VALUES (1, 'RAM_TIME')");
        db.Execute("INSERT INTO [VALUES] (PersonID, AnalysisModuleType) VALUES (1, 'RAM_DISTANCE')");
        db.Close();
        return path;
    }
    // Two parts are needed: m_raceClasses answers with type id 3171, and the override makes that
    // id create the test class. The flag is set only once the override has succeeded, because a
    // failed ASSERT leaves the function early.
    void InstallRaceLayer()
    {
        CRaceFileObjectClasses::Set(&m_raceClasses);
        ASSERT_TRUE(g_pMORuntimeClasses->OverrideClass(3171, RUNTIME_CLASS(CTestRaceRecallFile)));
        m_bRaceClassOverridden = true;
    }

    RecordingDialogs m_dialogs;
    OpenDocuments m_documents;
    TestRaceClasses m_raceClasses;
    int m_errorDialogs = 0;
    bool m_bRaceClassOverridden = false;
    CFilePropertiesDialogs* m_previousDialogs = nullptr;
    CRaceFileObjectClasses* m_previousRaceClasses = nullptr;
    COpenDocumentSource* m_previousDocuments = nullptr;
    std::function<void()> m_previousPresenter;
};

// Follows the whole path: check the file, release it, build the person, show the dialog, save, and
// release the file again.
TEST_F(FilePropertiesTest, ConfirmedPersonalPropertiesAreSavedAndTheFileIsReleased)
{
    m_dialogs.edit = [](CMorvexObj* pPerson) { Rename(pPerson, "Miller"); };
    // Without releasing the check's exclusive open the person could not open the file.
    EXPECT_TRUE(ShowPersonalFileProperties(11, m_path));

    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].kind, 1);
    EXPECT_EQ(m_dialogs.shown[0].value, 11);
    EXPECT_EQ(m_dialogs.shown[0].personTypeId, 3460);
    EXPECT_EQ(m_dialogs.shown[0].personFile, m_path);
    EXPECT_TRUE(m_dialogs.chooserTexts.empty());
    EXPECT_EQ(m_errorDialogs, 0);
    EXPECT_EQ(m_ui.CallsOf(Kind::MessageBox).size(), 0u);
    // The wait cursor spans the whole command.
    ASSERT_FALSE(m_ui.calls.empty());
    EXPECT_EQ(m_ui.calls.front().kind, Kind::BeginWaitCursor);
    EXPECT_EQ(m_ui.calls.back().kind, Kind::EndWaitCursor);
    // Depth 0 means that each wait cursor begun was also ended.
    EXPECT_EQ(m_ui.waitCursorDepth, 0);

    EXPECT_FALSE(HeldByAnother(m_path, MorvexDatabaseKind::PersonalFile));
    EXPECT_EQ(LastNameInFile(m_path), "Miller");
}

// The dialog does change the name in memory, so the old "Smith" in the file shows that cancelling
// skipped the save.
TEST_F(FilePropertiesTest, CancelledPersonalPropertiesLeaveTheFileUntouched)
{
    m_dialogs.edit = [](CMorvexObj* pPerson) { Rename(pPerson, "Miller"); };
    m_dialogs.answer = IDCANCEL;
    EXPECT_FALSE(ShowPersonalFileProperties(3, m_path));
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].value, 3);
    EXPECT_FALSE(HeldByAnother(m_path, MorvexDatabaseKind::PersonalFile));
    EXPECT_EQ(LastNameInFile(m_path), "Smith");
}

// A null name and an empty one both lead to the chooser. With nothing queued, each command ends
// there without an error; with a path queued, the command goes on as if that path had been passed.
TEST_F(FilePropertiesTest, WithoutAFileNameTheOpenFileDialogChooses)
{
    EXPECT_FALSE(ShowPersonalFileProperties(11, nullptr));
    ShowRaceFileProperties(11, "");
    ASSERT_EQ(m_dialogs.chooserTexts.size(), 2u);
    EXPECT_EQ(m_dialogs.chooserTexts[0].first, "Morvex personal files (*.pdb)|*.pdb|All files (*.*)|*.*||");
    EXPECT_EQ(m_dialogs.chooserTexts[0].second, "Personal file properties");
    EXPECT_EQ(m_dialogs.chooserTexts[1].first, "Morvex race files (*.rdb)|*.rdb|All files (*.*)|*.*||");
    EXPECT_EQ(m_dialogs.chooserTexts[1].second, "Race file properties");
    EXPECT_TRUE(m_dialogs.shown.empty());
    EXPECT_EQ(m_errorDialogs, 0);

    m_dialogs.chosen.push_back(m_path);
    EXPECT_TRUE(ShowPersonalFileProperties(11, nullptr));
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].personFile, m_path);
}

// The open documents have to be asked before the file is checked. The file is held exclusively
// here, so a check would fail and count an error dialog, and the test expects none.
TEST_F(FilePropertiesTest, FileOpenInAWindowShowsTheAlreadyOpenMessageOnly)
{
    m_documents.paths.push_back(m_path);
    // The window's person holds the file.
    CDaoDatabase window;
    window.Open(m_path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));

    EXPECT_FALSE(ShowPersonalFileProperties(11, m_path));
    const auto infos = m_ui.CallsOf(Kind::InfoBox);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].text, "File " + m_path + " still opened!");
    EXPECT_EQ(m_errorDialogs, 0);
    EXPECT_TRUE(m_dialogs.shown.empty());
}

// One file names a sub-device that is not known, the other does not exist. Neither may reach the
// properties dialog, and the first must be free again after its failed check.
TEST_F(FilePropertiesTest, FailedCheckShowsTheErrorsInsteadOfTheProperties)
{
    const CString unknown = MakePersonalFile("unknown.pdb", "SDE_UNKNOWN");
    EXPECT_FALSE(ShowPersonalFileProperties(11, unknown));
    EXPECT_EQ(m_errorDialogs, 1);
    EXPECT_TRUE(m_dialogs.shown.empty());
    EXPECT_FALSE(HeldByAnother(unknown, MorvexDatabaseKind::PersonalFile));

    const CString missing = PersonalFilesDirectory + "missing.pdb";
    EXPECT_FALSE(ShowPersonalFileProperties(11, missing));
    EXPECT_TRUE(m_dialogs.shown.empty());
}

TEST_F(FilePropertiesTest, PersonalBuilderMakesMonitorAndRecallObjects)
{
    CMOPFL_RecallFiles parent;
    // Any object may ask; a file list will do.
    CMOPFL_MonitorFiles owner;
    // Without a parent the caller owns the result, hence the unique_ptr. The file name plays no
    // part for a monitor object, so none has to exist.
    std::unique_ptr<CMorvexObj> pMonitor(CreatePersonalFileObject(nullptr, 16, nullptr, "ignored.pdb", &owner));
    auto* pMonitorFile = dynamic_cast<CMOPFL_MonitorZentRovaB*>(pMonitor.get());
    ASSERT_NE(pMonitorFile, nullptr);
    // Named after the current sub-device's device type (model B), not the file.
    EXPECT_STREQ(pMonitorFile->GetName(), "DE_ZENTROVA_B");
    EXPECT_EQ(pMonitorFile->GetSubDeviceType(), g_pMPA_SubDevicesSet->GetSubDeviceTypeById(ModelBSubdeviceId));
    EXPECT_EQ(pMonitorFile->GetOwner(), &owner);
    EXPECT_TRUE(pMonitorFile->IsInitialised());
    EXPECT_EQ(pMonitorFile->GetMaxPeriodeFreq(), 200);

    // With a parent the new object becomes its last child, so it is kept as a plain pointer and
    // not deleted here.
    CMorvexObj* pRecall = CreatePersonalFileObject(&parent, 32, nullptr, m_path, nullptr);
    auto* pRecallFile = dynamic_cast<CMOPFL_RecallZentRova*>(pRecall);
    ASSERT_NE(pRecallFile, nullptr);
    EXPECT_EQ(parent.ChildAt(parent.GetChildCount() - 1), pRecall);
    EXPECT_EQ(pRecallFile->GetName(), m_path);
    EXPECT_EQ(pRecallFile->GetSubDeviceType(), "SDE_ZENTROVA");
    EXPECT_EQ(pRecallFile->GetOwner(), nullptr);
    EXPECT_TRUE(pRecallFile->IsInitialised());
    // 3460 is the type id of the person, the same one that the personal properties dialog is
    // shown.
    const CMOID personId(3460, 0);
    auto* pPerson = dynamic_cast<CMOPFL_RePerson*>(pRecall->FindDescendant(&personId));
    ASSERT_NE(pPerson, nullptr);
    EXPECT_EQ(pPerson->GetGroup(), 1);
    EXPECT_EQ(m_ui.CallsOf(Kind::MessageBox).size(), 0u);
}

TEST_F(FilePropertiesTest, PersonalBuilderRefusesAndReportsWhatItCannotBuild)
{
    CMOPFL_Recall existing;
    // Kinds 1, 2 and 256 are no personal file objects. Kinds 32 and 16 are built in the test above
    // and are refused here only because an object already exists. All of this happens without a
    // message.
    const struct {
        int kind;
        CMorvexObj* existing;
    } refused[] = {{1, nullptr}, {2, nullptr}, {256, nullptr}, {32, &existing}, {16, &existing}};
    for (const auto& c : refused)
        EXPECT_EQ(CreatePersonalFileObject(nullptr, c.kind, c.existing, m_path, nullptr), nullptr) << c.kind;
    EXPECT_EQ(m_ui.CallsOf(Kind::MessageBox).size(), 0u);

    // The file held elsewhere: the builder's own open fails, shown with an exclamation box.
    {
        CDaoDatabase other;
        other.Open(m_path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        CMOPFL_RecallFiles parent;
        EXPECT_EQ(CreatePersonalFileObject(&parent, 32, nullptr, m_path, nullptr), nullptr);
        // A failed build must leave no half-made child in the parent.
        EXPECT_EQ(parent.GetChildCount(), 0);
    }
    auto boxes = m_ui.CallsOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    // The type may also carry button flags, so only the icon bits are compared.
    EXPECT_EQ(boxes[0].type & MB_ICONEXCLAMATION, UINT(MB_ICONEXCLAMATION));

    // A sub-device the parameters database does not list gives no object class.
    const CString unknown = MakePersonalFile("unknown.pdb", "SDE_UNKNOWN");
    EXPECT_EQ(CreatePersonalFileObject(nullptr, 32, nullptr, unknown, nullptr), nullptr);
    // The builder must let go of the file even when it finds no class for it.
    EXPECT_FALSE(HeldByAnother(unknown, MorvexDatabaseKind::PersonalFile));
}

// The command runs first without and then with a race layer on the same file, so the first run
// must not leave the file held.
TEST_F(FilePropertiesTest, RacePropertiesShowTheRacerAndSaveNothing)
{
    const CString path = MakeRaceFile("Race.rdb");
    // Without the race layer there is no object, so no dialog.
    ShowRaceFileProperties(11, path);
    EXPECT_TRUE(m_dialogs.shown.empty());
    EXPECT_EQ(m_errorDialogs, 0);

    InstallRaceLayer();
    ShowRaceFileProperties(3, path);
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    // Race properties are kind 2, personal ones kind 1.
    EXPECT_EQ(m_dialogs.shown[0].kind, 2);
    EXPECT_EQ(m_dialogs.shown[0].value, 3);
    EXPECT_EQ(m_dialogs.shown[0].personTypeId, 3472);
    EXPECT_EQ(CTestRaceRecallFile::s_nSaves, 0);
    // One question only: the first call had no race layer to ask, and the second asked once, with
    // the device type belonging to the file's sub-device.
    EXPECT_EQ(m_raceClasses.asked, (std::vector<std::pair<int, CString>>{{512, "DE_ZENTROVA"}}));
    EXPECT_EQ(m_ui.waitCursorDepth, 0);
    EXPECT_FALSE(HeldByAnother(path, MorvexDatabaseKind::RaceFile));
}

TEST_F(FilePropertiesTest, RaceBuilderInitialisesThenLoadsTheDeviceSettings)
{
    const CString path = MakeRaceFile("Race.rdb");
    InstallRaceLayer();
    std::unique_ptr<CMorvexObj> pObject(CreateRaceFileObject(512, nullptr, path));
    auto* pRace = dynamic_cast<CTestRaceRecallFile*>(pObject.get());
    ASSERT_NE(pRace, nullptr);
    EXPECT_EQ(pRace->GetName(), path);
    EXPECT_EQ(pRace->m_strFileName, path);
    EXPECT_EQ(pRace->m_strSubDeviceType, "SDE_ZENTROVA");
    // Set by the probe inside Init, so it shows that the file was free at that moment and not
    // merely afterwards.
    EXPECT_TRUE(pRace->m_bFileFree);
    EXPECT_TRUE(pRace->m_bSettingsLoaded);

    // Another kind, an existing object, or a kind the race layer has no class for.
    EXPECT_EQ(CreateRaceFileObject(32, nullptr, path), nullptr);
    EXPECT_EQ(CreateRaceFileObject(512, pRace, path), nullptr);
    EXPECT_EQ(CreateRaceFileObject(256, nullptr, path), nullptr);
    // The first build and kind 256 make two. Kind 32 and the call with an existing object are
    // turned down before the race layer is asked.
    EXPECT_EQ(m_raceClasses.asked.size(), 2u);

    // A failing race check shows its errors and builds nothing.
    const CString empty = MakeRaceFile("Empty.rdb");
    {
        CDaoDatabase db;
        db.Open(empty, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::RaceFile));
        // Without a racer the file fails its check. The block closes the database before the
        // command opens the file.
        db.Execute("DELETE FROM [PERSONS]");
    }
    ShowRaceFileProperties(11, empty);
    EXPECT_EQ(m_errorDialogs, 1);
    EXPECT_TRUE(m_dialogs.shown.empty());
}

} // namespace
