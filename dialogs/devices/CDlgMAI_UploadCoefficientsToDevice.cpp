#include "dialogs/devices/CDlgMAI_UploadCoefficientsToDevice.h"

#include "config/CMOMVX_Devices.h"
#include "device/CComHelper.h"
#include "device/CMorvexCommunication.h"
#include "dialogs/devices/CDlgMAI_FTDIDevices.h"
#include "dialogs/devices/DeviceFileChoice.h"
#include "model/CMainFrameAccess.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CWinApp.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

CMOMVX_Device* PickWithPicker(CWnd* pOwner)
{
    CDlgMAI_FTDIDevices picker(TRUE, 0, pOwner);
    return picker.DoModal() == IDOK ? picker.pickedDevice : nullptr;
}

// The file's bytes; FALSE when it cannot be opened for reading.
BOOL ReadWholeFile(const CString& strPath, std::string& bytes)
{
    std::ifstream file(strPath.GetString(), std::ios::binary);
    if (!file)
        return FALSE;
    std::ostringstream text;
    text << file.rdbuf();
    bytes = text.str();
    return !file.bad();
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgMAI_UploadCoefficientsToDevice, CMorvexDialog)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_MAI_UPLOAD_REPEAT, &CDlgMAI_UploadCoefficientsToDevice::OnRepeat)
    ON_BN_CLICKED(IDC_MAI_UPLOAD_BROWSE, &CDlgMAI_UploadCoefficientsToDevice::OnBrowse)
    ON_BN_CLICKED(IDC_MAI_UPLOAD_AUTODETECT, &CDlgMAI_UploadCoefficientsToDevice::OnAutodetect)
END_MESSAGE_MAP()

CDlgMAI_UploadCoefficientsToDevice::CDlgMAI_UploadCoefficientsToDevice(CMOMVX_Device* pDevice, CWnd* pParent)
    : CMorvexDialog(IDD, pParent, FALSE), device(pDevice), pickDevice(&PickWithPicker)
{
    SetCentredOverOwner();
    chooseFile = [](CWnd* pOwner, CString& strPath) {
        return ChooseDeviceFile(pOwner, IDS_COEFFICIENTS_FILTER, IDS_OPEN_COEFFICIENTS, strPath);
    };
}

CDlgMAI_UploadCoefficientsToDevice::~CDlgMAI_UploadCoefficientsToDevice() = default;

BOOL CDlgMAI_UploadCoefficientsToDevice::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->SetFocus();
    m_helper = std::make_unique<CComHelper>();
    if (!OpenDevice())
        return FALSE;
    if (Browse())
        Upload();
    return FALSE;
}

void CDlgMAI_UploadCoefficientsToDevice::OnDestroy()
{
    KillTimer(SendTimer);
    m_helper.reset();
    CMorvexDialog::OnDestroy();
}

BOOL CDlgMAI_UploadCoefficientsToDevice::OpenDevice()
{
    BOOL bOpened = FALSE;
    if (m_helper != nullptr && device != nullptr && g_pMOMVX_Devices != nullptr) {
        m_helper->Close();
        CMainFrameAccess* pFrame = CMainFrameAccess::Get();
        bOpened = m_helper->Open(pFrame != nullptr ? pFrame->GetCommunicationMutex() : nullptr, this, nullptr,
                                 device, 0);
    }
    if (!bOpened)
        ShowInfoMessage("Error by connecting to device!", AfxGetMainWnd(), FALSE);
    return bOpened;
}

BOOL CDlgMAI_UploadCoefficientsToDevice::IsOpen() const
{
    return m_helper != nullptr && m_helper->GetCommunication() != nullptr;
}

CString CDlgMAI_UploadCoefficientsToDevice::Report(LPCTSTR lpszHeading) const
{
    CString strText;
    strText.Format("%s\r\n\r\nDevice\t\t:  %s\r\nSerial Nr.\t:  %s\r\nFile\t\t:  %s\r\n", lpszHeading,
                   device != nullptr ? device->GetName().GetString() : "",
                   device != nullptr ? device->m_strSerialNumber.GetString() : "", filePath.GetString());
    return strText;
}

void CDlgMAI_UploadCoefficientsToDevice::ShowLog()
{
    SetDlgItemText(IDC_MAI_UPLOAD_LOG, logText);
}

void CDlgMAI_UploadCoefficientsToDevice::OnBrowse()
{
    Browse();
}

BOOL CDlgMAI_UploadCoefficientsToDevice::Browse()
{
    CString strPath;
    if (!chooseFile || !chooseFile(this, strPath))
        return FALSE;
    filePath = strPath;
    logText = Report("New file is opened!");
    ShowLog();
    return TRUE;
}

void CDlgMAI_UploadCoefficientsToDevice::OnAutodetect()
{
    Autodetect();
}

void CDlgMAI_UploadCoefficientsToDevice::Autodetect()
{
    CMOMVX_Device* pPicked = pickDevice ? pickDevice(this) : nullptr;
    if (pPicked == nullptr)
        return;
    KillTimer(SendTimer);
    sendStep = 0;
    device = pPicked;
    OpenDevice();
    logText = Report("New device is detected!");
    ShowLog();
}

void CDlgMAI_UploadCoefficientsToDevice::OnRepeat()
{
    Upload();
}

void CDlgMAI_UploadCoefficientsToDevice::Upload()
{
    if (sendStep != 0)
        return;
    logText = Report("Uploading in process!");
    ShowLog();
    std::string bytes;
    CoefficientsFileValues read;
    if (!ReadWholeFile(filePath, bytes)) {
        ShowInfoMessage("Error by coefficients file opening!", AfxGetMainWnd(), FALSE);
    } else if (!ParseCoefficientsFile(bytes, read)) {
        ShowInfoMessage("This is not valid coefficients file!", AfxGetMainWnd(), FALSE);
    } else {
        values = read;
        BYTE payload[6] = {};
        MakeSensorIdPayload(values.sensorId, payload);
        Send(SensorIdCommand, payload, 6);
        sendStep = 1;
        SetTimer(SendTimer, SendPause, nullptr);
        return;
    }
    logText = Report("Error by uploading!");
    ShowLog();
}

void CDlgMAI_UploadCoefficientsToDevice::Send(int nCommand, const BYTE* pPayload, int nLength)
{
    if (IsOpen())
        m_helper->GetCommunication()->SendCommand(FALSE, nCommand, TRUE, pPayload, nLength);
}

void CDlgMAI_UploadCoefficientsToDevice::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != SendTimer) {
        CMorvexDialog::OnTimer(nIDEvent);
        return;
    }
    KillTimer(SendTimer);
    if (sendStep == 1) {
        BYTE payload[24] = {};
        MakeCoefficientsPayload(values, payload);
        Send(CoefficientsCommand, payload, 24);
        sendStep = 2;
        SetTimer(SendTimer, SendPause, nullptr);
        return;
    }
    sendStep = 0;
    CString strValues;
    strValues.Format("\r\nSensor Id\t:  %d\r\n\r\nCoef A\t\t:  %.5f\r\nCoef B\t\t:  %.3f\r\nCoef C\t\t:  %.2f\r\n\r\n"
                     "Crank length\t:  %.0f\r\n",
                     values.sensorId, values.a, values.b, values.c, values.crankLength);
    logText = Report("Uploading of coefficients is finished!") + strValues;
    ShowLog();
}
