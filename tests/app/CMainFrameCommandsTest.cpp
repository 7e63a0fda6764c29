/*
 * Runs the main frame's menu commands and checks which dialogs they ask for, in which order, and
 * which files they open. Scripted dialogs stand in for the real ones: a test sets their answers,
 * runs a command and compares the recorded calls. Commands go either through the real frame's
 * window, or through LimitedCommands, which replaces the system version and the opening of
 * documents but keeps the rest of the command code. The fixture swaps global dialogs, the current
 * sub-device and the current directory, and puts them back in its tear-down. Its records add up
 * during a test, so a test clears them between steps.
 */
#include "app/CMainFrameCommands.h"

#include "app/CMainFrame.h"
#include "app/CShellDialogs.h"
#include "db/CMorvexDatabaseFileChecks.h"
#include "db/COpenDocumentSource.h"
#include "db/DatabaseMaintenance.h"
#include "db/CMOTable.h"
#include "db/CMPA_ComputerRacesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPE_FLsSet.h"
#include "db/generated/ParametersSets.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOMVX_Errors.h"
#include "config/CMOMVX_ComputerRaces.h"
#include "config/CMOMVX_Trainings.h"
#include "config/CurrentSubdevice.h"
#include "model/MorvexGlobals.h"
#include "model/COpenFileHelper.h"
#include "platform/afx/CCreateContext.h"
#include "platform/afx/CDocument.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CView.h"
#include "platform/afx/CWnd.h"
#include "platform/base/FileSystem.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/user/DialogManager.h"
#include "res/resource.h"
#include "views/documents/CMorvexCldFrm.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ShellFrameFixtures.h"
#include "tests/platform/dao/DaoTestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The dialogs of other parts, answering from the test's script and
// recording what they were asked.
class ScriptedShellDialogs : public CShellDialogs {
public:
    // The comma operator records the call first and then returns the value on its right; the same
    // form is used in the other one-line answers.
    BOOL RunDevicesList() override { return Note("DevicesList"), FALSE; }
    void RunInitialization() override { Note("Initialization"); }
    int RunPersonalFileIntro() override { return Note("PersonalFileIntro"), -1; }
    int RunRaceIntro() override { return Note("RaceIntro"), -1; }
    BOOL RunDeviceAutodetect() override { return Note("Autodetect"), deviceConnected; }
    void RunCalibration(int nMode, UINT nPageSet) override
    {
        Note("Calibration " + std::to_string(nMode) + " " + std::to_string(nPageSet));
    }
    void RunCompanyCalibration(UINT nPageSet) override { Note("CompanyCalibration " + std::to_string(nPageSet)); }
    void RunRemote() override { Note("Remote"); }
    BOOL RunSelectDevice() override { return Note("SelectDevice"), deviceSelected; }
    BOOL RunFtdiDevices(CString& strAdapter) override
    {
        Note("FtdiDevices");
        // An empty adapter stands for a cancelled dialog, so one field scripts both the answer and
        // the result. The stick, the new personal file and the file lists work the same way.
        strAdapter = adapter;
        return !adapter.IsEmpty();
    }
    void RunProgramDeviceModelA(LPCTSTR lpszAdapter) override { Note(std::string("ProgramA ") + lpszAdapter); }
    void RunProgramDeviceModelB() override { Note("ProgramB"); }
    void RunUploadCoefficients(LPCTSTR lpszAdapter) override { Note(std::string("Upload ") + lpszAdapter); }
    void RunEditWorkouts(CWnd*) override { Note("EditWorkouts"); }
    BOOL RunTransferSessionsSource() override { return Note("TransferSource"), sourceChosen; }
    BOOL RunUsbSticksList(CString& strDrive) override
    {
        Note("UsbSticks");
        strDrive = stick;
        return !stick.IsEmpty();
    }
    BOOL RunTransferSessionsModelB(LPCTSTR lpszFolder, std::vector<CString>& files) override
    {
        Note(std::string("TransferB ") + lpszFolder);
        files = transferred;
        return !transferred.empty();
    }
    BOOL RunTransferModelA(std::vector<CString>& files) override
    {
        Note("TransferA");
        files = transferred;
        return !transferred.empty();
    }
    int RunTransferFinished(const std::vector<CString>& files, std::vector<CString>& chosen) override
    {
        Note("TransferFinished " + std::to_string(files.size()));
        // Passes on the whole list as chosen; the tests steer just the returned choice.
        chosen = files;
        return finishedChoice;
    }
    void RunTrainingPeaks(int nMode, const std::vector<CString>& files) override
    {
        Note("TrainingPeaks " + std::to_string(nMode) + " " + std::to_string(files.size()));
    }
    BOOL RunPersonBasicData(LPCTSTR lpszType, int nMode, CString& strNewFile) override
    {
        Note(std::string("PersonBasicData ") + lpszType + " " + std::to_string(nMode));
        strNewFile = newPersonalFile;
        return !newPersonalFile.IsEmpty();
    }
    BOOL RunFindPersonalFiles(std::vector<CString>& paths) override
    {
        Note("FindPersonalFiles");
        paths = found;
        return !found.empty();
    }
    BOOL RunRaceBasicData(std::vector<CString>& paths) override
    {
        Note("RaceBasicData");
        paths = found;
        return !found.empty();
    }
    BOOL RunFindRaces(std::vector<CString>& paths) override
    {
        Note("FindRaces");
        paths = found;
        return !found.empty();
    }
    BOOL RunSetup(UINT nFirstPage, DWORD& dwChanged) override
    {
        Note("Setup " + std::to_string(nFirstPage));
        // Written even when the dialog answers as cancelled, which lets a test check that changes
        // reported by a cancelled set-up are ignored.
        dwChanged = setupChanged;
        return setupOk;
    }
    BOOL RunEditZones(int, CWnd*) override { return Note("EditZones"), FALSE; }
    void RunEditTrainings(int nSubDeviceId, CMorvexObj* pFirst) override
    {
        Note("EditTrainings " + std::to_string(nSubDeviceId));
        // Keeps the pointer without owning it, so a test may look at the object while the
        // command's data is still alive.
        editorObject = pFirst;
    }
    void RunEditComputerRaces(int nSubDeviceId, CMorvexObj* pFirst) override
    {
        Note("EditComputerRaces " + std::to_string(nSubDeviceId));
        editorObject = pFirst;
    }
    void RunObjectProperties(CMorvexObj*) override { Note("ObjectProperties"); }

    // Keeps calls in order, each with its arguments in the text, as in "Calibration 0 4006", so
    // one comparison covers order, arguments and missing or extra calls.
    void Note(const std::string& call) { calls.push_back(call); }

    std::vector<std::string> calls;
    // By default the yes-or-no dialogs here succeed, while the empty strings and lists below make
    // the ones that return data answer as cancelled.
    BOOL deviceConnected = TRUE;
    BOOL deviceSelected = TRUE;
    BOOL sourceChosen = TRUE;
    BOOL setupOk = TRUE;
    DWORD setupChanged = 0;
    CString adapter;
    CString stick;
    std::vector<CString> transferred;
    // -1 is the cancelled answer; the tests use 1 to open, 2 and 3 for the two TrainingPeaks modes
    // and 4 to forget the files.
    int finishedChoice = -1;
    CString newPersonalFile;
    std::vector<CString> found;
    CMorvexObj* editorObject = nullptr;
};

// Keeps the maintenance commands from opening windows that would wait for a user: choosing files
// answers as cancelled, and a report of bad files leaves just its kind.
class RecordingMaintenanceDialogs : public CMaintenanceDialogs {
public:
    BOOL ChooseFiles(const CString&, const CString&, const CString&, BOOL, std::vector<CString>&) override
    {
        return FALSE;
    }
    void ShowBadFiles(const std::vector<CString>& paths, int nKind) override
    {
        badKinds.push_back(nKind);
        (void)paths;
    }
    void ShowDatabaseProperties() override {}

    std::vector<int> badKinds;
};

// A person-file frame as far as the commands see it: its view switches.
class RecordingChildFrame : public CMorvexCldFrm {
public:
    // Does not call the base class, so no real view is made. The two checks hold for each switch
    // in these tests: a command has to force the view and notify about it.
    void SwitchView(ULONGLONG nViewType, BOOL bForce, BOOL bNotify) override
    {
        EXPECT_TRUE(bForce);
        EXPECT_TRUE(bNotify);
        switches.push_back(nViewType);
    }
    std::vector<ULONGLONG> switches;
};

// The smallest view that can be created: OnDraw is pure virtual in CView and so needs a body.
class PlainView : public CView {
public:
    void OnDraw(CDC*) override {}
};

// The frame's own commands object, but with the system generation and the
// template's opening in the test's hands: each "opened" file gets a
// document shown by a view in a real child frame of the frame's list.
class LimitedCommands : public CMainFrameCommands {
public:
    LimitedCommands(CMainFrame& frame, int nWindowsVersion) : CMainFrameCommands(frame), m_nVersion(nWindowsVersion)
    {
    }
    ~LimitedCommands() override
    {
        // The views leave their documents as they go: windows first.
        for (HWND hWnd : m_frames) {
            // A test may have destroyed some frames already, so a handle is checked before use.
            // Handles are stored instead of pointers because a frame object does not outlive its
            // window.
            if (::IsWindow(hWnd))
                ::DestroyWindow(hWnd);
        }
        // Lets messages that the closing windows posted run while the documents still exist; they
        // are deleted just below.
        user::PumpMessagesUntilIdle();
        for (CDocument* pDocument : m_documents)
            delete pDocument;
    }

    int QueryWindowsVersion() const override { return m_nVersion; }
    CDocument* OpenFileDocument(int nTemplateId, COpenFileHelper& files) override
    {
        // Recorded before the frame is made, so a failure to create it still shows which template
        // and file were asked for.
        templates.push_back(nTemplateId);
        opened.push_back(CString(files.GetAt(0)->m_strFileName));
        auto* pChild = new RecordingChildFrame;
        if (!pChild->Create(nullptr, "Opened", WS_CHILD | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, &m_frame))
            return nullptr;
        m_frames.push_back(pChild->GetSafeHwnd());
        // Adds the child to the list behind GetChildFrameCount, the count that the limit test
        // fills up.
        m_frame.AddChildFrame(pChild);
        auto* pDocument = new CDocument;
        // Kept until the test's end, whatever happens to its view.
        pDocument->m_bAutoDelete = FALSE;
        m_documents.push_back(pDocument);
        CCreateContext context;
        // The context ties the new view to this document while the view is being created.
        context.m_pCurrentDoc = pDocument;
        auto* pView = new PlainView;
        pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), pChild, AFX_IDW_PANE_FIRST,
                      &context);
        lastFrame = pChild;
        return pDocument;
    }

    // Child frames of files opened before, outside the test's record.
    void AddOpenFrames(int nCount)
    {
        // The path need not exist: the override above records the name and does not read the file.
        for (int i = 0; i < nCount; ++i) {
            COpenFileHelper files;
            files.AddFile("/before.pdb", "", "", "");
            OpenFileDocument(2, files);
        }
        // Drops the records of these frames so that a test compares just its own files. The frames
        // themselves stay and count towards the limit.
        templates.clear();
        opened.clear();
    }

    // Hands the command straight to this object. Sent to the frame's window it would reach the
    // frame's own commands object, without the overrides above.
    void Run(UINT nId) { OnCmdMsg(nId, CN_COMMAND, nullptr, nullptr); }

    std::vector<int> templates;
    std::vector<CString> opened;
    // The frame opened last. It is not owned here, and is valid as long as its window exists.
    RecordingChildFrame* lastFrame = nullptr;

private:
    int m_nVersion;
    std::vector<HWND> m_frames;
    std::vector<CDocument*> m_documents;
};

// Chooses a file in the open-file dialog once it is the active window:
// posted before the command, it runs inside the dialog's modal loop.
class FileDialogScript : public CWnd {
public:
    static constexpr UINT WM_RUN_SCRIPT = WM_APP + 72;

    // Call it directly before the command that opens the dialog. The command blocks in the modal
    // loop, so the script has to be waiting in the message queue by then.
    void ChooseOnce(const CString& path, BOOL bCancel)
    {
        m_path = path;
        m_bCancel = bCancel;
        PostMessage(WM_RUN_SCRIPT);
    }

    CString title;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_RUN_SCRIPT)
            return CWnd::WindowProc(message, wParam, lParam);
        // Read as the message is handled, since the dialog does not exist yet when the message is
        // posted.
        const HWND hDialog = ::GetActiveWindow();
        char text[256] = {};
        if (hDialog != nullptr)
            ::GetWindowText(hDialog, text, sizeof(text));
        // The message may arrive before the dialog is active. It then posts itself again, so other
        // messages get their turn in between, and this repeats until a window with that title is
        // active.
        if (hDialog == nullptr || CString(text) != "Open personal file") {
            PostMessage(WM_RUN_SCRIPT);
            return 0;
        }
        // Kept for the test, which checks it to prove that the dialog was really reached.
        title = text;
        if (m_bCancel) {
            ::SendMessage(hDialog, WM_COMMAND, IDCANCEL, 0);
            return 0;
        }
        ::SetDlgItemText(hDialog, AFX_IDC_FILE_NAME, m_path);
        ::SendMessage(hDialog, WM_COMMAND, IDOK, 0);
        return 0;
    }

private:
    CString m_path;
    BOOL m_bCancel = FALSE;
};

// Reports the files of the test as open in some document.
class FixedOpenDocuments : public COpenDocumentSource {
public:
    std::vector<CString> GetOpenFilePaths() const override { return paths; }
    std::vector<CString> paths;
};

// Builds a visible main frame whose dialogs, maintenance dialogs and broadcast receiver belong to
// the test. These are members reached through global pointers, so TearDown has to take the
// pointers back before the fixture is destroyed.
class MainFrameCommandsTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        // A fatal failure in the base SetUp does not end this function, and without its databases
        // the steps below could not work.
        if (HasFatalFailure())
            return;
        // Set returns the dialogs installed before, which TearDown puts back.
        m_previousDialogs = CShellDialogs::Set(&m_dialogs);
        m_previousMaintenance = CMaintenanceDialogs::Set(&m_maintenance);
        m_previousSubdevice = CurrentSubdeviceId;
        m_previousSubdeviceType = CurrentSubdeviceTypeKey;
        CurrentWorkingMode = 1;
        // The default sub-device of these tests; a test that needs the other model calls
        // SelectSubdevice again.
        SelectSubdevice(3, "SDE_ZENTROVA");

        ASSERT_TRUE(MakeMainFrame());
        m_pFrame->ShowWindow(SW_SHOW);
        Pump();
        // Registered after the frame is made and its messages are handled, so broadcasts from that
        // time do not enter the test's record.
        AddBroadcastDialog(&m_receiver);
        char cwd[4096] = {};
        ::GetCurrentDirectory(sizeof(cwd), cwd);
        // Saved because a command or a file dialog may change the process's current directory,
        // which later tests share.
        m_previousCwd = cwd;
    }
    void TearDown() override
    {
        ::SetCurrentDirectory(m_previousCwd);
        // The flag is needed because the previous checks may themselves be null, so a null pointer
        // cannot tell whether InstallChecks ran.
        if (m_checksInstalled)
            SetDatabaseFileChecks(m_previousChecks);
        RemoveBroadcastDialog(&m_receiver);
        // The frame goes while the scripted dialogs are still installed, so anything it asks for
        // while closing reaches them. The previous dialogs come back after that.
        DestroyMainFrame();
        CurrentSubdeviceId = m_previousSubdevice;
        CurrentSubdeviceTypeKey = m_previousSubdeviceType;
        CMaintenanceDialogs::Set(m_previousMaintenance);
        CShellDialogs::Set(m_previousDialogs);
        MainFrameTest::TearDown();
    }

    static void SelectSubdevice(int nId, LPCTSTR lpszType)
    {
        // Id and type key are set together, since the commands use both: the editors get the id
        // and the firmware command goes by the type.
        CurrentSubdeviceId = nId;
        CurrentSubdeviceTypeKey = lpszType;
    }
    static void ExecParameters(const char* sql)
    {
        // Changes the table directly in the open parameters database, which lets a test set device
        // flags that have no setter here.
        g_pMOTablesMorvexParameters->GetDatabase()->Execute(sql);
    }
    static void SetSetting(LPCTSTR lpszKey, LPCTSTR lpszValue)
    {
        // The ASSERT ends this helper but not the test that called it; the failure is still
        // reported.
        ASSERT_TRUE(g_pMPA_ParametersSet->SetParameter(lpszKey, lpszValue));
    }

    // Goes through the frame's window procedure as a menu choice does. SendMessage returns after
    // the command has ended, so a test can read the recorded calls at once.
    void Command(UINT nId) { m_pFrame->SendMessage(WM_COMMAND, nId, 0); }
    BOOL IsEnabled(UINT nId)
    {
        CTestCmdUI state;
        state.m_nID = nId;
        // TRUE disables a command that no handler answers for, so an unhandled id reads as
        // disabled and not as enabled.
        state.DoUpdate(m_pFrame, TRUE);
        return state.m_bEnabled;
    }
    CMDIChildWnd* OpenChildFrame()
    {
        auto* pChild = new CMDIChildWnd;
        if (!pChild->Create(nullptr, "Child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                            m_pFrame))
            return nullptr;
        // Activated on purpose: the enabling rule looks at the active child frame, and the pump
        // lets the activation finish.
        pChild->MDIActivate();
        Pump();
        return pChild;
    }
    std::vector<CString> InfoTexts() const
    {
        // Gives the texts since the last m_ui.Clear(), in the order shown, so a test that checks
        // twice has to clear in between.
        std::vector<CString> texts;
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
            texts.push_back(call.text);
        return texts;
    }
    // A race file from the template with one racer.
    CString MakeRaceFile(const std::string& name)
    {
        const fs::path path = m_dir / "RaceFiles" / name;
        // Overwrites a file of the same name, so the result does not depend on an earlier one.
        fs::copy_file(m_dir / "RaceFiles/Template/RaceFileTemplate.rdb", path, fs::copy_options::overwrite_existing);
        CDaoDatabase db;
        db.Open(CString(path.string()), TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::RaceFile));
        // The date is passed as a parameter, ?1, which avoids writing it as text in a format that
        // the database would have to read.
        db.Execute("INSERT INTO [GENERAL] (ID, Name, [Date], SubDeviceType) VALUES (1, 'Sprint', ?1, 'SDE_ZENTROVA')",
                   {COleVariant(COleDateTime(2012, 3, 5, 14, 7, 9))});
        db.Execute("INSERT INTO [PERSONS] (ID, LastName, FirstName) VALUES (1, 'Berg', 'Anna')");
        // Two rows for the one racer, a time and a distance, so the file holds results and not
        // just a name.
        db.Execute("INSERT INTO [VALUES] (PersonID, AnalysisModuleType) VALUES (1, 'RAM_TIME')");
        db.Execute("INSERT INTO [VALUES] (PersonID, AnalysisModuleType) VALUES (1, 'RAM_DISTANCE')");
        // Closed before the path is handed out, so the command under test opens a finished file.
        db.Close();
        return CString(path.string());
    }
    CString MakePersonalFile(const std::string& name, const char* last)
    {
        return MakePersonalFileIn(m_dir, name, last);
    }
    // The program's file checks, for the commands that check templates.
    void InstallChecks()
    {
        // Saved before the new checks go in. Call this at most once in a test: a second call would
        // save the installed checks as the previous ones.
        m_previousChecks = GetDatabaseFileChecks();
        InstallDatabaseFileChecks();
        m_checksInstalled = true;
    }


    // Hides the member of the same name in FileCheckTest; a test that needs that one has to write
    // FileCheckTest::m_dialogs.
    ScriptedShellDialogs m_dialogs;
    RecordingMaintenanceDialogs m_maintenance;
    // Collects the codes and values of broadcasts, which shows what the commands tell the rest of
    // the program.
    CRecordingReceiver m_receiver;
    CShellDialogs* m_previousDialogs = nullptr;
    CMaintenanceDialogs* m_previousMaintenance = nullptr;
    int m_previousSubdevice = -1;
    CString m_previousSubdeviceType;
    CString m_previousCwd;
    CDatabaseFileChecks* m_previousChecks = nullptr;
    bool m_checksInstalled = false;
};

using Calls = std::vector<std::string>;

// Asks for the enabled state twice, without and with an active child frame, then sends a disabled
// command to show that the state also stops it from running.
TEST_F(MainFrameCommandsTest, FileAndSetupCommandsAreEnabledOnlyWithoutAnActiveChildFrame)
{
    const UINT ids[] = {ID_SETUP,  ID_PFL_MONITOR,        ID_PFL_OPEN_DATABASE, ID_PFL_OPEN_DIRECT,
                        ID_RACE,   ID_RACE_MENU,          ID_RACE_OPEN_DATABASE, ID_RACE_BASIC_DATA};
    for (UINT id : ids)
        EXPECT_TRUE(IsEnabled(id)) << id;
    // Commands outside the rule stay enabled either way.
    EXPECT_TRUE(IsEnabled(ID_SENSORS_CALIBRATION));

    ASSERT_NE(OpenChildFrame(), nullptr);
    // Confirms the condition that the rule depends on before the disabled state is checked.
    ASSERT_NE(m_pFrame->MDIGetActive(), nullptr);
    for (UINT id : ids)
        EXPECT_FALSE(IsEnabled(id)) << id;
    EXPECT_TRUE(IsEnabled(ID_SENSORS_CALIBRATION));

    // A disabled command does not run: the setup dialog is not asked.
    Command(ID_SETUP);
    // The empty list proves that the command stopped before its dialog.
    EXPECT_EQ(m_dialogs.calls, Calls{});
}

TEST_F(MainFrameCommandsTest, DeviceListIsDisabledOnlyForASingleDeviceWithASingleSubdevice)
{
    // Both models enabled: enabled.
    EXPECT_TRUE(IsEnabled(ID_DEVICE_LIST));

    // Leaves one enabled device whose type has a single sub-device, so there is nothing to choose
    // from.
    ExecParameters("UPDATE [DEVICES] SET Enabled = 0 WHERE ID = 20");
    EXPECT_FALSE(IsEnabled(ID_DEVICE_LIST));

    // A second sub-device of the current device type.
    ExecParameters("INSERT INTO [SUBDEVICES] (ID, DeviceType, Type, Name, FilePrefix, CrewNumber) "
                   "VALUES (7, 'DE_ZENTROVA', 'SDE_ZENTROVA_2', 'Second', 'Z2', 1)");
    // The added row alone turns the command on again, and deleting it turns it off, so the count
    // of sub-devices is what decides.
    EXPECT_TRUE(IsEnabled(ID_DEVICE_LIST));
    ExecParameters("DELETE FROM [SUBDEVICES] WHERE ID = 7");
    EXPECT_FALSE(IsEnabled(ID_DEVICE_LIST));

    ASSERT_NE(OpenChildFrame(), nullptr);
    // The database is still in the single-device state, so the open child frame is what enables
    // the command here.
    EXPECT_TRUE(IsEnabled(ID_DEVICE_LIST));

    // Enabled, it still does nothing.
    m_ui.Clear();
    Command(ID_DEVICE_LIST);
    EXPECT_EQ(m_dialogs.calls, Calls{});
    EXPECT_TRUE(m_ui.calls.empty());
}

TEST_F(MainFrameCommandsTest, EditorsAreEnabledWhileTheirRecordSetsAreThere)
{
    EXPECT_TRUE(IsEnabled(ID_EDIT_TRAININGS));
    EXPECT_TRUE(IsEnabled(ID_EDIT_COMPUTER_RACES));
    // As with a parameters database that lacks the tables.
    CMPA_TrainingSessionsSet* pSessions = std::exchange(g_pMPA_TrainingSessionsSet, nullptr);
    // Both globals are set to null for the moment and put back below. The checks in between are
    // EXPECTs, which do not leave the test, so the restoring lines are reached.
    CMPA_ComputerRacesSet* pRaces = std::exchange(g_pMPA_ComputerRacesSet, nullptr);
    EXPECT_FALSE(IsEnabled(ID_EDIT_TRAININGS));
    EXPECT_FALSE(IsEnabled(ID_EDIT_COMPUTER_RACES));
    g_pMPA_TrainingSessionsSet = pSessions;
    g_pMPA_ComputerRacesSet = pRaces;
}

TEST_F(MainFrameCommandsTest, EditorsGetTheReloadedDeviceOfTheCurrentSubdevice)
{
    CMOMVX_Trainings trainings;
    // Both collections are loaded before the commands run and live to the end of the test, so the
    // object handed to an editor can still be read after the command.
    trainings.Init();
    CMOMVX_ComputerRaces races;
    races.Init();

    Command(ID_EDIT_TRAININGS);
    ASSERT_NE(m_dialogs.editorObject, nullptr);
    // The cast on the next line relies on this type id.
    EXPECT_EQ(m_dialogs.editorObject->GetTypeId(), CMOMVX_TrainingDevice::TypeId);
    EXPECT_EQ(static_cast<CMOMVX_PreparedItemsDevice*>(m_dialogs.editorObject)->m_strSubDeviceType, "SDE_ZENTROVA");

    SelectSubdevice(28, "SDE_ZENTROVA_B");
    Command(ID_EDIT_COMPUTER_RACES);
    ASSERT_NE(m_dialogs.editorObject, nullptr);
    // editorObject still holds the training device if the second command sets nothing, so this
    // type id, and not the null check, shows that the race editor got its own object.
    EXPECT_EQ(m_dialogs.editorObject->GetTypeId(), CMOMVX_ComputerRaceDevice::TypeId);
    EXPECT_EQ(static_cast<CMOMVX_PreparedItemsDevice*>(m_dialogs.editorObject)->m_strSubDeviceType,
              "SDE_ZENTROVA_B");
    EXPECT_EQ(m_dialogs.calls, (Calls{"EditTrainings 3", "EditComputerRaces 28"}));
    // Opening and closing an editor without an edit must leave both collections unmodified.
    EXPECT_FALSE(trainings.IsModified(TRUE));
    EXPECT_FALSE(races.IsModified(TRUE));
}

TEST_F(MainFrameCommandsTest, DeviceCommandsRunTheirDialogOnlyWithAConnectedDevice)
{
    struct Case {
        UINT id;
        const char* dialog;
    };
    // The first number after "Calibration" is the mode and the last one the page set: calibrating
    // and checking share one dialog and differ in both.
    const Case cases[] = {{ID_SENSORS_CALIBRATION, "Calibration 0 4006"},
                          {ID_COMPANY_CALIBRATION, "CompanyCalibration 4018"},
                          {ID_REMOTE, "Remote"},
                          {ID_SENSORS_CHECK, "Calibration 1 4016"}};
    for (const Case& c : cases) {
        m_dialogs.calls.clear();
        m_dialogs.deviceConnected = FALSE;
        Command(c.id);
        // Without a device the command stops right after the detection.
        EXPECT_EQ(m_dialogs.calls, Calls{"Autodetect"}) << c.id;
        m_dialogs.calls.clear();
        m_dialogs.deviceConnected = TRUE;
        Command(c.id);
        EXPECT_EQ(m_dialogs.calls, (Calls{"Autodetect", c.dialog})) << c.id;
    }
    // The wait cursor came and went with the remote's dialog; the
    // calibration dialogs show it only while they are made, not while open.
    EXPECT_EQ(m_ui.waitCursorDepth, 0);
    // Eight commands ran, and just the remote with a connected device began a wait cursor.
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::BeginWaitCursor).size(), 1u);
}

TEST_F(MainFrameCommandsTest, FirmwareAndCoefficientsFollowTheSubdeviceAndTheChosenAdapter)
{
    struct Case {
        const char* type;
        const char* adapter;
        Calls expected;
    };
    // The second and third types are written in other letter cases and still match. An empty
    // adapter ends the command before programming, the second model asks for no adapter, and an
    // unknown type does nothing after the selection.
    const Case cases[] = {
        {"SDE_ZENTROVA", "FT1234", {"SelectDevice", "FtdiDevices", "ProgramA FT1234"}},
        {"sde_zentrova", "", {"SelectDevice", "FtdiDevices"}},
        {"SDE_Zentrova_B", "", {"SelectDevice", "ProgramB"}},
        {"SDE_OTHER", "FT1234", {"SelectDevice"}},
    };
    for (const Case& c : cases) {
        m_dialogs.calls.clear();
        // Changes the type key alone; the id stays at 3, so the branch taken depends on the type.
        CurrentSubdeviceTypeKey = c.type;
        m_dialogs.adapter = c.adapter;
        Command(ID_UPDATE_FIRMWARE);
        EXPECT_EQ(m_dialogs.calls, c.expected) << c.type;
    }
    m_dialogs.calls.clear();
    m_dialogs.deviceSelected = FALSE;
    CurrentSubdeviceTypeKey = "SDE_ZENTROVA";
    Command(ID_UPDATE_FIRMWARE);
    // A cancelled selection ends the command even though the type is a known one.
    EXPECT_EQ(m_dialogs.calls, Calls{"SelectDevice"});

    m_dialogs.calls.clear();
    m_dialogs.adapter = "FT9";
    // deviceSelected is still FALSE here, so the upload running shows that it does not ask for a
    // device selection first.
    Command(ID_UPLOAD_COEFFICIENTS);
    m_dialogs.adapter = "";
    Command(ID_UPLOAD_COEFFICIENTS);
    // The first run has an adapter and uploads; the second stops after the adapter dialog was
    // cancelled.
    EXPECT_EQ(m_dialogs.calls, (Calls{"FtdiDevices", "Upload FT9", "FtdiDevices"}));
}

TEST_F(MainFrameCommandsTest, SetupBroadcastsWhatTheDialogChanged)
{
    struct Case {
        BOOL ok;
        DWORD changed;
        std::vector<int> codes;
    };
    // Bit 0x10 adds code 19 and bit 0x20 adds code 18, in that order, and 17 follows last after a
    // confirmed dialog. So 0x30 gives 19, 18, 17, while the cancelled dialog with the same bits
    // sends nothing.
    const Case cases[] = {{TRUE, 0, {17}},
                          {TRUE, 0x10, {19, 17}},
                          {TRUE, 0x20, {18, 17}},
                          {TRUE, 0x30, {19, 18, 17}},
                          {FALSE, 0x30, {}}};
    for (const Case& c : cases) {
        m_receiver.Clear();
        m_dialogs.calls.clear();
        m_dialogs.setupOk = c.ok;
        m_dialogs.setupChanged = c.changed;
        Command(ID_SETUP);
        EXPECT_EQ(m_dialogs.calls, Calls{"Setup 2305"});
        EXPECT_EQ(m_receiver.codes, c.codes) << c.changed;
    }
}

TEST_F(MainFrameCommandsTest, TransferNeedsADeviceThatCanTransfer)
{
    // Takes the transfer capability from the current sub-device's device, and the command ends
    // with a message before it asks for anything.
    ExecParameters("UPDATE [DEVICES] SET Transfer = 0 WHERE ID = 6");
    Command(ID_TRANSFER_DATA);
    EXPECT_EQ(InfoTexts(), std::vector<CString>{"Current selected device doesn't have transfer capability!"});
    EXPECT_EQ(m_dialogs.calls, Calls{});
}

TEST_F(MainFrameCommandsTest, TransferFromAStickNeedsItsPersonsFolder)
{
    // "0" skips the question for the source, and source "1" goes to the list of USB sticks.
    SetSetting("TransferSessionsSource_ShowDialog", "0");
    SetSetting("TransferSessionsSource", "1");
    const fs::path stick = m_dir / "stick";
    // The stick has the program's folder but not yet the "Persons" folder inside it, which is what
    // the first run fails on.
    fs::create_directories(stick / "ZENTROVA Morvex");
    m_dialogs.stick = CString((stick.string() + "/").c_str());

    Command(ID_TRANSFER_DATA);
    // The import was not called, although a stick had been chosen.
    EXPECT_EQ(m_dialogs.calls, Calls{"UsbSticks"});
    EXPECT_EQ(InfoTexts(), std::vector<CString>{"Defined sessions source is not valid!"});

    // With the folder the import gets the stick's root; the current
    // directory stays the program's.
    fs::create_directories(stick / "ZENTROVA Morvex" / "Persons");
    char before[4096] = {};
    ::GetCurrentDirectory(sizeof(before), before);
    m_dialogs.calls.clear();
    Command(ID_TRANSFER_DATA);
    // The root is passed on as the stick dialog gave it, with its closing slash.
    EXPECT_EQ(m_dialogs.calls, (Calls{"UsbSticks", "TransferB " + stick.string() + "/"}));
    char cwd[4096] = {};
    ::GetCurrentDirectory(sizeof(cwd), cwd);
    // A changed directory would break later relative paths to the program's files and keep the
    // stick in use.
    EXPECT_EQ(std::string(cwd), std::string(before));
}

TEST_F(MainFrameCommandsTest, ModelBTransferAsksWhatToDoOneSecondLaterAndForgetsOnChoiceFour)
{
    // Source "2" leads to the device detection instead of a stick, and the import then gets an
    // empty folder name.
    SetSetting("TransferSessionsSource", "2");
    SelectSubdevice(28, "SDE_ZENTROVA_B");
    m_dialogs.transferred = {"/data/a.pdb", "/data/b.pdb"};
    m_dialogs.finishedChoice = 4;

    Command(ID_TRANSFER_DATA);
    EXPECT_EQ(m_dialogs.calls, (Calls{"TransferSource", "Autodetect", "TransferB "}));
    // The frame keeps the files, because the question about them comes after the command has
    // returned.
    EXPECT_EQ(m_pFrame->m_transferredFiles.GetSize(), 2);

    // The frame keeps running meanwhile; the question comes after the pause.
    m_dialogs.calls.clear();
    // Stops 10 short of the delay; the next 10 reach it exactly. The two checks together fix the
    // moment of the question without real waiting.
    Advance(CMainFrameCommands::TransferFinishedDelay - 10);
    EXPECT_EQ(m_dialogs.calls, Calls{});
    Advance(10);
    EXPECT_EQ(m_dialogs.calls, Calls{"TransferFinished 2"});

    // Forgotten: a second notice shows nothing.
    m_dialogs.calls.clear();
    // Sends the timer's notice by hand. Choice 4 emptied the frame's list, so there is no file
    // left to ask about.
    m_pFrame->SendMessage(WM_TRANSFER_FINISHED, 0, 0);
    EXPECT_EQ(m_dialogs.calls, Calls{});

    // A cancelled source dialog ends the command.
    m_dialogs.sourceChosen = FALSE;
    Command(ID_TRANSFER_DATA);
    // The detection is not reached, which shows that the source is asked for first.
    EXPECT_EQ(m_dialogs.calls, Calls{"TransferSource"});
}

TEST_F(MainFrameCommandsTest, ModelATransferOpensTheWrittenFilesAtOnce)
{
    // Version 11 allows 20 open files, so the limit plays no part here.
    LimitedCommands commands(*m_pFrame, 11);
    InstallChecks();
    SetSetting("TransferSessionsSource_ShowDialog", "0");
    const CString first = MakePersonalFile("Logger1.pdb", "Berg");
    const CString second = MakePersonalFile("Logger2.pdb", "Dal");
    m_dialogs.transferred = {first, second};
    commands.Run(ID_TRANSFER_DATA);
    // The files are opened without the "what next" question that the other model's transfer asks.
    EXPECT_EQ(m_dialogs.calls, (Calls{"Autodetect", "TransferA"}));
    EXPECT_EQ(commands.opened, (std::vector<CString>{first, second}));
    // Each frame switched as it opened, the last once more at the end.
    EXPECT_EQ(commands.lastFrame->switches, (std::vector<ULONGLONG>{1, 1}));
    // An empty list means that no later notice can ask about files that are already open.
    EXPECT_EQ(m_pFrame->m_transferredFiles.GetSize(), 0);
    EXPECT_EQ(m_ui.waitCursorDepth, 0);
}

TEST_F(MainFrameCommandsTest, TransferFinishedChoicesUploadExportOrOpen)
{
    LimitedCommands commands(*m_pFrame, 11);
    const CString a = MakePersonalFile("A.pdb", "Berg");
    struct Case {
        int choice;
        Calls expected;
        size_t opened;
    };
    // The commands object is shared by the cases and its list of opened files grows, so the
    // expected sizes are totals. Choice 1, the one that opens, stands last; placed earlier, it
    // would raise the counts of the cases after it.
    const Case cases[] = {{2, {"TransferFinished 1", "TrainingPeaks 1 1"}, 0},
                          {3, {"TransferFinished 1", "TrainingPeaks 2 1"}, 0},
                          {-1, {"TransferFinished 1"}, 0},
                          {1, {"TransferFinished 1"}, 1}};
    for (const Case& c : cases) {
        m_dialogs.calls.clear();
        // Starts each case with exactly one file, whatever the previous choice did to the list.
        m_pFrame->m_transferredFiles.RemoveAll();
        m_pFrame->m_transferredFiles.Add(a);
        m_dialogs.finishedChoice = c.choice;
        // Called directly, without the notice and its delay, which the test of the second model
        // covers.
        EXPECT_EQ(commands.OnTransferFinished(), 0);
        EXPECT_EQ(m_dialogs.calls, c.expected) << c.choice;
        EXPECT_EQ(commands.opened.size(), c.opened) << c.choice;
    }
    // One entry for four cases: just the last one opened a file, with the template for personal
    // files in working mode 1.
    EXPECT_EQ(commands.templates, std::vector<int>{2});
}

TEST_F(MainFrameCommandsTest, OpenFilesLimitFollowsTheSystemGeneration)
{
    struct Case {
        int version;
        int limit;
    };
    // Windows 98 refuses the 11th file, XP the 21st.
    for (const Case c : {Case{3, 10}, Case{7, 20}}) {
        // Made anew for each system version. Its destructor clears the windows and documents
        // before the next case begins.
        LimitedCommands commands(*m_pFrame, c.version);
        // One below the limit: with a limit of 10, nine frames are open, the first file makes ten
        // and the second is refused.
        commands.AddOpenFrames(c.limit - 1);
        ASSERT_EQ(m_pFrame->GetChildFrameCount(), c.limit - 1);
        m_ui.Clear();
        const CString first = MakePersonalFile("First" + std::to_string(c.version) + ".pdb", "Berg");
        const CString second = MakePersonalFile("Second" + std::to_string(c.version) + ".pdb", "Dal");
        // Not null although one of the two files was refused, because the first one did open.
        EXPECT_NE(commands.OpenRecallFiles({first, second}, FALSE, FALSE), nullptr);
        EXPECT_EQ(commands.opened, std::vector<CString>{first}) << c.version;
        EXPECT_EQ(InfoTexts(), std::vector<CString>{"Limit of opened Personal files is reached!\r\nTo open new "
                                                    "Personal file(s), please close at first some opened file(s)."});
        EXPECT_EQ(m_pFrame->GetChildFrameCount(), c.limit);
        while (m_pFrame->GetChildFrameCount() > 0) {
            CMDIChildWnd* pChild = m_pFrame->GetChildFrame(0);
            // Taken off the frame's list before its window is destroyed, so the list holds no
            // frame that is gone and the loop gets to zero. The next case needs an empty list for
            // its own count.
            m_pFrame->RemoveChildFrame(pChild);
            pChild->DestroyWindow();
        }
        Pump();
    }
}

TEST_F(MainFrameCommandsTest, OpenFilesRefusesUnsupportedSystemsAndSkipsOpenAndEmptyFiles)
{
    const CString first = MakePersonalFile("First.pdb", "Berg");
    const CString second = MakePersonalFile("Second.pdb", "Dal");
    {
        // Version 5 has the limit -1, which means not supported, so the command refuses before it
        // looks at the files.
        LimitedCommands commands(*m_pFrame, 5);
        EXPECT_EQ(commands.OpenRecallFiles({first, second}, FALSE, FALSE), nullptr);
        EXPECT_TRUE(commands.opened.empty());
        EXPECT_EQ(InfoTexts(), std::vector<CString>{"This OS is not supported!"});
    }
    m_ui.Clear();
    FixedOpenDocuments openDocuments;
    // Makes the first file count as open already, without a real document for it.
    openDocuments.paths = {first};
    // The source is a local object, so the previous one is put back at the end of the test.
    COpenDocumentSource* pPrevious = SetOpenDocumentSource(&openDocuments);
    {
        // A newer system has no limit; the open file and a file without a
        // rider are passed over. Template 8 recalls in the scientific mode.
        CurrentWorkingMode = 2;
        // Version 12 has the limit 0, which means no limit and not that nothing may be opened.
        LimitedCommands commands(*m_pFrame, 12);
        // A plain copy of the template, which has no rider.
        const CString empty = PersonalFile("Empty.pdb");
        EXPECT_NE(commands.OpenRecallFiles({first, empty, second}, FALSE, FALSE), nullptr);
        // Skipped files do not end the loop: the second file stands last in the list and is still
        // opened.
        EXPECT_EQ(commands.opened, std::vector<CString>{second});
        EXPECT_EQ(commands.templates, std::vector<int>{8});
        // The one opened is switched to its opening view and shown maximised.
        ASSERT_NE(commands.lastFrame, nullptr);
        EXPECT_EQ(commands.lastFrame->switches, std::vector<ULONGLONG>{1});
        EXPECT_TRUE(commands.lastFrame->IsZoomed());
        EXPECT_TRUE(commands.lastFrame->IsWindowVisible());
        EXPECT_TRUE(InfoTexts().empty());
        // One broadcast for three files passed in, as just one of them was opened.
        EXPECT_EQ(m_receiver.codes, std::vector<int>{UPD_FILE_OPENED});
        EXPECT_EQ(m_receiver.values1, std::vector<INT_PTR>{1});
    }
    SetOpenDocumentSource(pPrevious);
}

TEST_F(MainFrameCommandsTest, RacesAndTransfersSwitchEachNewFrameToItsOpeningView)
{
    LimitedCommands commands(*m_pFrame, 11);
    const CString race = MakeRaceFile("Sprint.rdb");
    // The second argument marks race files and the third a transfer. The same call with a personal
    // file and FALSE for the third gives one switch, where both calls here give two.
    EXPECT_NE(commands.OpenRecallFiles({race}, TRUE, TRUE), nullptr);
    EXPECT_EQ(commands.templates, std::vector<int>{32});
    // 128 is the opening view of a race; personal files open with view 1.
    EXPECT_EQ(commands.lastFrame->switches, (std::vector<ULONGLONG>{128, 128}));
    EXPECT_EQ(m_receiver.codes, std::vector<int>{10001});

    m_receiver.Clear();
    const CString personal = MakePersonalFile("Transferred.pdb", "Berg");
    EXPECT_NE(commands.OpenRecallFiles({personal}, FALSE, TRUE), nullptr);
    // The list goes on from the race above, so 32 is the race and 2 the personal file in working
    // mode 1.
    EXPECT_EQ(commands.templates, (std::vector<int>{32, 2}));
    EXPECT_EQ(commands.lastFrame->switches, (std::vector<ULONGLONG>{1, 1}));
    EXPECT_EQ(m_receiver.codes, std::vector<int>{UPD_FILE_OPENED});
}

TEST_F(MainFrameCommandsTest, MonitorOpensTheNewPersonalFileWithTheModesMonitorTemplate)
{
    LimitedCommands commands(*m_pFrame, 11);
    // Without the file checks the template cannot pass: nothing is asked.
    commands.Run(ID_PFL_MONITOR);
    EXPECT_EQ(m_dialogs.calls, Calls{});

    InstallChecks();
    commands.Run(ID_PFL_MONITOR);
    // Shows the order: the template's check passes, then the device is detected, then the person
    // is asked for. The empty file name makes that last dialog count as cancelled.
    EXPECT_EQ(m_dialogs.calls, (Calls{"Autodetect", "PersonBasicData SDE_ZENTROVA 1"}));
    EXPECT_TRUE(commands.opened.empty());
    EXPECT_EQ(m_pFrame->m_pPersonList, nullptr);

    for (int mode : {1, 2}) {
        CurrentWorkingMode = mode;
        // A different name for each mode, so the check of the last opened file cannot be met by
        // the file of the first round.
        m_dialogs.newPersonalFile = MakePersonalFile("New" + std::to_string(mode) + ".pdb", "Berg");
        commands.Run(ID_PFL_MONITOR);
        EXPECT_EQ(commands.opened.back(), m_dialogs.newPersonalFile);
        // The new frame must be the active one, as the commands for a session go to the active
        // child.
        ASSERT_EQ(m_pFrame->MDIGetActive(), commands.lastFrame);
        EXPECT_EQ(commands.lastFrame->switches, std::vector<ULONGLONG>{1});
        EXPECT_TRUE(commands.lastFrame->IsZoomed());
        EXPECT_EQ(m_pFrame->m_pPersonList, nullptr);
    }
    // Template 1 belongs to working mode 1 and template 4 to mode 2. The cancelled run above added
    // none.
    EXPECT_EQ(commands.templates, (std::vector<int>{1, 4}));
}

TEST_F(MainFrameCommandsTest, OpenFromDatabaseSkipsAFileThatFailsItsCheck)
{
    LimitedCommands commands(*m_pFrame, 11);
    const fs::path damaged = m_dir / "PersonalFiles" / "Damaged.pdb";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // command checks the file.
    std::ofstream(damaged) << "not a database";
    const CString good = MakePersonalFile("Good.pdb", "Berg");
    // The damaged file comes first on purpose, to show that its failure does not stop the good one
    // behind it.
    m_dialogs.found = {CString(damaged.string()), good};
    commands.Run(ID_PFL_OPEN_DATABASE);
    EXPECT_EQ(commands.opened, std::vector<CString>{good});
    EXPECT_FALSE(InfoTexts().empty());
    EXPECT_EQ(commands.lastFrame->switches, std::vector<ULONGLONG>{1});
}

TEST_F(MainFrameCommandsTest, OpenDirectChecksAndOpensTheChosenFile)
{
    LimitedCommands commands(*m_pFrame, 11);
    FileDialogScript script;
    // Never shown; it exists to receive the posted message while the dialog's modal loop runs.
    ASSERT_TRUE(script.CreateEx(0, nullptr, "Script", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    const CString good = MakePersonalFile("Chosen.pdb", "Berg");

    script.ChooseOnce(good, TRUE);
    commands.Run(ID_PFL_OPEN_DIRECT);
    // Without this check the empty list below could also mean that the dialog did not open at all.
    EXPECT_EQ(script.title, "Open personal file");
    EXPECT_TRUE(commands.opened.empty());

    script.ChooseOnce(good, FALSE);
    commands.Run(ID_PFL_OPEN_DIRECT);
    EXPECT_EQ(commands.opened, std::vector<CString>{good});
    EXPECT_EQ(commands.lastFrame->switches, std::vector<ULONGLONG>{1});
    // The wait cursor was ended as often as it was begun, after a cancelled and a completed run.
    EXPECT_EQ(m_ui.waitCursorDepth, 0);

    // A file that fails its check is not opened.
    const fs::path damaged = m_dir / "PersonalFiles" / "Damaged.pdb";
    std::ofstream(damaged) << "not a database";
    script.ChooseOnce(CString(damaged.string()), FALSE);
    commands.Run(ID_PFL_OPEN_DIRECT);
    // Still the one file from the run before, so the damaged one added nothing.
    EXPECT_EQ(commands.opened.size(), 1u);
    script.DestroyWindow();
}

TEST_F(MainFrameCommandsTest, OpenDirectTellsWhyAFileThatFailsItsCheckOpensNothing)
{
    LimitedCommands commands(*m_pFrame, 11);
    FileDialogScript script;
    ASSERT_TRUE(script.CreateEx(0, nullptr, "Script", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    // The template's copy: no rider, no session.
    const CString riderless = PersonalFile("Riderless.pdb");
    struct Case {
        bool errorsDialog;
        size_t nDialogs;
        std::vector<CString> texts;
    };
    // With an errors dialog the reasons are shown there and no box follows. Without one, the user
    // gets a box that names the file, so a failure is not silent in either case.
    const Case cases[] = {
        {true, 1, {}},
        {false, 0, {"File " + riderless + " is not valid Personal file!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errorsDialog ? "errors dialog" : "no errors dialog");
        // The base fixture's record of shown errors dialogs, not the scripted shell dialogs of the
        // same name.
        FileCheckTest::m_dialogs.clear();
        m_ui.Clear();
        std::function<void()> presenter;
        // An empty function takes the presenter away for this case. The old one is kept and put
        // back right after the command, so later checks still have it.
        if (!c.errorsDialog)
            presenter = SetErrorsDialogPresenter({});
        script.ChooseOnce(riderless, FALSE);
        commands.Run(ID_PFL_OPEN_DIRECT);
        if (!c.errorsDialog)
            SetErrorsDialogPresenter(presenter);
        // Proves that the script got as far as choosing the file, so nothing opening is due to the
        // check.
        EXPECT_EQ(script.title, "Open personal file");
        EXPECT_TRUE(commands.opened.empty());
        EXPECT_EQ(FileCheckTest::m_dialogs.size(), c.nDialogs);
        EXPECT_EQ(InfoTexts(), c.texts);
        // The next check starts on an empty list.
        EXPECT_TRUE(g_pMOMVX_Errors->IsEmpty());
    }
    script.DestroyWindow();
}

TEST_F(MainFrameCommandsTest, RaceCommandsKeepTheRaceFilesAndOpenTheFirst)
{
    LimitedCommands commands(*m_pFrame, 11);
    InstallChecks();
    const CString first = MakeRaceFile("First.rdb");
    const CString second = MakeRaceFile("Second.rdb");
    m_dialogs.found = {first, second};

    commands.Run(ID_RACE_BASIC_DATA);
    EXPECT_TRUE(commands.opened.empty());
    // The same two files were found, yet this command neither opens nor keeps them.
    EXPECT_EQ(m_pFrame->m_raceFiles.GetSize(), 0);

    commands.Run(ID_RACE_MENU);
    EXPECT_EQ(m_pFrame->m_raceFiles.GetSize(), 2);
    // Both files are kept in the frame, but just the first is opened; template 16 differs from the
    // 32 used to recall a race.
    EXPECT_EQ(commands.opened, std::vector<CString>{first});
    EXPECT_EQ(commands.templates, std::vector<int>{16});
    EXPECT_EQ(commands.lastFrame->switches, std::vector<ULONGLONG>{128});
    EXPECT_TRUE(commands.lastFrame->IsZoomed());

    // A cancelled race dialog leaves the race files empty.
    m_dialogs.found.clear();
    commands.Run(ID_RACE);
    // The list held two files from the menu command before, so the run has to empty it even when
    // its dialog is cancelled.
    EXPECT_EQ(m_pFrame->m_raceFiles.GetSize(), 0);
}

TEST(OpenFilesLimit, ByWindowsGeneration)
{
    // The index is the system version: 2 to 4 allow 10 files, 6 to 11 allow 20, and 12 and 13 give
    // 0, no limit. -1 marks an unsupported version, such as 0, 1 and 5; a negative version gives
    // it too.
    const int expected[] = {-1, -1, 10, 10, 10, -1, 20, 20, 20, 20, 20, 20, 0, 0};
    for (int version = 0; version < static_cast<int>(std::size(expected)); ++version)
        EXPECT_EQ(GetOpenFilesLimit(version), expected[version]) << version;
    EXPECT_EQ(GetOpenFilesLimit(-1), -1);
}

TEST_F(MainFrameCommandsTest, DatabaseCommandsWorkOnTheRealIndex)
{
    // The database the program itself has open, so the counts below see what the commands changed.
    CDaoDatabase& personals = *g_pMPE_FLsSet->m_pDatabase;
    personals.Execute("DELETE FROM [FLs]");
    personals.Execute("DELETE FROM [PERSONS]");
    // Written to disk after the tables are emptied, so a row in the index can come just from the
    // refresh.
    MakePersonalFile("Indexed.pdb", "Berg");

    Command(ID_REFRESH_PERSONAL_DATABASE);
    EXPECT_EQ(Scalar(personals, "SELECT COUNT(*) FROM [FLs]"), 1);
    EXPECT_EQ(Scalar(personals, "SELECT COUNT(*) FROM [PERSONS] WHERE LastName = 'Berg'"), 1);
    // The refresh asks one question before it starts, and the recorder's default answer lets it go
    // on.
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox).size(), 1u);

    // Declined, the clear changes nothing; confirmed, the index is empty.
    m_ui.questionAnswers = {QuestionAnswer::No};
    Command(ID_CLEAR_PERSONAL_DATABASE);
    // The row is still there after the scripted No.
    EXPECT_EQ(Scalar(personals, "SELECT COUNT(*) FROM [FLs]"), 1);
    // The scripted answer is used up, so the default one applies and confirms the clear.
    Command(ID_CLEAR_PERSONAL_DATABASE);
    EXPECT_EQ(Scalar(personals, "SELECT COUNT(*) FROM [FLs]"), 0);
    EXPECT_EQ(Scalar(personals, "SELECT COUNT(*) FROM [PERSONS]"), 0);

    personals.Execute("DELETE FROM [RFLs]");
    MakeRaceFile("Indexed.rdb");
    Command(ID_REFRESH_RACE_DATABASE);
    EXPECT_EQ(Scalar(personals, "SELECT COUNT(*) FROM [RFLs]"), 1);
    // No answer is scripted here either, so the default confirms and the race index is emptied.
    Command(ID_CLEAR_RACE_DATABASE);
    EXPECT_EQ(Scalar(personals, "SELECT COUNT(*) FROM [RFLs]"), 0);

    // The files with errors go to their dialog by kind.
    Command(ID_TEST_PERSONAL_FILES);
    Command(ID_TEST_RACE_FILES);
    // In the order of the two commands: kind 1 for personal files, then kind 2 for race files.
    EXPECT_EQ(m_maintenance.badKinds, (std::vector<int>{1, 2}));
}

} // namespace
