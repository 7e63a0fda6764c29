#pragma once
// Loads a force sensor's calibration from its coefficients file and writes
// it into the bike: the sensor id (command 34), then the coefficients and
// the crank length (command 29) half a second later. The file is only read.

#include "controls/dialogbase/CMorvexDialog.h"
#include "dialogs/devices/CoefficientsFile.h"
#include "res/resource.h"

#include <functional>
#include <memory>

class CComHelper;
class CMOMVX_Device;

class CDlgMAI_UploadCoefficientsToDevice : public CMorvexDialog {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_MAI_UPLOAD_COEFFICIENTS };
    static constexpr UINT_PTR SendTimer = 4;
    static constexpr UINT SendPause = 500;

    CDlgMAI_UploadCoefficientsToDevice(CMOMVX_Device* pDevice, CWnd* pParent = nullptr);
    ~CDlgMAI_UploadCoefficientsToDevice() override;

    BOOL OnInitDialog() override;

    BOOL Browse();
    void Autodetect();
    void Upload();
    BOOL IsOpen() const;

    CMOMVX_Device* device = nullptr;
    CString filePath;
    CString logText;
    // 0 idle; 1 after the sensor id, 2 after the coefficients.
    int sendStep = 0;
    CoefficientsFileValues values;
    std::function<CMOMVX_Device*(CWnd*)> pickDevice;
    // The open-file dialog; TRUE with the chosen path.
    std::function<BOOL(CWnd*, CString&)> chooseFile;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnRepeat();
    afx_msg void OnBrowse();
    afx_msg void OnAutodetect();
    afx_msg void OnDestroy();

private:
    BOOL OpenDevice();
    CString Report(LPCTSTR lpszHeading) const;
    void ShowLog();
    void Send(int nCommand, const BYTE* pPayload, int nLength);

    std::unique_ptr<CComHelper> m_helper;
};
