#include "app/CMorvexShellDialogs.h"

#include "config/CMOMVX_ComputerRaces.h"
#include "config/CMOMVX_Devices.h"
#include "config/CMOMVX_Trainings.h"
#include "config/CMOMVX_WorkingModes.h"
#include "dialogs/calibration/CDlgMAI_Calib.h"
#include "dialogs/calibration/CDlgMAI_CompanyCalib.h"
#include "dialogs/devices/CDlgMAI_DeviceAutodetect.h"
#include "dialogs/devices/CDlgMAI_DevicesList.h"
#include "dialogs/devices/CDlgMAI_ProgramDeviceZentrovaB.h"
#include "dialogs/devices/CDlgMAI_FTDIDevices.h"
#include "dialogs/devices/CDlgMAI_ProgramDeviceZentrova.h"
#include "dialogs/devices/CDlgMAI_UploadCoefficientsToDevice.h"
#include "dialogs/devices/ListedDevices.h"
#include "dialogs/devices/CDlgMAI_SelectDevice.h"
#include "dialogs/files/CDlgMAI_Properties.h"
#include "dialogs/find/CDlgMAI_FindFile.h"
#include "dialogs/initialization/CDlgMAI_Initialization.h"
#include "dialogs/intro/CDlgPFL_Intro.h"
#include "dialogs/intro/CDlgRFL_Intro.h"
#include "dialogs/persons/CPersonBasicDataEntry.h"
#include "dialogs/transfer/CDlgMAI_TrainingPeaks.h"
#include "dialogs/remote/CDlgMAI_Remote.h"
#include "dialogs/transfer/CDlgMAI_Transfer.h"
#include "dialogs/transfer/CDlgMAI_TransferZentrovaB_Finished.h"
#include "dialogs/transfer/CDlgDEV_TransferSessionsSource.h"
#include "dialogs/transfer/CDlgDEV_TransferSessions_ZentrovaB.h"
#include "dialogs/transfer/CDlgDEV_USBSticksList.h"
#include "dialogs/races/CDlgPFL_EditComputerRaces.h"
#include "dialogs/races/CDlgRFL_BasicData.h"
#include "dialogs/races/CDlgRFL_Find.h"
#include "dialogs/setup/CDlgMAI_EditZones.h"
#include "dialogs/setup/CDlgMAI_Setup.h"
#include "dialogs/trainings/CDlgPFL_EditTrainings.h"
#include "model/MorvexGlobals.h"
#include "platform/afx/CWinApp.h"
#include "platform/display/Display.h"

// ---- The devices list ---------------------------------------------------

BOOL CMorvexShellDialogs::RunDevicesList()
{
    CDlgMAI_DevicesList dialog(CDlgMAI_DevicesList::StartupParams());
    return dialog.DoModal() == IDOK;
}

// ---- The first-start initialisation -------------------------------------

void CMorvexShellDialogs::RunInitialization()
{
    const int nModeBefore = CurrentWorkingMode;
    CDlgMAI_Initialization dialog(nullptr);
    dialog.DoModal();
    // The wizard, or the earlier installation's settings, may have stored
    // another working mode: start-up shows the frame in the stored one.
    CMOMVX_WorkingModes::ApplyWorkingMode(FALSE, FALSE);
    if (CurrentWorkingMode != nModeBefore)
        CMOMVX_WorkingModes::ApplyWorkingMode(TRUE, FALSE);
}

// ---- The start-up intro of the personal files ---------------------------

namespace {

// The intro takes a while to make (its pictures): the frame it comes over
// is painted and on the screen first, as the intro's own loop would paint
// it once the intro was made. Only paints: what is posted meanwhile is
// still for that loop.
void ShowMainFrameFirst()
{
    CWnd* pFrame = AfxGetMainWnd();
    if (pFrame == nullptr || !pFrame->IsWindowVisible())
        return;
    pFrame->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GetDisplay()->WaitUntilDrawn(pFrame->GetSafeHwnd(), 250);
}

} // namespace

int CMorvexShellDialogs::RunPersonalFileIntro()
{
    ShowMainFrameFirst();
    // Owned by the main frame, over which it opens centred.
    CDlgPFL_Intro dialog(nullptr);
    return dialog.DoModal() == IDOK ? dialog.GetResult() : -1;
}

// ---- The start-up intro of the races ----------------------------------------

int CMorvexShellDialogs::RunRaceIntro()
{
    ShowMainFrameFirst();
    CDlgRFL_Intro dialog(nullptr);
    return dialog.DoModal() == IDOK ? dialog.GetResult() : -1;
}

// ---- The device autodetection -------------------------------------------

BOOL CMorvexShellDialogs::RunDeviceAutodetect()
{
    CDlgMAI_DeviceAutodetect dialog(nullptr, 1, 0, AfxGetMainWnd());
    return dialog.DoModal() == IDOK;
}

// ---- Transfers ------------------------------------------------------------

BOOL CMorvexShellDialogs::RunTransferModelA(std::vector<CString>& files)
{
    CDlgMAI_Transfer dialog(nullptr, -1, AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    files = dialog.GetTransferredFiles();
    return TRUE;
}

void CMorvexShellDialogs::RunProgramDeviceModelB()
{
    CDlgMAI_ProgramDeviceZentrovaB dialog(AfxGetMainWnd());
    dialog.ensureConnected = [this] { return RunDeviceAutodetect(); };
    dialog.DoModal();
}

BOOL CMorvexShellDialogs::RunTransferSessionsSource()
{
    CDlgDEV_TransferSessionsSource dialog(AfxGetMainWnd());
    return dialog.DoModal() == IDOK;
}

BOOL CMorvexShellDialogs::RunUsbSticksList(CString& strDrive)
{
    CDlgDEV_USBSticksList dialog(AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    strDrive = dialog.m_strChosenRoot;
    return TRUE;
}

BOOL CMorvexShellDialogs::RunTransferSessionsModelB(LPCTSTR lpszRoot, std::vector<CString>& files)
{
    CDlgDEV_TransferSessions_ZentrovaB dialog(lpszRoot != nullptr ? lpszRoot : "", AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    files = dialog.m_importedFiles;
    return TRUE;
}

int CMorvexShellDialogs::RunTransferFinished(const std::vector<CString>& files, std::vector<CString>& chosen)
{
    CDlgMAI_TransferZentrovaB_Finished dialog(&files, AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return -1;
    chosen = dialog.GetResult();
    return dialog.GetChoice();
}

void CMorvexShellDialogs::RunTrainingPeaks(int nMode, const std::vector<CString>& files)
{
    CTrainingPeaksDialogRunner().Run(nMode, files, AfxGetMainWnd());
}

// ---- The device selection -----------------------------------------------

void CMorvexShellDialogs::RunCalibration(int nMode, UINT nPageSet)
{
    CDlgMAI_Calib dialog(nullptr, nMode, nullptr, nullptr, nPageSet, nullptr);
    dialog.DoModal();
}

void CMorvexShellDialogs::RunCompanyCalibration(UINT)
{
    CDlgMAI_CompanyCalib dialog(nullptr, 0, nullptr, nullptr, nullptr);
    dialog.DoModal();
}

BOOL CMorvexShellDialogs::RunSetup(UINT nFirstPage, DWORD& dwChanged)
{
    dwChanged = 0;
    CDlgMAI_Setup dialog(nullptr, 0, 0, static_cast<int>(nFirstPage), AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    dwChanged = dialog.GetChanges();
    return TRUE;
}

// ---- The zones editor -----------------------------------------------------

BOOL CMorvexShellDialogs::RunEditZones(int nZonesFamily, CWnd* pParent)
{
    CDlgMAI_EditZones dialog(nZonesFamily, pParent);
    return dialog.DoModal() == IDOK;
}

BOOL CMorvexShellDialogs::RunSelectDevice()
{
    CDlgMAI_SelectDevice dialog;
    return dialog.DoModal() == IDOK;
}

// ---- Firmware and coefficients -----------------------------------------

BOOL CMorvexShellDialogs::RunFtdiDevices(CString& strAdapter)
{
    CDlgMAI_FTDIDevices dialog(TRUE, 0, AfxGetMainWnd());
    if (dialog.DoModal() != IDOK || dialog.pickedDevice == nullptr)
        return FALSE;
    strAdapter = dialog.pickedDevice->m_strSerialNumber;
    return TRUE;
}

void CMorvexShellDialogs::RunProgramDeviceModelA(LPCTSTR lpszAdapter)
{
    // The object may have gone with its adapter since it was picked.
    CMOMVX_Device* pDevice = FindListedDevice(lpszAdapter);
    if (pDevice == nullptr)
        return;
    CDlgMAI_ProgramDeviceZentrova dialog(pDevice, AfxGetMainWnd());
    dialog.DoModal();
}

void CMorvexShellDialogs::RunUploadCoefficients(LPCTSTR lpszAdapter)
{
    CMOMVX_Device* pDevice = FindListedDevice(lpszAdapter);
    if (pDevice == nullptr)
        return;
    CDlgMAI_UploadCoefficientsToDevice dialog(pDevice, AfxGetMainWnd());
    dialog.DoModal();
}

// ---- The person basic-data dialog --------------------------------------

BOOL CMorvexShellDialogs::RunPersonBasicData(LPCTSTR lpszSubDeviceType, int nMode, CString& strNewFile)
{
    return CPersonBasicDataEntry::RunForNewFile(lpszSubDeviceType, nMode, strNewFile, AfxGetMainWnd());
}

// ---- The find dialog of the personal files ---------------------------------

BOOL CMorvexShellDialogs::RunFindPersonalFiles(std::vector<CString>& paths)
{
    CDlgMAI_FindFile dialog(16, AfxGetMainWnd());
    dialog.m_runTrainingPeaks = [this](int nMode, const std::vector<CString>& files) { RunTrainingPeaks(nMode, files); };
    if (dialog.DoModal() != IDOK)
        return FALSE;
    paths = dialog.m_results;
    return TRUE;
}

// ---- The race basic-data dialog -------------------------------------------

BOOL CMorvexShellDialogs::RunRaceBasicData(std::vector<CString>& paths)
{
    CDlgRFL_BasicData dialog(AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    paths = dialog.m_paths;
    return TRUE;
}

// ---- The race find dialog --------------------------------------------------

BOOL CMorvexShellDialogs::RunFindRaces(std::vector<CString>& paths)
{
    CDlgRFL_Find dialog(AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    paths = dialog.m_files;
    return TRUE;
}

// ---- Training programmes --------------------------------------------------

void CMorvexShellDialogs::RunEditTrainings(int nSubDeviceId, CMorvexObj* pTrainingDevice)
{
    if (pTrainingDevice == nullptr)
        return;
    // Every programme of the sub-device, with the list to switch devices.
    CDlgPFL_EditTrainings dialog(CDlgPFL_EditTrainings::ActionNone, CDlgPFL_EditTrainings::ModeMainFrame, nSubDeviceId,
                                 pTrainingDevice, -1, -1, nullptr);
    dialog.DoModal();
    // What stays in the configuration is what is stored for the current
    // sub-device: no cancelled edit, no programme of another device.
    if (g_pMOMVX_Trainings != nullptr)
        g_pMOMVX_Trainings->LoadForSubDevice(CurrentSubdeviceTypeKey);
}

// ---- Computer races ----

void CMorvexShellDialogs::RunEditComputerRaces(int nSubDeviceId, CMorvexObj* pFirstRace)
{
    CDlgPFL_EditComputerRaces dialog(CDlgPFL_EditComputerRaces::ModeChooseDevice, nSubDeviceId, pFirstRace, -1,
                                     nullptr);
    dialog.DoModal();
    // The editor changed the configuration's own races, maybe of another
    // sub-device: what stays is what is stored for the current one.
    if (g_pMOMVX_ComputerRaces != nullptr)
        g_pMOMVX_ComputerRaces->LoadForSubDevice(CurrentSubdeviceTypeKey);
}

// ---- Object properties ---------------------------------------------------

void CMorvexShellDialogs::RunObjectProperties(CMorvexObj* pObject)
{
    if (pObject == nullptr)
        return;
    CDlgMAI_Properties dialog(CDlgMAI_Properties::KindObject, pObject, 0, AfxGetMainWnd());
    dialog.DoModal();
}

// ---- Installation ---------------------------------------------------------

CMorvexShellDialogs& InstallMorvexShellDialogs()
{
    static CMorvexShellDialogs dialogs;
    CShellDialogs::Set(&dialogs);
    // The logger transfer asks the same dialog for its riders.
    static CPersonBasicDataEntry basicData;
    CPersonBasicDataDialog::Set(&basicData);
    // The upload and export the transfer and find dialogs reach.
    static CTrainingPeaksDialogRunner trainingPeaks;
    CTrainingPeaksRunner::Set(&trainingPeaks);
    return dialogs;
}

// ---- The remote control ---------------------------------------------------

void CMorvexShellDialogs::RunRemote()
{
    CDlgMAI_Remote dialog(nullptr, AfxGetMainWnd());
    dialog.DoModal();
}
