#pragma once
// The analysis mode: by time, with the time filter typed as "MM:SS", or by
// pedal revolutions. OK stores both settings and tells every view.

#include "controls/dialogbase/CMorvexDialog.h"
#include "platform/afx/CComboBox.h"
#include "res/resource.h"

class CDlgMAI_ChangeAnalyseMode : public CMorvexDialog {
    DECLARE_DYNAMIC(CDlgMAI_ChangeAnalyseMode)
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_MAI_CHANGE_ANALYSE_MODE };

    explicit CDlgMAI_ChangeAnalyseMode(CWnd* pParent);

    int GetAnalysisType() const { return m_nType; }
    int GetTimeFilter() const { return m_nSeconds; }
    BOOL IsTimeValid() const { return m_bTimeValid; }
    // "MM:SS" of the seconds (minutes within the hour).
    static CString FormatMinSec(int nSeconds);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnTimeChanged();
    afx_msg void OnModeChanged();

private:
    void CheckTime();
    void UpdateControls();

    CComboBox m_mode;
    int m_nType = 0;
    int m_nSeconds = 1;
    BOOL m_bTimeValid = TRUE;
    BOOL m_bChanged = FALSE;
    BOOL m_bFilling = FALSE;
};
