#pragma once
// The general parameters page: the views a personal file opens with (in
// the device's [DEVICES] row) and the program's bar and dialog switches.
// It keeps the device type it was made for, through any device change.

#include "dialogs/setup/CSetupPropertyPage.h"
#include "res/resource.h"

class CDlgMAI_SetupParameters : public CSetupPropertyPage {
    DECLARE_DYNCREATE(CDlgMAI_SetupParameters)

public:
    static constexpr int kMonitorView = 0;
    static constexpr int kRecallView = 1;

    CDlgMAI_SetupParameters();

    BOOL Apply() override;
    const CString& GetDeviceType() const { return m_strDeviceType; }
    const CString& GetViewKey(int nIndex) const { return nIndex == kMonitorView ? m_strMonitorKey : m_strRecallKey; }

protected:
    BOOL OnInitDialog() override;
    void LoadSettings() override;
    void Fill() override;
    void OnPropertyChanged(CMFCPropertyGridProperty* pProp) override;

private:
    CString m_strDeviceType;
    CString m_strMonitorKey;
    CString m_strRecallKey;
};
