/*
 * Carries out the main frame's menu commands: opening and monitoring personal and race files,
 * database upkeep, device dialogs, transfers, setup and the editors. A handler typically asks the
 * installed shell dialogs for a choice, gathers the chosen file into a COpenFileHelper and passes
 * that to OpenFileDocument, after which the new frame gets its view and is shown. Recall files run
 * through OpenFiles, while monitor documents are opened by OnMonitor and OpenRace directly. Lists
 * that must outlast a single call, such as the race files and the transferred files, are kept on
 * CMainFrame. A model-B transfer comes in two halves: the handler stores the files and starts a
 * timer, and OnTransferFinished goes on when the timer's message arrives.
 */
#include "app/CMainFrameCommands.h"

#include "app/CMainFrame.h"
#include "app/CMorvexApp.h"
#include "app/CShellDialogs.h"
#include "db/CDB_MorvexPersonals.h"
#include "db/CDB_PFL.h"
#include "db/CDB_RFL.h"
#include "db/CMOTable.h"
#include "db/CMPA_ComputerRacesSet.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPA_TrainingComponentsToDeviceSet.h"
#include "db/CMPA_TrainingsSet.h"
#include "db/DatabaseFileHelpers.h"
#include "db/DatabaseMaintenance.h"
#include "db/CMorvexDB.h"
#include "db/FileCheckSupport.h"
#include "db/generated/ParametersSets.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "model/CMOMVX_Errors.h"
#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_ComputerRaces.h"
#include "config/CMOMVX_Trainings.h"
#include "model/COpenFileHelper.h"
#include "config/CurrentSubdevice.h"
#include "model/gui/MessageBoxes.h"
#include "model/MorvexGlobals.h"
#include "model/MorvexHelpers.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CView.h"
#include "platform/base/FileSystem.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/UiServices.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "res/resource.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Person.h"
#include "session/FileProperties.h"
#include "views/documents/CMorvexCldFrm.h"
#include "views/documents/CMorvexDocument.h"

#include <memory>
#include <vector>

namespace {

// Document kinds and file kinds of the opening views.
constexpr ULONGLONG KindPersonalMonitor = 16;
constexpr ULONGLONG KindPersonalRecall = 32;
constexpr ULONGLONG KindRaceRecall = 512;
// Document kinds, file kinds and template ids are separate number series that share values. 32 is
// personal recall as a document kind, a race file as a file kind and race recall as a template, so
// one constant can't stand in for another.
constexpr int FileKindPersonal = 16;
constexpr int FileKindRace = 32;

// Race templates are fixed, unlike the personal ones, which depend on the working mode
// (GetRecallTemplateId, GetMonitorTemplateId).
constexpr int RaceMonitorTemplate = 16;
constexpr int RaceRecallTemplate = 32;
constexpr int RaceViewType = 128;

constexpr UINT SetupFirstPage = 2305;
// Bits that RunSetup reports in its changed mask; OnSetup tests each on its own, so both can be
// set at once.
constexpr DWORD SetupLanguageChanged = 0x10;
constexpr DWORD SetupWorkingModeChanged = 0x20;

// The sub-device types of the two models.
constexpr LPCTSTR ModelASubDeviceType = "SDE_ZENTROVA";
constexpr LPCTSTR ModelBSubDeviceType = "SDE_ZENTROVA_B";

// The folder of a USB stick the model-B transfer reads the sessions from.
constexpr LPCTSTR UsbStickSessionsFolder = "ZENTROVA Morvex/Persons/";

// Null while no shell dialogs are installed, so a handler tests the result first, unless
// EnsureDeviceConnected has already returned TRUE, which proves that they are there.
CShellDialogs* Dialogs() { return CShellDialogs::Get(); }

std::vector<CString> ToVector(const CStringArray& array)
{
    std::vector<CString> result;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        result.push_back(array.GetAt(i));
    return result;
}

// Replaces the whole content of the array; an empty vector leaves it empty.
void AssignArray(CStringArray& array, const std::vector<CString>& values)
{
    array.RemoveAll();
    for (const CString& value : values)
        array.Add(value);
}

void RecheckCommunications()
{
    if (g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->RecheckDefinitions(TRUE);
}

// Gives 0 when the parameter table is missing. For the transfer settings that means no source
// dialog and no source, so OnTransferData then ends without doing anything.
int SettingInt(LPCTSTR lpszKey)
{
    return g_pMPA_ParametersSet != nullptr ? g_pMPA_ParametersSet->GetParameterInt(lpszKey) : 0;
}

// A file that failed its check is not opened; when no errors dialog took
// the findings, the user is still told why nothing opened.
void ReportUnshownFindings(UINT nTextId, const CString& path, CWnd* pParent)
{
    // With a presenter installed the findings are left to it and stay in the list; without one, a
    // message is shown only if there are findings to report.
    if (HasErrorsDialogPresenter() || g_pMOMVX_Errors == nullptr || g_pMOMVX_Errors->IsEmpty())
        return;
    ShowInfoMessage(FormatFileText(nTextId, path), pParent, FALSE);
    // OpenFiles calls this once per rejected file, so the findings must go before the next file is
    // checked, or they would count as that file's own.
    g_pMOMVX_Errors->RemoveAll();
}

// The window-less end of the model-B transfer's delay.
void TransferFinishedTimerProc(HWND hWnd, UINT, UINT_PTR nIDEvent, DWORD)
{
    ::KillTimer(hWnd, nIDEvent);
    ::PostMessage(hWnd, WM_TRANSFER_FINISHED, 0, 0);
}

// The riders of the main frame's person list as the new monitor file takes
// them: a person per rider's new file, carrying the rider's data the
// basic-data dialog wrote into it (the monitor's save writes the person's
// data over the file's [GENERAL] row). A person handed out belongs to
// the file that asked (its Init takes it into the tree at once); those never
// asked for go with the list. Installed while the document opens.
class CFramePersonList : public CMonitorPersonList {
public:
    // The list installed so far is remembered before this one takes its place, so the destructor
    // can put it back. Such objects must therefore be destroyed in the reverse order of their
    // creation, which local variables ensure.
    explicit CFramePersonList(const std::vector<CString>& files) : m_pPrevious(CMonitorPersonList::Get())
    {
        for (const CString& strFile : files) {
            auto pPerson = std::make_unique<CMOPFL_MoPerson>();
            pPerson->TakeRiderOf(strFile);
            m_persons.push_back(std::move(pPerson));
        }
        // Installed only after every person has been built, so nobody can see a half-filled list.
        CMonitorPersonList::Set(this);
    }
    ~CFramePersonList() override { CMonitorPersonList::Set(m_pPrevious); }
    // A copy would put the previous list back a second time when destroyed, while this object
    // might still be the installed one.
    CFramePersonList(const CFramePersonList&) = delete;
    CFramePersonList& operator=(const CFramePersonList&) = delete;

    int GetPersonCount() const override { return static_cast<int>(m_persons.size()); }
    // Hands over ownership: release() empties the slot, so asking for the same index again gives
    // null. The count doesn't shrink, and a caller can go from 0 to GetPersonCount() - 1 while
    // taking persons out.
    CMOPFL_Person* GetPersonAt(int nIndex) const override
    {
        if (nIndex < 0 || nIndex >= GetPersonCount())
            return nullptr;
        return m_persons[static_cast<size_t>(nIndex)].release();
    }

private:
    CMonitorPersonList* m_pPrevious;
    // Mutable because the interface's GetPersonAt is const, yet giving a person away changes its
    // slot.
    mutable std::vector<std::unique_ptr<CMOPFL_MoPerson>> m_persons;
};

} // namespace

// The result has three meanings: a positive number is the most child frames allowed, 0 is no
// limit, and a negative number is an unsupported system. Version 3 gives 10, 7 gives 20, 12 gives
// 0, and 1 or 5 gives -1. OpenFiles must test for the negative case before it compares counts.
int GetOpenFilesLimit(int nWindowsVersion)
{
    if (nWindowsVersion >= 2 && nWindowsVersion <= 4)
        return 10;
    if (nWindowsVersion >= 6 && nWindowsVersion <= 11)
        return 20;
    if (nWindowsVersion > 11)
        return 0;
    return -1;
}

void RefreshPersonalDatabase(BOOL bAsk, CProgressStepTarget* pProgress)
{
    CDB_MorvexPersonals personals(PersonalsDatabasePath);
    personals.RefreshPersonalDatabase(FALSE, bAsk, pProgress, FileKindPersonal);
}

void RefreshRaceDatabase(BOOL bAsk, CProgressStepTarget* pProgress)
{
    CDB_MorvexPersonals personals(PersonalsDatabasePath);
    personals.RefreshRaceDatabase(bAsk, pProgress);
}

// Mode 2 has its own template; every other mode shares the default one. Mode 2 gives 8 for recall
// and 4 for the monitor, mode 1 gives 2 and 1.
int GetRecallTemplateId(int nWorkingMode) { return nWorkingMode == 2 ? 8 : 2; }

int GetMonitorTemplateId(int nWorkingMode) { return nWorkingMode == 2 ? 4 : 1; }

// The two range entries cover every id between their ends, not just the commands listed here. A
// new command whose id falls inside such a range is also greyed while a child frame is active, so
// the numbering in the resource header matters.
BEGIN_MESSAGE_MAP(CMainFrameCommands, CCmdTarget)
    ON_COMMAND(ID_DEVICE_LIST, &CMainFrameCommands::OnDeviceList)
    ON_UPDATE_COMMAND_UI(ID_DEVICE_LIST, &CMainFrameCommands::OnUpdateDeviceList)
    ON_COMMAND(ID_SENSORS_CALIBRATION, &CMainFrameCommands::OnSensorsCalibration)
    ON_COMMAND(ID_COMPANY_CALIBRATION, &CMainFrameCommands::OnCompanyCalibration)
    ON_COMMAND(ID_TRANSFER_DATA, &CMainFrameCommands::OnTransferData)
    ON_COMMAND(ID_REMOTE, &CMainFrameCommands::OnRemote)
    ON_COMMAND(ID_SENSORS_CHECK, &CMainFrameCommands::OnSensorsCheck)
    ON_COMMAND(ID_SETUP, &CMainFrameCommands::OnSetup)
    ON_UPDATE_COMMAND_UI(ID_SETUP, &CMainFrameCommands::OnUpdateNoActiveChild)
    ON_COMMAND(ID_UPDATE_FIRMWARE, &CMainFrameCommands::OnUpdateFirmware)
    ON_COMMAND(ID_PFL_MONITOR, &CMainFrameCommands::OnMonitor)
    ON_COMMAND(ID_PFL_OPEN_DATABASE, &CMainFrameCommands::OnOpenFromDatabase)
    ON_COMMAND(ID_PFL_OPEN_DIRECT, &CMainFrameCommands::OnOpenDirect)
    ON_UPDATE_COMMAND_UI_RANGE(ID_PFL_MONITOR, ID_PFL_OPEN_DIRECT, &CMainFrameCommands::OnUpdateNoActiveChild)
    ON_COMMAND(ID_PFL_PROPERTIES, &CMainFrameCommands::OnPersonalFileProperties)
    ON_COMMAND(ID_DATABASE_PROPERTIES, &CMainFrameCommands::OnDatabaseProperties)
    ON_COMMAND(ID_CLEAR_PERSONAL_DATABASE, &CMainFrameCommands::OnClearPersonalDatabase)
    ON_COMMAND(ID_CLEAR_PERSONAL_DATABASE_FILES, &CMainFrameCommands::OnClearPersonalDatabaseFiles)
    ON_COMMAND(ID_IMPORT_PERSONAL_FILES, &CMainFrameCommands::OnImportPersonalFiles)
    ON_COMMAND(ID_REFRESH_PERSONAL_DATABASE, &CMainFrameCommands::OnRefreshPersonalDatabase)
    ON_COMMAND(ID_TEST_PERSONAL_FILE, &CMainFrameCommands::OnTestPersonalFile)
    ON_COMMAND(ID_TEST_PERSONAL_FILES, &CMainFrameCommands::OnTestPersonalFiles)
    ON_COMMAND(ID_COMPACT_PERSONAL_FILES, &CMainFrameCommands::OnCompactPersonalFiles)
    ON_COMMAND(ID_EDIT_TRAININGS, &CMainFrameCommands::OnEditTrainings)
    ON_UPDATE_COMMAND_UI(ID_EDIT_TRAININGS, &CMainFrameCommands::OnUpdateEditTrainings)
    ON_COMMAND(ID_EDIT_COMPUTER_RACES, &CMainFrameCommands::OnEditComputerRaces)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COMPUTER_RACES, &CMainFrameCommands::OnUpdateEditComputerRaces)
    ON_COMMAND(ID_RACE, &CMainFrameCommands::OnRace)
    ON_COMMAND(ID_RACE_MENU, &CMainFrameCommands::OnRace)
    ON_COMMAND(ID_RACE_OPEN_DATABASE, &CMainFrameCommands::OnRaceOpenDatabase)
    ON_COMMAND(ID_RACE_BASIC_DATA, &CMainFrameCommands::OnRaceBasicData)
    ON_UPDATE_COMMAND_UI_RANGE(ID_RACE, ID_RACE_BASIC_DATA, &CMainFrameCommands::OnUpdateNoActiveChild)
    ON_COMMAND(ID_RFL_PROPERTIES, &CMainFrameCommands::OnRaceFileProperties)
    ON_COMMAND(ID_RACE_DATABASE_PROPERTIES, &CMainFrameCommands::OnDatabaseProperties)
    ON_COMMAND(ID_CLEAR_RACE_DATABASE, &CMainFrameCommands::OnClearRaceDatabase)
    ON_COMMAND(ID_CLEAR_RACE_DATABASE_FILES, &CMainFrameCommands::OnClearRaceDatabaseFiles)
    ON_COMMAND(ID_IMPORT_RACE_FILES, &CMainFrameCommands::OnImportRaceFiles)
    ON_COMMAND(ID_REFRESH_RACE_DATABASE, &CMainFrameCommands::OnRefreshRaceDatabase)
    ON_COMMAND(ID_TEST_RACE_FILE, &CMainFrameCommands::OnTestRaceFile)
    ON_COMMAND(ID_TEST_RACE_FILES, &CMainFrameCommands::OnTestRaceFiles)
    ON_COMMAND(ID_COMPACT_RACE_FILES, &CMainFrameCommands::OnCompactRaceFiles)
    ON_COMMAND(ID_EDIT_WORKOUTS, &CMainFrameCommands::OnEditWorkouts)
    ON_COMMAND(ID_UPLOAD_COEFFICIENTS, &CMainFrameCommands::OnUploadCoefficients)
END_MESSAGE_MAP()

CMainFrameCommands::CMainFrameCommands(CMainFrame& frame) : m_frame(frame) {}

CMainFrameCommands::~CMainFrameCommands() = default;

// ---- Seams and small helpers ----

int CMainFrameCommands::QueryWindowsVersion() const { return GetWindowsVersion(); }

// The helper stays the caller's, a local object that is gone soon after the call. Null means that
// nothing was opened, either because there is no application object or because the application
// returned no document.
CDocument* CMainFrameCommands::OpenFileDocument(int nTemplateId, COpenFileHelper& files)
{
    CMorvexApp* pApp = GetMorvexApp();
    return pApp != nullptr ? pApp->OpenFileDocument(nTemplateId, &files) : nullptr;
}

// Goes through the document's views and returns the first parent frame that really is a
// CMorvexCldFrm; the class test is what makes the static cast valid. A null document, one without
// views or one in other frames gives null, which ShowOpenedFrame accepts.
CMorvexCldFrm* CMainFrameCommands::FrameOfDocument(CDocument* pDocument)
{
    if (pDocument == nullptr)
        return nullptr;
    POSITION pos = pDocument->GetFirstViewPosition();
    while (pos != nullptr) {
        CView* pView = pDocument->GetNextView(pos);
        CFrameWnd* pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr;
        if (pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CMorvexCldFrm)))
            return static_cast<CMorvexCldFrm*>(pFrame);
    }
    return nullptr;
}

// Looks up in two steps: the sub-device type gives the device type, and that together with both
// kinds gives the view. Callers switch only for a result above 0, so the -1 for missing tables
// leaves the frame in the view it opened with.
int CMainFrameCommands::GetOpeningView(ULONGLONG nDocumentKind, int nFileKind, const CString& strSubDeviceType)
{
    if (g_pMPA_DevicesSet == nullptr || g_pMPA_SubDevicesSet == nullptr)
        return -1;
    const CString strDeviceType = g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(strSubDeviceType);
    return g_pMPA_DevicesSet->GetOpeningView(nDocumentKind, nFileKind, strDeviceType);
}

void CMainFrameCommands::ShowOpenedFrame(CMorvexCldFrm* pFrame, int nViewType)
{
    if (pFrame == nullptr)
        return;
    // The view is switched before the frame is shown maximised, so the frame comes up with its
    // opening view already chosen.
    if (nViewType > 0)
        pFrame->SwitchView(static_cast<ULONGLONG>(nViewType), TRUE, TRUE);
    pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    // SW_SHOW keeps the current size, so the frame stays maximised.
    pFrame->ShowWindow(SW_SHOW);
}

BOOL CMainFrameCommands::IsChildFrameActive() const { return m_frame.MDIGetActive() != nullptr; }

// Stricter than IsChildFrameActive, which accepts any MDI child: an active child of another class
// gives null here, though it still counts as active for the menu updates.
CMorvexCldFrm* CMainFrameCommands::ActiveFrame() const
{
    CMDIChildWnd* pActive = m_frame.MDIGetActive();
    if (pActive == nullptr || !pActive->IsKindOf(RUNTIME_CLASS(CMorvexCldFrm)))
        return nullptr;
    return static_cast<CMorvexCldFrm*>(pActive);
}

// TRUE also guarantees that the shell dialogs exist, because a missing instance gives FALSE. The
// device handlers rely on this when they use Dialogs() afterwards without a test.
BOOL CMainFrameCommands::EnsureDeviceConnected()
{
    CShellDialogs* pDialogs = Dialogs();
    return pDialogs != nullptr && pDialogs->RunDeviceAutodetect();
}

// ---- The per-file open procedure ----

CDocument* CMainFrameCommands::OpenRecallFiles(const std::vector<CString>& paths, BOOL bRace, BOOL bSwitchView)
{
    // The files are not checked one by one here, unlike those from the personal database search or
    // the file dialog, which call OpenFiles with the check switched on.
    return OpenFiles(paths, bRace, bSwitchView, FALSE);
}

// Opens each path as a document of its own and returns the last one opened, or null if none was. A
// file that is already open, fails its check, collects nothing or gets no document is skipped and
// the loop goes on; an unsupported system or a reached limit ends the loop. Documents opened
// before that stay open and are still finished below.
CDocument* CMainFrameCommands::OpenFiles(const std::vector<CString>& paths, BOOL bRace, BOOL bSwitchView,
                                         BOOL bCheckEach)
{
    const ULONGLONG nKind = bRace ? KindRaceRecall : KindPersonalRecall;
    const int nFileKind = bRace ? FileKindRace : FileKindPersonal;
    const int nTemplate = bRace ? RaceRecallTemplate : GetRecallTemplateId(CurrentWorkingMode);
    CDocument* pLast = nullptr;
    CString strLastType;
    for (const CString& path : paths) {
        // A skipped file doesn't become the last document. If every path is open already, the
        // result is null and no frame is brought forward.
        if (IsFileAlreadyOpen(path, 0))
            continue;
        const int nLimit = GetOpenFilesLimit(QueryWindowsVersion());
        if (nLimit < 0) {
            ShowInfoMessageById(IDS_OS_NOT_SUPPORTED, &m_frame, 1);
            break;
        }
        // Tested again for every path, because documents opened by earlier passes can raise the
        // count. With a limit of 20, a count of 19 still lets the file through and a count of 20
        // stops the loop. A limit of 0 never stops it.
        if (nLimit > 0 && m_frame.GetChildFrameCount() >= nLimit) {
            ShowInfoMessageById(IDS_OPEN_FILES_LIMIT, &m_frame, 1);
            break;
        }
        // A fresh helper for each path, so no document is handed files collected for an earlier
        // one.
        COpenFileHelper files;
        // The check objects hold the file exclusively: gone before the
        // document opens it.
        if (bRace) {
            CDB_RFL file(path, FALSE);
            if (bCheckEach && !file.CheckFile(TRUE, TRUE)) {
                ReportUnshownFindings(IDS_RFL_NOT_VALID_FILE, path, &m_frame);
                continue;
            }
            file.CollectFiles(files, FALSE, nullptr, nullptr);
        } else {
            CDB_PFL file(path, FALSE);
            if (bCheckEach && !file.CheckFile(TRUE, TRUE)) {
                ReportUnshownFindings(IDS_PFL_NOT_VALID_FILE, path, &m_frame);
                continue;
            }
            file.CollectFiles(files, FALSE, nullptr, nullptr);
        }
        // Such a file is passed over without a message. The test also makes GetAt(0) below valid.
        if (files.GetCount() == 0)
            continue;
        const CString strType = files.GetAt(0)->m_strSubDeviceType;
        CDocument* pDocument = OpenFileDocument(nTemplate, files);
        if (pDocument == nullptr)
            continue;
        // Sent once per document and only after it exists, so receivers are never told about a
        // file that could not be opened.
        BroadcastUpdate(FALSE, -1, -1, bRace ? UPD_RACE_FILE_OPENED : UPD_FILE_OPENED, 1);
        // With bSwitchView every document gets its opening view; without it only the last one
        // does, through FinishOpening.
        if (bSwitchView) {
            if (CMorvexCldFrm* pFrame = FrameOfDocument(pDocument)) {
                const int nView = GetOpeningView(nKind, nFileKind, strType);
                if (nView > 0)
                    pFrame->SwitchView(static_cast<ULONGLONG>(nView), TRUE, TRUE);
            }
        }
        pLast = pDocument;
        // Kept in step with pLast, so the view chosen in FinishOpening belongs to the last opened
        // file and not to a later path that failed.
        strLastType = strType;
    }
    // Also reached after a break, so files opened before the limit was hit are shown properly.
    if (pLast != nullptr)
        FinishOpening(pLast, nKind, nFileKind, strLastType);
    return pLast;
}

void CMainFrameCommands::FinishOpening(CDocument* pLast, ULONGLONG nDocumentKind, int nFileKind,
                                       const CString& strSubDeviceType)
{
    ShowOpenedFrame(FrameOfDocument(pLast), GetOpeningView(nDocumentKind, nFileKind, strSubDeviceType));
    // Done once for the whole batch, after the last document's frame has its view and is on
    // screen.
    m_frame.ShowHiddenChildFrames();
}

// ---- Device list, device set-up ----

void CMainFrameCommands::OnDeviceList() {}

void CMainFrameCommands::OnUpdateDeviceList(CCmdUI* pCmdUI)
{
    BOOL bDisable = !IsChildFrameActive();
    if (bDisable)
        bDisable = g_pMPA_DevicesSet != nullptr && g_pMPA_DevicesSet->CountEnabledDevices() <= 1;
    if (bDisable) {
        CString strDeviceType;
        if (g_pMPA_SubDevicesSet != nullptr)
            strDeviceType = g_pMPA_SubDevicesSet->GetDeviceTypeById(CurrentSubdeviceId);
        // The set isn't tested again: strDeviceType can only be non-empty if the set existed
        // above, and the && keeps the call from running otherwise.
        bDisable = !strDeviceType.IsEmpty() && g_pMPA_SubDevicesSet->OpenByDeviceType(strDeviceType) == 1;
    }
    pCmdUI->Enable(!bDisable);
}

void CMainFrameCommands::OnSensorsCalibration()
{
    if (!EnsureDeviceConnected())
        return;
    Dialogs()->RunCalibration(0, 4006);
}

void CMainFrameCommands::OnCompanyCalibration()
{
    if (!EnsureDeviceConnected())
        return;
    Dialogs()->RunCompanyCalibration(4018);
}

void CMainFrameCommands::OnRemote()
{
    if (!EnsureDeviceConnected())
        return;
    CWaitCursor wait;
    Dialogs()->RunRemote();
}

void CMainFrameCommands::OnSensorsCheck()
{
    if (!EnsureDeviceConnected())
        return;
    // Uses the same dialog call as OnSensorsCalibration; the first argument, 1 here and 0 there,
    // tells the two apart.
    Dialogs()->RunCalibration(1, 4016);
}

void CMainFrameCommands::OnUpdateFirmware()
{
    CShellDialogs* pDialogs = Dialogs();
    if (pDialogs == nullptr || !pDialogs->RunSelectDevice())
        return;
    // Read only after the selection dialog has closed, so any change it makes to the current
    // sub-device counts. Model A needs an adapter chosen first, model B doesn't, and for other
    // types nothing happens.
    const CString strType = CurrentSubdeviceTypeKey;
    if (strType.CompareNoCase(ModelASubDeviceType) == 0) {
        CString strAdapter;
        if (pDialogs->RunFtdiDevices(strAdapter)) {
            CWaitCursor wait;
            pDialogs->RunProgramDeviceModelA(strAdapter);
        }
    } else if (strType.CompareNoCase(ModelBSubDeviceType) == 0) {
        CWaitCursor wait;
        pDialogs->RunProgramDeviceModelB();
    }
}

void CMainFrameCommands::OnEditWorkouts()
{
    CShellDialogs* pDialogs = Dialogs();
    if (pDialogs == nullptr)
        return;
    CWaitCursor wait;
    pDialogs->RunEditWorkouts(&m_frame);
}

void CMainFrameCommands::OnUploadCoefficients()
{
    CShellDialogs* pDialogs = Dialogs();
    if (pDialogs == nullptr)
        return;
    CString strAdapter;
    // Declared outside the block because the block exists to end the first wait cursor before the
    // second one is made, and the result has to survive it.
    BOOL bChosen = FALSE;
    {
        CWaitCursor wait;
        bChosen = pDialogs->RunFtdiDevices(strAdapter);
    }
    if (bChosen) {
        CWaitCursor wait;
        pDialogs->RunUploadCoefficients(strAdapter);
    }
}

// ---- Setup ----

void CMainFrameCommands::OnSetup()
{
    CShellDialogs* pDialogs = Dialogs();
    if (pDialogs == nullptr)
        return;
    DWORD dwChanged = 0;
    BOOL bOk = FALSE;
    {
        CWaitCursor wait;
        bOk = pDialogs->RunSetup(SetupFirstPage, dwChanged);
    }
    // A cancelled setup sends no broadcast at all, whatever the mask holds.
    if (!bOk)
        return;
    if (dwChanged & SetupLanguageChanged)
        BroadcastUpdate(TRUE, -1, -1, UPD_LANGUAGE_CHANGED);
    if (dwChanged & SetupWorkingModeChanged)
        BroadcastUpdate(TRUE, -1, -1, UPD_WORKING_MODE_CHANGED);
    // Sent after every accepted setup, even with an empty mask, and always last. A mask of 0x30
    // gives language, working mode and bar setup in that order; a mask of 0 gives only the bar
    // setup.
    BroadcastUpdate(TRUE, -1, -1, UPD_APPLY_BAR_SETUP);
}

// Shared by setup and the commands that open or start personal and race files: they are available
// only while no MDI child is active.
void CMainFrameCommands::OnUpdateNoActiveChild(CCmdUI* pCmdUI) { pCmdUI->Enable(!IsChildFrameActive()); }

// ---- Personal files ----

void CMainFrameCommands::OnMonitor()
{
    // The template comes first, so without it the user isn't taken through the device search for
    // nothing.
    if (!CheckPersonalFileTemplate() || !EnsureDeviceConnected())
        return;
    // Exists from here to the reset at the end of the handler, which is reached after a cancelled
    // dialog and a failed opening too. Outside this command the pointer is not left set by it.
    m_frame.m_pPersonList = std::make_unique<std::vector<CString>>();
    CString strNewFile;
    if (Dialogs()->RunPersonBasicData(CurrentSubdeviceTypeKey, 1, strNewFile)) {
        m_frame.m_pPersonList->push_back(strNewFile);
        CWaitCursor wait;
        COpenFileHelper files;
        {
            // The block closes the file before OpenFileDocument opens it, for the same reason as
            // in OpenFiles.
            CDB_PFL file(m_frame.m_pPersonList->front(), FALSE);
            file.CollectFiles(files, FALSE, nullptr, nullptr);
        }
        if (files.GetCount() > 0) {
            const CString strType = files.GetAt(0)->m_strSubDeviceType;
            // The monitor file takes its riders from the person list.
            const CFramePersonList riders(*m_frame.m_pPersonList);
            // The riders object has to be a named local: it must stay installed throughout this
            // call, and its destructor then puts the previous list back and frees the persons
            // nobody took.
            if (OpenFileDocument(GetMonitorTemplateId(CurrentWorkingMode), files) != nullptr) {
                // Counts on the new document's frame being the active MDI child by now; if
                // ActiveFrame gives null, ShowOpenedFrame does nothing.
                ShowOpenedFrame(ActiveFrame(), GetOpeningView(KindPersonalMonitor, FileKindPersonal, strType));
            }
        }
    }
    m_frame.m_pPersonList.reset();
}

void CMainFrameCommands::OnOpenFromDatabase()
{
    CShellDialogs* pDialogs = Dialogs();
    std::vector<CString> paths;
    if (pDialogs == nullptr || !pDialogs->RunFindPersonalFiles(paths))
        return;
    // Windows lets only one window be locked at a time, so the call can fail. The lock is released
    // below only if it was obtained here, because unlocking otherwise would end a lock held by
    // someone else.
    const BOOL bLocked = m_frame.LockWindowUpdate();
    OpenFiles(paths, FALSE, FALSE, TRUE);
    if (bLocked)
        m_frame.UnlockWindowUpdate();
}

void CMainFrameCommands::OnOpenDirect()
{
    const CString strFilter = GetResourceString(IDS_PERSONAL_FILES_FILTER);
    const CString strTitle = GetResourceString(IDS_OPEN_PERSONAL_FILE_TITLE);
    // Held by pointer so that the wait cursor covers only the construction, while the dialog
    // itself lives on past the block.
    std::unique_ptr<CFileDialog> pDialog;
    {
        CWaitCursor wait;
        pDialog = std::make_unique<CFileDialog>(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_EXPLORER, strFilter,
                                                &m_frame);
        // The structure keeps only the pointer, so strTitle must stay alive and unchanged until
        // DoModal has returned.
        pDialog->m_ofn.lpstrTitle = strTitle;
        pDialog->m_ofn.lpstrInitialDir = PersonalFilesDirectory;
    }
    if (pDialog->DoModal() != IDOK)
        return;
    // The chosen file goes the same way as those from the database search: checked first, then
    // opened for recall.
    OpenFiles({pDialog->GetPathName()}, FALSE, FALSE, TRUE);
}

void CMainFrameCommands::OnPersonalFileProperties() { ShowPersonalFileProperties(11, nullptr); }

void CMainFrameCommands::OnDatabaseProperties() { ShowDatabaseProperties(); }

void CMainFrameCommands::OnClearPersonalDatabase()
{
    // The database object lives only for this one call; the other clear and import handlers
    // likewise make their own, so none of them shares state with another.
    CDB_MorvexPersonals personals(PersonalsDatabasePath);
    personals.ClearPersonalDatabase(TRUE, FileKindPersonal, TRUE);
}

void CMainFrameCommands::OnClearPersonalDatabaseFiles()
{
    CDB_MorvexPersonals personals(PersonalsDatabasePath);
    personals.ClearPersonalDatabaseAndFiles(TRUE);
}

void CMainFrameCommands::OnImportPersonalFiles()
{
    CDB_MorvexPersonals personals(PersonalsDatabasePath);
    personals.ImportPersonalFiles();
}

void CMainFrameCommands::OnRefreshPersonalDatabase() { RefreshPersonalDatabase(TRUE, nullptr); }

void CMainFrameCommands::OnTestPersonalFile() { TestPersonalFile(nullptr); }

void CMainFrameCommands::OnTestPersonalFiles()
{
    // Starts from an empty list of files, and does nothing if no maintenance dialogs are
    // installed.
    if (CMaintenanceDialogs* pDialogs = CMaintenanceDialogs::Get())
        pDialogs->ShowBadFiles({}, BadFilesKindPersonal);
}

void CMainFrameCommands::OnCompactPersonalFiles() { CompactAllPersonalFiles(); }

// ---- Races ----

void CMainFrameCommands::OpenRace(BOOL bRaceBasicDataOnly)
{
    if (!CheckRaceFileTemplate())
        return;
    CShellDialogs* pDialogs = Dialogs();
    if (pDialogs == nullptr)
        return;
    // Emptied before the dialog runs, so a cancelled race start leaves no files of an earlier race
    // behind. Editing only the basic data keeps the list as it is.
    if (!bRaceBasicDataOnly)
        m_frame.m_raceFiles.RemoveAll();
    std::vector<CString> paths;
    // The dialog runs in both cases because its call comes first in the condition. With
    // bRaceBasicDataOnly the command ends here even after OK.
    if (!pDialogs->RunRaceBasicData(paths) || bRaceBasicDataOnly || paths.empty())
        return;
    CWaitCursor wait;
    // Every path goes into the frame's list, but only the first one is opened: three paths give
    // three entries in m_raceFiles and one document, built from paths.front().
    for (const CString& path : paths)
        m_frame.m_raceFiles.Add(path);
    COpenFileHelper files;
    {
        CDB_RFL file(paths.front(), FALSE);
        file.CollectFiles(files, FALSE, nullptr, nullptr);
    }
    if (files.GetCount() == 0 || OpenFileDocument(RaceMonitorTemplate, files) == nullptr)
        return;
    // The race monitor has a fixed view, so no device table is asked as it is for personal files.
    ShowOpenedFrame(ActiveFrame(), RaceViewType);
}

void CMainFrameCommands::OnRace() { OpenRace(FALSE); }

void CMainFrameCommands::OnRaceBasicData() { OpenRace(TRUE); }

void CMainFrameCommands::OnRaceOpenDatabase()
{
    CShellDialogs* pDialogs = Dialogs();
    std::vector<CString> paths;
    if (pDialogs == nullptr || !pDialogs->RunFindRaces(paths))
        return;
    // Holds everything that was chosen, including files that OpenRecallFiles then skips or leaves
    // out because of the limit.
    AssignArray(m_frame.m_raceFiles, paths);
    OpenRecallFiles(paths, TRUE, TRUE);
}

void CMainFrameCommands::OnRaceFileProperties() { ShowRaceFileProperties(11, nullptr); }

void CMainFrameCommands::OnClearRaceDatabase()
{
    CDB_MorvexPersonals personals(PersonalsDatabasePath);
    personals.ClearRaceDatabase(TRUE);
}

void CMainFrameCommands::OnClearRaceDatabaseFiles()
{
    CDB_MorvexPersonals personals(PersonalsDatabasePath);
    personals.ClearRaceDatabaseAndFiles(TRUE);
}

void CMainFrameCommands::OnImportRaceFiles()
{
    CDB_MorvexPersonals personals(PersonalsDatabasePath);
    personals.ImportRaceFiles();
}

void CMainFrameCommands::OnRefreshRaceDatabase() { RefreshRaceDatabase(TRUE, nullptr); }

void CMainFrameCommands::OnTestRaceFile() { TestRaceFile(nullptr); }

void CMainFrameCommands::OnTestRaceFiles()
{
    if (CMaintenanceDialogs* pDialogs = CMaintenanceDialogs::Get())
        pDialogs->ShowBadFiles({}, BadFilesKindRace);
}

void CMainFrameCommands::OnCompactRaceFiles() { CompactAllRaceFiles(); }

// ---- Transfers ----

void CMainFrameCommands::OnTransferData()
{
    int nDeviceId = -1;
    if (g_pMPA_SubDevicesSet != nullptr)
        nDeviceId = g_pMPA_SubDevicesSet->GetDeviceIdOfSubDeviceId(CurrentSubdeviceId);
    // A missing device table is treated like a device without the feature: the user gets the
    // message and no dialog opens.
    if (g_pMPA_DevicesSet == nullptr ||
        !g_pMPA_DevicesSet->GetDeviceFeatureById(nDeviceId, CMPA_DevicesSet::FeatureTransfer)) {
        ShowInfoMessageById(IDS_NO_TRANSFER_CAPABILITY, &m_frame, 0);
        return;
    }
    CShellDialogs* pDialogs = Dialogs();
    if (pDialogs == nullptr)
        return;
    if (SettingInt("TransferSessionsSource_ShowDialog") != 0 && !pDialogs->RunTransferSessionsSource())
        return;
    // Read after the source dialog, so a source stored there takes effect at once. 1 is the USB
    // stick and 2 the connected device; any other value does nothing.
    const int nSource = SettingInt("TransferSessionsSource");
    std::vector<CString> files;
    if (nSource == 1) {
        CString strDrive;
        if (!pDialogs->RunUsbSticksList(strDrive))
            return;
        // The import builds its paths from the stick's root; the current
        // directory stays the program's.
        const DWORD dwAttributes =
            strDrive.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(AfxPathCombine(strDrive, UsbStickSessionsFolder));
        // The failure value has to be tested by itself: it is 0xFFFFFFFF, every bit set, so the
        // directory bit alone (0x10) would make a missing folder look like a present one. A drive
        // left empty is given the same value, since joining it with the folder would test a path
        // relative to the current directory.
        if (dwAttributes == INVALID_FILE_ATTRIBUTES || (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            ShowInfoMessageById(IDS_SESSIONS_SOURCE_INVALID, &m_frame, 0);
            return;
        }
        if (pDialogs->RunTransferSessionsModelB(strDrive, files))
            ScheduleTransferFinished(files);
    } else if (nSource == 2) {
        if (!EnsureDeviceConnected())
            return;
        // The models by their sub-device type: the ids differ between
        // installations.
        if (CurrentSubdeviceTypeKey.CompareNoCase(ModelASubDeviceType) == 0) {
            if (!CheckPersonalFileTemplate())
                return;
            BOOL bOk = FALSE;
            {
                CWaitCursor wait;
                bOk = pDialogs->RunTransferModelA(files);
            }
            // Model A needs no delay and no closing dialog: its files are opened right away, each
            // in its own opening view.
            if (bOk)
                OpenRecallFiles(files, FALSE, TRUE);
        } else if (CurrentSubdeviceTypeKey.CompareNoCase(ModelBSubDeviceType) == 0) {
            // After a success the recheck is left to OnTransferFinished at the end of the delay. A
            // failure starts no timer, so it has to be done here.
            if (pDialogs->RunTransferSessionsModelB("", files))
                ScheduleTransferFinished(files);
            else
                RecheckCommunications();
        }
    }
}

// The files are stored on the frame because the message sent after the delay carries no data. The
// timer fires once: its procedure kills it and posts WM_TRANSFER_FINISHED to the frame. A further
// transfer within the delay replaces the list, and setting the same timer id restarts the wait, so
// only the newer files are offered.
void CMainFrameCommands::ScheduleTransferFinished(const std::vector<CString>& files)
{
    AssignArray(m_frame.m_transferredFiles, files);
    // The device needs the pause before its files are read; a timer keeps
    // the GUI running meanwhile.
    const HWND hWnd = AfxSafeHwnd(&m_frame);
    if (hWnd != nullptr)
        ::SetTimer(hWnd, TransferFinishedTimerId, TransferFinishedDelay, &TransferFinishedTimerProc);
}

LRESULT CMainFrameCommands::OnTransferFinished()
{
    CShellDialogs* pDialogs = Dialogs();
    if (m_frame.m_transferredFiles.GetSize() > 0 && pDialogs != nullptr) {
        std::vector<CString> chosen;
        // Results 2 and 3 pass the chosen files to the same dialog, with 1 or 2 as its first
        // argument, and like an unknown result they leave the remembered list untouched.
        switch (pDialogs->RunTransferFinished(ToVector(m_frame.m_transferredFiles), chosen)) {
        case 1:
            // The list shrinks to the chosen files, so if this handler runs again, it offers only
            // those.
            AssignArray(m_frame.m_transferredFiles, chosen);
            OpenRecallFiles(chosen, FALSE, TRUE);
            break;
        case 2:
            pDialogs->RunTrainingPeaks(1, chosen);
            break;
        case 3:
            pDialogs->RunTrainingPeaks(2, chosen);
            break;
        case 4:
            // Forgotten files are not offered again.
            m_frame.m_transferredFiles.RemoveAll();
            break;
        default:
            break;
        }
    }
    // Runs on every path, even with no files or no dialogs, because ScheduleTransferFinished put
    // it off until now.
    RecheckCommunications();
    return 0;
}

// ---- Editors ----

void CMainFrameCommands::OnEditTrainings()
{
    CShellDialogs* pDialogs = Dialogs();
    CMOMVX_Trainings* pTrainings = g_pMOMVX_Trainings;
    if (pDialogs == nullptr || pTrainings == nullptr)
        return;
    // Loaded before the lookup, so the object handed to the editor comes from the data of the
    // current sub-device type.
    pTrainings->LoadForSubDevice(CurrentSubdeviceTypeKey);
    const CMOID id(CMOMVX_TrainingDevice::TypeId, 0);
    pDialogs->RunEditTrainings(CurrentSubdeviceId, pTrainings->FindDescendant(&id));
    // The dialog's result isn't looked at: the modified mark is taken off and the tree refilled
    // after every run, since the load above has taken place even if nothing was edited.
    pTrainings->SetModified(FALSE, TRUE, FALSE);
    m_frame.RefillMorvexTree();
}

void CMainFrameCommands::OnUpdateEditTrainings(CCmdUI* pCmdUI)
{
    // The program-wide sets exist while their tables do and open with each
    // query: a set that is there counts as open.
    pCmdUI->Enable(g_pMPA_TrainingsSet != nullptr && g_pMPA_TrainingSessionsSet != nullptr &&
                   g_pMPA_TrainingComponentsToDeviceSet != nullptr);
}

void CMainFrameCommands::OnEditComputerRaces()
{
    CShellDialogs* pDialogs = Dialogs();
    CMOMVX_ComputerRaces* pRaces = g_pMOMVX_ComputerRaces;
    if (pDialogs == nullptr || pRaces == nullptr)
        return;
    // Follows the same order as OnEditTrainings: load, find the device's object, edit, clear the
    // mark, refill the tree. The broadcast comes last, when the new objects are in place.
    pRaces->LoadForSubDevice(CurrentSubdeviceTypeKey);
    const CMOID id(CMOMVX_ComputerRaceDevice::TypeId, 0);
    pDialogs->RunEditComputerRaces(CurrentSubdeviceId, pRaces->FindDescendant(&id));
    pRaces->SetModified(FALSE, TRUE, FALSE);
    m_frame.RefillMorvexTree();
    // The races were loaded anew: the computer-race bars of every frame still
    // list the old objects in their choices.
    BroadcastUpdate(TRUE, -1, -1, UPD_COMPUTER_RACES_EDITED);
}

void CMainFrameCommands::OnUpdateEditComputerRaces(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(g_pMPA_ComputerRacesSet != nullptr && g_pMPA_ComputerRaceComponentsToDeviceSet != nullptr);
}
