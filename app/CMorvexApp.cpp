/*
 * Runs the program from launch to exit: InitInstance prepares libraries, separators and the main
 * frame, and ContinueStartup then opens the databases, builds the configuration tree, settles the
 * device and mode, and shows the window. Work that can wait, filling the trees and checking the
 * machine, runs from the first idle call after start-up has completed. Files open through document
 * templates that are made on demand and kept here, outside the framework's own list, so saving and
 * closing must visit them separately. ExitInstance makes the rescue copies and compacts the
 * databases, but only after a completed start. The steps share global sets and paths, so their
 * order matters.
 */
#include "app/CMorvexApp.h"

#include "app/CAboutDlg.h"
#include "app/CMainFrame.h"
#include "app/CRescueCopies.h"
#include "app/CShellDialogs.h"
#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMorvexDatabaseFileChecks.h"
#include "db/CRideMarkers.h"
#include "db/DatabaseFileHelpers.h"
#include "device/CDeviceGuiDispatcher.h"
#include "device/DeviceMessages.h"
#include "model/BroadcastUpdate.h"
#include "config/CMOMVX_Communications.h"
#include "model/CMOMVX_Errors.h"
#include "config/CMOMVX_Languages.h"
#include "config/CMOMVX_WorkingModes.h"
#include "config/CMOMorvex.h"
#include "config/controls/CMOMVX_Controls.h"
#include "config/controls/ControlStyleRecord.h"
#include "controls/base/ControlKinds.h"
#include "model/CMORoot.h"
#include "model/CMORuntimeClasses.h"
#include "model/CResourceCatalogue.h"
#include "model/COpenFileHelper.h"
#include "config/CurrentSubdevice.h"
#include "model/DecimalSeparator.h"
#include "model/gui/DrawingHelpers.h"
#include "model/gui/MessageBoxes.h"
#include "model/MorvexGlobals.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CDocTemplate.h"
#include "platform/afx/DDX.h"
#include "platform/base/ExternalOpener.h"
#include "platform/base/FileSystem.h"
#include "platform/base/InstallationSettings.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/SystemInformation.h"
#include "platform/base/UiServices.h"
#include "platform/dao/DaoKeys.h"
#include "platform/display/Display.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiplusTypes.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "res/resource.h"

#include <cctype>
#include <vector>

namespace {

// The passwords that opened the system databases become the installation's
// own settings: its files stay readable by the passwords they were made
// with, whatever a later program ships.
void KeepDatabasePasswords()
{
    // Runs only after OpenSystemDatabases has succeeded, so a start that could not open the
    // databases stores nothing. All six kinds are written, including the file kinds that have not
    // been opened at this point.
    for (const MorvexDatabaseKind kind :
         {MorvexDatabaseKind::Parameters, MorvexDatabaseKind::Personals, MorvexDatabaseKind::ActivityFile,
          MorvexDatabaseKind::PersonalFile, MorvexDatabaseKind::RaceFile, MorvexDatabaseKind::CalibrationFile})
        AfxKeepInstallationString(GetDatabasePasswordSettingName(kind), GetDatabasePassword(kind));
}

// Memory limits are in bytes and divide evenly by 1048576: the total must reach 60 MiB, 100 MiB is
// recommended, and 10 MiB should be free. The comparisons are strict, so a figure equal to its
// limit gives no warning.
constexpr ULONGLONG MinimumTotalMemory = 62914560;
constexpr ULONGLONG RecommendedTotalMemory = 104857600;
constexpr ULONGLONG MinimumFreeMemory = 10485760;
constexpr DWORD MinimumProcessorMHz = 433;

constexpr COLORREF MdiClientBackground = RGB(27, 45, 70);

// The maker's page and the program that opens addresses for the desktop.
constexpr LPCTSTR WebPageSettingName = "MakerWebPage";
constexpr LPCTSTR WebPageDefault = "http://www.zentrova.com";

// Set by InitInstance once the check for another instance has passed, not by the constructor, so
// GetMorvexApp answers null before that. The destructor clears it only if it still points to the
// object being destroyed.
CMorvexApp* g_pMorvexApp = nullptr;
// The window procedure the MDI client had before ContinueStartup replaced it. MdiClientWindowProc
// forwards to it, so it must never hold MdiClientWindowProc itself.
WNDPROC g_pfnOldMdiClientProc = nullptr;

double ToMiB(ULONGLONG nBytes)
{
    return static_cast<double>(nBytes) / 1048576.0;
}

// The machine's own figures.
class CProcSystemInfo : public CSystemInfoSource {
public:
    BOOL GetTotalPhysicalMemory(ULONGLONG& nBytes) override { return AfxGetTotalPhysicalMemory(nBytes); }
    BOOL GetAvailablePhysicalMemory(ULONGLONG& nBytes) override { return AfxGetAvailablePhysicalMemory(nBytes); }
    BOOL GetProcessor(DWORD& dwType, DWORD& dwMHz) override { return AfxGetProcessorInfo(dwType, dwMHz); }
};

CProcSystemInfo g_procSystemInfo;

} // namespace

// Stays 0 until ContinueStartup reads the setting, which counts as 1 when it is absent.
int TooltipsSwitch = 0;

// The default covers two cases: the parameter set does not exist yet, or the stored text is empty.
// A stored "0" is not empty, so it is returned as 0 even when the default is 1.
int ReadSettingInt(LPCTSTR lpszKey, int nDefault)
{
    if (g_pMPA_ParametersSet == nullptr)
        return nDefault;
    const CString strValue = g_pMPA_ParametersSet->GetParameter(lpszKey);
    if (strValue.IsEmpty())
        return nDefault;
    return g_pMPA_ParametersSet->GetParameterInt(lpszKey);
}

IMPLEMENT_DYNAMIC(CMorvexApp, CWinAppEx)

BEGIN_MESSAGE_MAP(CMorvexApp, CWinAppEx)
    ON_COMMAND(ID_APP_ABOUT, &CMorvexApp::OnAppAbout)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

CMorvexApp::CMorvexApp() = default;

CMorvexApp::~CMorvexApp()
{
    if (m_gdiplusToken != 0)
        Gdiplus::GdiplusShutdown(m_gdiplusToken);
    m_templates.clear();
    // The flag tells whether InitInstance got as far as replacing the separator. Without it, a
    // start that ended early would write back a previous separator that was never read.
    if (m_bSeparatorChanged) {
        SetNumericSeparator(m_chPreviousSeparator);
        AfxSetDataExchangeDecimalSeparator(nullptr);
    }
    // The error list belongs to the configuration tree once that exists;
    // a start-up that ended before the tree leaves it alone.
    if (g_pMOMVX_Errors != nullptr && g_pMOMVX_Errors->GetParent() == nullptr && m_bOwnsErrors)
        delete g_pMOMVX_Errors;
    // Filled only when InitInstance found no registry and made one; a registry that existed before
    // is left to its owner.
    m_pTypeRegistry.reset();
    ReleasedObjects.DeleteAll();
    if (g_pMorvexApp == this)
        g_pMorvexApp = nullptr;
}

CMorvexApp* GetMorvexApp()
{
    return g_pMorvexApp;
}

CMainFrame* CMorvexApp::GetMorvexMainFrame() const
{
    // The frame deletes itself with its window, which also clears the
    // main-window pointer.
    return m_pMainFrame != nullptr && m_pMainWnd == m_pMainFrame ? m_pMainFrame : nullptr;
}

// The source is borrowed, not owned: it must stay alive until CheckSystem has run, which happens
// after the first idle call. Null brings back the machine's own figures.
void CMorvexApp::SetSystemInfoSource(CSystemInfoSource* pSource)
{
    m_pSystemInfo = pSource;
}

// Borrowed as well, and used as late as ExitInstance, so it must outlive the shut-down. With null,
// ExitInstance uses a default object of its own.
void CMorvexApp::SetRescueOperations(CRescueOperations* pOperations)
{
    m_pRescueOperations = pOperations;
}

BOOL CMorvexApp::InitInstance()
{
    // Comes before anything is set up, so a second instance leaves with nothing to undo.
    if (IsAnotherInstanceRunning())
        return FALSE;

    g_pMorvexApp = this;
    InitCommonControls();

    if (!AfxOleInit()) {
        AfxMessageBox(IDS_OLE_INIT_FAILED, MB_OK);
        return FALSE;
    }
    AfxInitRichEdit2();
    AfxEnableControlContainer();
    // The token is kept in a member because the destructor needs it to shut GDI+ down; a token of
    // 0 means there is nothing to shut down.
    Gdiplus::GdiplusStartupInput gdiplusInput;
    Gdiplus::GdiplusStartup(&m_gdiplusToken, &gdiplusInput, nullptr);

    InitWorkingDirectory();
    // The language catalogues are shipped beside the program, whichever
    // folder it is started in.
    SetResourceCatalogueFolder(AfxGetProgramFolder());
    // Stretching the system databases' password takes tens of milliseconds:
    // it goes on beside the making of the frame, ready when they open.
    AfxDaoPrepareKey(GetDatabasePassword(MorvexDatabaseKind::Parameters).str());
    AfxDaoPrepareKey(GetDatabasePassword(MorvexDatabaseKind::Personals).str());
    // So does the toolkit's reading of its theme, which the frame needs.
    GetDisplay()->WarmUp();
    // And the parsing of the control styles' record texts (once per run),
    // which the configuration's first style needs.
    if (!m_styleTexts.valid())
        m_styleTexts = std::async(std::launch::async, [] { FindStyleRecordDef(nullptr); });

    LoadLogoBitmap();
    ReleasedObjects.DeleteAll();

    // The separator in force must be read before InitDecimalSeparator replaces it, since the
    // destructor restores this value.
    m_chPreviousSeparator = GetActiveDecimalSeparator();
    InitDecimalSeparator('?');
    m_bSeparatorChanged = TRUE;
    // Dialog data exchange is given the function rather than a character, so it can ask for the
    // separator in force instead of keeping a copy from start-up.
    AfxSetDataExchangeDecimalSeparator(&GetActiveDecimalSeparator);

    SetRegistryKey("ZENTROVA");

    if (g_pMORuntimeClasses == nullptr)
        m_pTypeRegistry = std::make_unique<CMORuntimeClasses>();
    InstallDatabaseFileChecks();
    CDeviceGuiDispatcher::Install();

    m_pMainFrame = new CMainFrame;
    if (!m_pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        // A window that was made deleted its frame when it went.
        m_pMainFrame = nullptr;
        return FALSE;
    }
    // Must precede ContinueStartup: GetMorvexMainFrame answers the frame only while m_pMainWnd
    // points to it too, and every frame step there would otherwise be skipped.
    m_pMainWnd = m_pMainFrame;
    return ContinueStartup();
}

BOOL CMorvexApp::ContinueStartup()
{
    CNewMenu::SetMenuDrawMode(2);
    CNewMenu::SetSelectDisableMode(TRUE);
    CNewMenu::SetXpBlending(FALSE);

    // Made before the databases are opened and before the tree exists. m_bOwnsErrors records that
    // this object created the list, so the destructor deletes it only if it was made here and no
    // parent has taken it over.
    if (g_pMOMVX_Errors == nullptr) {
        if (CMorvexObj* pErrors = CreateObjectByTypeId(CMOMVX_Errors::kTypeId)) {
            pErrors->Init();
            m_bOwnsErrors = TRUE;
        }
    }

    CMainFrame* pFrame = GetMorvexMainFrame();
    // Holds back drawing while the frame is being configured. Each way out of this method has to
    // call unlock, which does nothing if the lock was not obtained; a new early return needs the
    // call as well.
    const BOOL bLocked = pFrame != nullptr && pFrame->LockWindowUpdate();
    auto unlock = [&] {
        if (bLocked)
            pFrame->UnlockWindowUpdate();
    };

    BuildProgramPaths();

    if (!OpenSystemDatabases()) {
        unlock();
        ExitInstance();
        return FALSE;
    }
    KeepDatabasePasswords();
    // Changing the current directory doubles as the test that the folder exists and can be
    // entered. The race folder is tried second, so it is the current directory once both tests
    // have passed.
    if (!::SetCurrentDirectory(PersonalFilesDirectory)) {
        ShowInfoMessageById(IDS_PERSONAL_FILES_DIR_INVALID, nullptr, FALSE);
        unlock();
        ExitInstance();
        return FALSE;
    }
    if (!::SetCurrentDirectory(RaceFilesDirectory)) {
        ShowInfoMessageById(IDS_RACE_FILES_DIR_INVALID, nullptr, FALSE);
        unlock();
        ExitInstance();
        return FALSE;
    }

    // The tree is built once, after the databases are open and the paths are known. If a root
    // exists already, it is kept and nothing is loaded again here.
    if (CMorvexObj::GetTreeRoot() == nullptr) {
        if (auto* pRoot = dynamic_cast<CMORoot*>(CreateObjectByTypeId(CMORoot::TypeId))) {
            pRoot->Init();
            pRoot->LoadAll();
        }
    }
    TooltipsSwitch = ReadSettingInt("Setup_Tooltips", 1);

    if (!SelectCurrentDevice()) {
        unlock();
        return FALSE;
    }

    // A restarted start-up finds the client subclassed already.
    if (pFrame != nullptr && pFrame->m_hWndMDIClient != nullptr &&
        ::GetWindowLongPtr(pFrame->m_hWndMDIClient, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&MdiClientWindowProc)) {
        // The test above keeps the procedure from being installed twice. A second installation
        // would save MdiClientWindowProc as its own predecessor, and the first forwarded message
        // would then call itself without end.
        g_pfnOldMdiClientProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(
            pFrame->m_hWndMDIClient, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MdiClientWindowProc)));
    }

    // The result picks the reload further down: a mode that was applied reloads the whole
    // configuration, otherwise only the control styles are reloaded. The mode-dependent part
    // follows in both cases.
    const BOOL bModeApplied = CMOMVX_WorkingModes::ApplyWorkingMode(FALSE, FALSE);

    if (g_pMOMVX_Languages != nullptr)
        g_pMOMVX_Languages->LoadCurrentLanguage();
    // The dashboards' items make their settings by their kinds.
    if (g_pMOMVX_Controls != nullptr)
        RegisterControlKinds(*g_pMOMVX_Controls);
    if (g_pMOMorvex != nullptr) {
        // Window types, units and the rest first (the control styles and
        // families with them): the dashboard sets take the window types
        // of the mode and the dashboards look their styles up.
        if (bModeApplied)
            g_pMOMorvex->ReloadConfiguration();
        else
            g_pMOMorvex->ReloadControlStyles();
        g_pMOMorvex->ReloadModeDependent();
    }

    if (g_pMOMVX_Communications != nullptr && pFrame != nullptr)
        g_pMOMVX_Communications->StartCommunications(pFrame->GetSafeHwnd());

    // The first start of an installation; without the dialog the setting
    // stays, so the migration runs once the dialog is part of the program.
    if (ReadSettingInt("NewInstallation", 0) == 1) {
        if (CShellDialogs* pDialogs = CShellDialogs::Get()) {
            pDialogs->RunInitialization();
            if (g_pMOMVX_Languages != nullptr)
                g_pMOMVX_Languages->LoadCurrentLanguage();
        }
    }

    // The frame stays hidden while its title and working mode are applied, so it first appears,
    // maximised, in its final state.
    if (pFrame != nullptr) {
        pFrame->ShowWindow(SW_HIDE);
        pFrame->UpdateWindow();
        pFrame->UpdateTitle();
        CMOMVX_WorkingModes::ApplyModeToFrame(CurrentWorkingMode, CurrentSoftwarePackage);
        pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    }
    SettleCutOffRides();

    if (ReadSettingInt("Setup_IntroDialog", 0) != 0)
        RunIntro();

    if (pFrame != nullptr)
        pFrame->SetStartupComplete(TRUE);
    // Set only at the very end, because two things depend on it: OnIdle starts the postponed work,
    // and ExitInstance makes rescue copies. A first start that fails earlier does neither.
    m_bStartupComplete = TRUE;
    m_bAfterFirstPaintPending = TRUE;
    unlock();
    return TRUE;
}

void CMorvexApp::RunAfterFirstPaint()
{
    // Cleared before the work begins, so an idle call that arrives while the trees are filled or a
    // warning is open does not start it a second time.
    m_bAfterFirstPaintPending = FALSE;
    // The tree bar waits hidden for a recalled file; its trees read the
    // folders, which grow with the rider's files.
    if (CMainFrame* pFrame = GetMorvexMainFrame()) {
        pFrame->RefillPersonalDirectoriesTree();
        pFrame->RefillRaceDirectoriesTree();
        pFrame->RefillActivityDirectoriesTree();
        pFrame->FillTablesTree();
        pFrame->RefillMorvexTree();
    }
    // Its warnings come over the frame rather than before it.
    CheckSystem();
}

BOOL CMorvexApp::OnIdle(LONG lCount)
{
    const BOOL bMore = CWinAppEx::OnIdle(lCount);
    // Idle comes when nothing is left to paint: the frame is drawn.
    if (m_bAfterFirstPaintPending && m_bStartupComplete) {
        // TRUE asks for another idle round, because the work just done may have left new updates
        // behind; the base class's answer was taken before it ran.
        RunAfterFirstPaint();
        return TRUE;
    }
    return bMore;
}

BOOL CMorvexApp::IsPacedIdleMessage(const MSG* pMsg)
{
    // The bikes' traffic: their packets and what the device workers hand
    // the GUI thread (a race's values come ten times a second a bike).
    return pMsg->message == WM_COMM_PACKET || pMsg->message == CDeviceGuiDispatcher::WM_DEVICE_GUI_REQUEST ||
           CWinAppEx::IsPacedIdleMessage(pMsg);
}

void CMorvexApp::SettleCutOffRides()
{
    const std::vector<CString> kept = CRideMarkers::SettleCutOffRides(PersonalFilesDirectory);
    if (kept.empty())
        return;
    // Each name is added with a line break in front, and Mid(1) drops the first one. Two kept
    // files a and b give "\na\nb", which is shown as "a\nb".
    CString strFiles;
    for (const CString& strPath : kept)
        strFiles += "\n" + AfxPathFileName(strPath);
    CString strText;
    strText.Format(GetResourceString(IDS_PFL_RIDES_CUT_OFF).GetString(), strFiles.Mid(1).GetString());
    ShowInfoMessage(strText, GetMorvexMainFrame(), FALSE);
}

void CMorvexApp::RunIntro()
{
    CShellDialogs* pDialogs = CShellDialogs::Get();
    if (pDialogs == nullptr)
        return;
    const BOOL bRaceMode = CurrentWorkingMode == WORKINGMODE_RACE;
    const int nChoice = bRaceMode ? pDialogs->RunRaceIntro() : pDialogs->RunPersonalFileIntro();
    // Zero means that no command is sent. In race mode the personal-file choices 1 to 3 and the
    // transfer, 6, end as zero, while 4 and 5 work in both modes. Choice 11 opens the page
    // directly and also leaves zero.
    UINT nCommand = 0;
    switch (nChoice) {
    case 1: nCommand = bRaceMode ? 0 : ID_PFL_MONITOR; break;
    case 2: nCommand = bRaceMode ? 0 : ID_PFL_OPEN_DATABASE; break;
    case 3: nCommand = bRaceMode ? 0 : ID_PFL_OPEN_DIRECT; break;
    case 4: nCommand = ID_RACE_MENU; break;
    case 5: nCommand = ID_RACE_OPEN_DATABASE; break;
    case 6: nCommand = bRaceMode ? 0 : ID_TRANSFER_DATA; break;
    case 11: OpenWebPage(); break;
    default: break;
    }
    if (CMainFrame* pFrame = GetMorvexMainFrame(); nCommand != 0 && pFrame != nullptr)
        pFrame->SendMessage(WM_COMMAND, nCommand, 0);
}

// Checks in turn that the stored sub-device exists, that its device type is known and that the
// type is enabled. A failed check shows the device list, and leaving the list with FALSE ends the
// start-up. On a new installation the setting is missing, so the id is -1 and the list appears at
// once.
BOOL CMorvexApp::SelectCurrentDevice()
{
    SetCurrentSubdevice(ReadSettingInt("Morvex_CurrentSubdevice", -1), FALSE);

    auto runDevicesList = [this]() -> BOOL {
        ShowInfoMessageById(IDS_DEFINE_CURRENT_DEVICE, GetMorvexMainFrame(), FALSE);
        CShellDialogs* pDialogs = CShellDialogs::Get();
        // Without the list the step is skipped.
        return pDialogs == nullptr || pDialogs->RunDevicesList();
    };

    const BOOL bExists = g_pMPA_SubDevicesSet != nullptr && CurrentSubdeviceId != -1 &&
                         g_pMPA_SubDevicesSet->SubDeviceIdExists(CurrentSubdeviceId);
    if (!bExists) {
        if (!runDevicesList())
            return FALSE;
    } else {
        BroadcastToFrames(TRUE, UPD_DATABASE_CHANGED);
    }

    // Read after the first check, so that a device just chosen in the list is the one whose type
    // is examined.
    const CString strDeviceType =
        g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetDeviceTypeById(CurrentSubdeviceId) : CString();
    if (g_pMPA_DevicesSet == nullptr || !g_pMPA_DevicesSet->DeviceTypeExists(strDeviceType)) {
        if (!runDevicesList())
            return FALSE;
    }
    if (g_pMPA_DevicesSet == nullptr ||
        !g_pMPA_DevicesSet->GetDeviceFeature(strDeviceType, CMPA_DevicesSet::FeatureEnabled)) {
        if (!runDevicesList())
            return FALSE;
    }
    return TRUE;
}

// Only warns: the answer is TRUE whatever is found, and a figure the source cannot supply is
// passed over. With 80 MiB in total, the first limit of 60 is met but the recommended 100 is not,
// so the milder message appears.
BOOL CMorvexApp::CheckSystem()
{
    CSystemInfoSource& source = m_pSystemInfo != nullptr ? *m_pSystemInfo : g_procSystemInfo;
    CString strText;

    ULONGLONG nTotal = 0;
    if (source.GetTotalPhysicalMemory(nTotal)) {
        if (nTotal < MinimumTotalMemory) {
            strText.Format(GetResourceString(IDS_TOTAL_MEMORY_TOO_LOW).GetString(), ToMiB(nTotal));
            ShowInfoMessage(strText, nullptr, FALSE);
        } else if (nTotal < RecommendedTotalMemory) {
            strText.Format(GetResourceString(IDS_TOTAL_MEMORY_LOW).GetString(), ToMiB(nTotal));
            ShowInfoMessage(strText, nullptr, FALSE);
        }
    }
    ULONGLONG nAvailable = 0;
    if (source.GetAvailablePhysicalMemory(nAvailable) && nAvailable < MinimumFreeMemory) {
        strText.Format(GetResourceString(IDS_FREE_MEMORY_LOW).GetString(), ToMiB(nAvailable));
        ShowInfoMessage(strText, nullptr, FALSE);
    }
    DWORD dwType = 0;
    DWORD dwMHz = 0;
    if (source.GetProcessor(dwType, dwMHz) && dwMHz < MinimumProcessorMHz) {
        strText.Format(GetResourceString(IDS_PROCESSOR_TOO_SLOW).GetString(), GetProcessorName(dwType).GetString(),
                       static_cast<int>(dwMHz), static_cast<int>(MinimumProcessorMHz));
        ShowInfoMessage(strText, nullptr, FALSE);
    }
    return TRUE;
}

// Matches exact numbers only: 586 gives "Intel Pentium", while 587 falls through to "UNKNOWN".
CString CMorvexApp::GetProcessorName(DWORD dwType)
{
    struct ProcessorName {
        DWORD dwType;
        LPCTSTR pszName;
    };
    static const ProcessorName Names[] = {
        {386, "Intel 386"},          {486, "Intel 486"},
        {586, "Intel Pentium"},      {601, "PowerPC 601"},
        {603, "PowerPC 603"},        {604, "PowerPC 604"},
        {606, "PowerPC 603+"},       {609, "PowerPC 604+"},
        {620, "PowerPC 620"},        {626, "Intel Pentium Pro"},
        {646, "Intel Pentium Celeron"}, {686, "Intel Pentium II"},
        {786, "Intel Pentium III"},  {4000, "MIPS R4000"},
        {21064, "Alpha 21064"},      {21066, "Alpha 21066"},
        {21164, "Alpha 21164"},
    };
    for (const ProcessorName& name : Names) {
        if (name.dwType == dwType)
            return name.pszName;
    }
    return "UNKNOWN";
}

int CMorvexApp::ExitInstance()
{
    // A failed start calls this method itself, so it may be called again later. The second call
    // only returns the stored code and repeats neither the copies nor the base class's clean-up.
    if (m_bExitDone)
        return m_nExitCode;
    m_bExitDone = TRUE;
    {
        CWaitCursor wait;
        if (m_bStartupComplete) {
            CRescueOperations defaultOperations;
            CRescueOperations& operations =
                m_pRescueOperations != nullptr ? *m_pRescueOperations : defaultOperations;
            m_lastRescue = MakeRescueCopiesAndCompact(
                PersonalFilesDirectory, ParametersDatabasePath, PersonalsDatabasePath,
                GetDatabasePassword(MorvexDatabaseKind::Parameters),
                GetDatabasePassword(MorvexDatabaseKind::Personals), operations);
            // One report for the whole shut-down; the databases are as they were.
            if (!m_lastRescue.Succeeded()) {
                ShowInfoMessage("The databases could not be compacted at exit (" + m_lastRescue.strFailure +
                                    "). They were left as they were.",
                                nullptr, FALSE);
            }
        }
    }
    CDeviceGuiDispatcher::Uninstall();
    m_nExitCode = CWinAppEx::ExitInstance();
    return m_nExitCode;
}

// Only remembers the key and passes the message on unchanged. Keys pressed together with Alt
// arrive as WM_SYSKEYDOWN and do not alter m_nLastKey.
BOOL CMorvexApp::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg != nullptr && pMsg->message == WM_KEYDOWN)
        m_nLastKey = static_cast<UINT>(pMsg->wParam);
    return CWinAppEx::PreTranslateMessage(pMsg);
}

// The first template that answers FALSE stops the round, and with it the closing. Documents asked
// before that point may already have been saved.
BOOL CMorvexApp::SaveAllModified()
{
    // The templates are not in the framework's list, so the main frame's
    // close asks their documents here.
    for (auto& [nId, pTemplate] : m_templates) {
        if (pTemplate != nullptr && !pTemplate->SaveAllModified())
            return FALSE;
    }
    return CWinAppEx::SaveAllModified();
}

// Both parts are needed: the base call reaches only the templates in the framework's list, and
// those in m_templates are not there.
void CMorvexApp::CloseAllFileDocuments()
{
    for (auto& [nId, pTemplate] : m_templates) {
        if (pTemplate != nullptr)
            pTemplate->CloseAllDocuments(FALSE);
    }
    CloseAllDocuments(FALSE);
}

void CMorvexApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}

// ---- Templates ----

CMorvexDocTemplate* CMorvexApp::GetDocTemplate(int nTemplateId)
{
    const DocumentTemplateRow* pRow = FindDocumentTemplateRow(nTemplateId);
    if (pRow == nullptr)
        return nullptr;
    // Templates are made at the first request and then reused, so a given id always yields the
    // same object. m_templates owns it, and callers must not delete it. A failed class lookup is
    // not stored, so a later request tries again.
    auto it = m_templates.find(nTemplateId);
    if (it != m_templates.end())
        return it->second.get();
    CRuntimeClass* pDocClass = FindTemplateClass(pRow->pszDocumentClass);
    CRuntimeClass* pFrameClass = FindTemplateClass(pRow->pszFrameClass);
    CRuntimeClass* pViewClass = FindTemplateClass(pRow->pszViewClass);
    // A class whose part is not built in yet: no template.
    if (pDocClass == nullptr || pFrameClass == nullptr || pViewClass == nullptr)
        return nullptr;
    auto pTemplate = std::make_unique<CMorvexDocTemplate>(pRow->nResourceId, pDocClass, pFrameClass, pViewClass);
    CMorvexDocTemplate* pResult = pTemplate.get();
    m_templates.emplace(nTemplateId, std::move(pTemplate));
    return pResult;
}

CRuntimeClass* CMorvexApp::FindTemplateClass(LPCSTR lpszClassName)
{
    return CRuntimeClass::FromName(lpszClassName);
}

CDocument* CMorvexApp::OpenFileDocument(int nTemplateId, COpenFileHelper* pFiles)
{
    CMorvexDocTemplate* pTemplate = GetDocTemplate(nTemplateId);
    if (pTemplate == nullptr || pFiles == nullptr || pFiles->GetCount() == 0)
        return nullptr;
    // The list is lent to the template only while the document opens, and the pointer is cleared
    // afterwards because the caller owns the list. Only the first entry's path is passed on
    // directly, and its sub-device becomes the current one before the document is opened.
    pTemplate->m_pOpenFiles = pFiles;
    const COpenFile* pEntry = pFiles->GetAt(0);
    if (g_pMPA_SubDevicesSet != nullptr)
        SetCurrentSubdevice(g_pMPA_SubDevicesSet->GetSubDeviceId(pEntry->m_strSubDeviceType), TRUE);
    CDocument* pDocument = pTemplate->OpenDocumentFile(pEntry->m_strFileName, TRUE);
    pTemplate->m_pOpenFiles = nullptr;
    return pDocument;
}

// ---- The maker's page ----

void CMorvexApp::OpenWebPage()
{
    const CString strAddress = AfxGetInstallationString(WebPageSettingName, WebPageDefault);
    OpenWebAddress(strAddress);
}

// ---- The frame's client area ----

LRESULT MdiClientWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // wParam carries the device context to paint on. Returning 1 tells Windows that the background
    // is done, so the previous procedure does not paint over the colour.
    if (message == WM_ERASEBKGND) {
        RECT rc {};
        ::GetClientRect(hWnd, &rc);
        if (CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
            pDC->FillSolidRect(&rc, MdiClientBackground);
        return 1;
    }
    // After a change of size, the whole client area is painted at once through the branch above.
    // The message then still goes to the previous procedure, which has its own work to do on
    // WM_SIZE, such as fitting a maximised child.
    if (message == WM_SIZE) {
        if (HDC hDC = ::GetDC(hWnd)) {
            ::SendMessage(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0);
            ::ReleaseDC(hWnd, hDC);
        }
    }
    if (g_pfnOldMdiClientProc != nullptr)
        return ::CallWindowProc(g_pfnOldMdiClientProc, hWnd, message, wParam, lParam);
    return ::DefWindowProc(hWnd, message, wParam, lParam);
}
