#pragma once
// What the application tests share: a working directory made from the
// staged installation, entered as the process's current directory, and
// an application object whose start-up state a test may set.

#include "app/CMorvexApp.h"
#include "app/CMorvexShellDialogs.h"
#include "app/CShellDialogs.h"
#include "config/CMOMVX_Devices.h"
#include "model/MorvexGlobals.h"
#include "platform/base/CString.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "tests/db/IndexedFileMakers.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/ModalDriver.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

// A personal file from the template with one rider and enough of a
// recording for the file's check to pass, in the working directory dir.
inline CString MakePersonalFileIn(const std::filesystem::path& dir, const std::string& name, const char* last)
{
    return testsupport::MakeIndexablePersonalFile(dir, "PersonalFiles/" + name, last);
}

namespace apptest {

inline void Pump()
{
    user::PumpMessagesUntilIdle();
}

// The program's dialogs; start-up's own ones answer as cancelled.
class CProgramShellDialogs : public CMorvexShellDialogs {
public:
    void RunInitialization() override {}
    int RunPersonalFileIntro() override { return -1; }
    int RunRaceIntro() override { return -1; }
};

}  // namespace apptest

class CTestMorvexApp : public CMorvexApp {
public:
    void MarkStartupComplete() { m_bStartupComplete = TRUE; }
};

// The end of a started program: its main window goes, the quit that posts
// is dropped, and the application exits.
inline void EndStartedApp(CWinApp& app)
{
    if (CWnd* pMain = app.m_pMainWnd; pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
        pMain->DestroyWindow();
    MSG msg{};
    while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    app.ExitInstance();
}

// The dialogs of start-up as the tests answer them; everything else ends
// as if cancelled.
class CTestShellDialogs : public CShellDialogs {
public:
    BOOL RunDevicesList() override { ++nDevicesListRuns; return bDevicesListAnswer; }
    void RunInitialization() override { ++nInitializationRuns; }
    int RunPersonalFileIntro() override { ++nIntroRuns; return -1; }
    int RunRaceIntro() override { ++nIntroRuns; return -1; }
    BOOL RunDeviceAutodetect() override { return FALSE; }
    void RunCalibration(int, UINT) override {}
    void RunCompanyCalibration(UINT) override {}
    void RunRemote() override {}
    BOOL RunSelectDevice() override { return FALSE; }
    BOOL RunFtdiDevices(CString&) override { return FALSE; }
    void RunProgramDeviceModelA(LPCTSTR) override {}
    void RunProgramDeviceModelB() override {}
    void RunUploadCoefficients(LPCTSTR) override {}
    void RunEditWorkouts(CWnd*) override {}
    BOOL RunTransferSessionsSource() override { return FALSE; }
    BOOL RunUsbSticksList(CString&) override { return FALSE; }
    BOOL RunTransferSessionsModelB(LPCTSTR, std::vector<CString>&) override { return FALSE; }
    BOOL RunTransferModelA(std::vector<CString>&) override { return FALSE; }
    int RunTransferFinished(const std::vector<CString>&, std::vector<CString>&) override { return -1; }
    void RunTrainingPeaks(int, const std::vector<CString>&) override {}
    BOOL RunPersonBasicData(LPCTSTR, int, CString&) override { return FALSE; }
    BOOL RunFindPersonalFiles(std::vector<CString>&) override { return FALSE; }
    BOOL RunRaceBasicData(std::vector<CString>&) override { return FALSE; }
    BOOL RunFindRaces(std::vector<CString>&) override { return FALSE; }
    BOOL RunSetup(UINT, DWORD&) override { return FALSE; }
    BOOL RunEditZones(int, CWnd*) override { return FALSE; }
    void RunEditTrainings(int, CMorvexObj*) override {}
    void RunEditComputerRaces(int, CMorvexObj*) override {}
    void RunObjectProperties(CMorvexObj*) override {}

    BOOL bDevicesListAnswer = FALSE;
    int nDevicesListRuns = 0;
    int nInitializationRuns = 0;
    int nIntroRuns = 0;
};

// The monitor command's dialogs: the device check passes (with a serial,
// that device is marked current first, as the autodetection leaves it), and
// the person basic-data dialog "makes" newFile, recording "type mode".
class CMonitorDialogs : public CTestShellDialogs {
public:
    BOOL RunDeviceAutodetect() override
    {
        if (serial.IsEmpty())
            return TRUE;
        if (g_pMOMVX_Devices == nullptr)
            return FALSE;
        g_pMOMVX_Devices->MarkCurrentDevice(serial, TRUE);
        return g_pMOMVX_Devices->GetSelectedDevice() != nullptr;
    }
    BOOL RunPersonBasicData(LPCTSTR lpszType, int nMode, CString& strNewFile) override
    {
        asked.push_back(CString(lpszType) + " " + std::to_string(nMode).c_str());
        strNewFile = newFile;
        return !newFile.IsEmpty();
    }
    CString serial;
    CString newFile;
    std::vector<CString> asked;
};

// The staged installation copied to a temporary working directory, which
// is also the current directory while the test runs (start-up reads it).
class AppWorkingDirectoryTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        char buffer[4096] = {};
        m_previousCwd = ::getcwd(buffer, sizeof buffer) != nullptr ? buffer : "/";
        ASSERT_EQ(::chdir(m_dir.c_str()), 0);
    }
    void TearDown() override
    {
        CShellDialogs::Set(nullptr);
        (void)::chdir(m_previousCwd.c_str());
        SystemDatabasesTest::TearDown();
    }

    static std::string ReadBytes(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::path RescueFolder() const { return m_dir / "PersonalFiles" / "Rescue"; }
    // The folder holds no file (the staged installation ships it empty).
    bool RescueIsEmpty() const
    {
        return !std::filesystem::exists(RescueFolder()) || std::filesystem::is_empty(RescueFolder());
    }
    // The texts of the information boxes shown so far, in order.
    std::vector<CString> InfoTexts() const
    {
        std::vector<CString> texts;
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
            texts.push_back(call.text);
        return texts;
    }
    void SetParameter(const char* pszName, const char* pszValue)
    {
        CDaoDatabase db;
        db.Open(ParametersDatabasePath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::Parameters));
        db.Execute(CString("UPDATE [PARAMETERS] SET [VALUE] = '") + pszValue + "' WHERE [NAME] = '" + pszName + "'");
        db.Close();
    }
    // The language the next start loads, as a previous run may leave it.
    void SetActiveLanguage(const CString& strKey)
    {
        CDaoDatabase db;
        db.Open(ParametersDatabasePath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::Parameters));
        db.Execute("UPDATE [LANGUAGES] SET [ACTIVE] = 0");
        db.Execute("UPDATE [LANGUAGES] SET [ACTIVE] = 1 WHERE [TYPE] = '" + strKey + "'");
        db.Close();
    }

    std::string m_previousCwd;
};

// A program started by the test with the shell's dialogs it installs, and
// a driver for the modal dialogs that start-up opens itself.
class StartedAppTest : public AppWorkingDirectoryTest {
protected:
    void SetUp() override
    {
        AppWorkingDirectoryTest::SetUp();
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        ASSERT_TRUE(m_driver.CreateEx(0, nullptr, "Driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    void TearDown() override
    {
        if (m_app) {
            EndStartedApp(*m_app);
            m_app.reset();
        }
        if (m_driver.GetSafeHwnd() != nullptr)
            m_driver.DestroyWindow();
        AppWorkingDirectoryTest::TearDown();
    }

    std::optional<CTestMorvexApp> m_app{std::in_place};
    testsupport::CModalDriver m_driver;
};
