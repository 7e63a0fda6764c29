#pragma once
// Where the model-B import takes its sessions from: a USB stick or the
// bike. Each picture button writes its source to the settings and ends
// with OK; the close box and Esc write nothing. The check box that keeps
// the dialog from showing is never visible.

#include "controls/dialogbase/CMorvexDialog.h"
#include "platform/afx/CMFCButton.h"
#include "res/resource.h"

class CDlgDEV_TransferSessionsSource : public CMorvexDialog {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_DEV_TRANSFER_SOURCE };
    enum : int { SourceUsbStick = 1, SourceDevice = 2 };

    explicit CDlgDEV_TransferSessionsSource(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    CMFCButton m_buttonStick;
    CMFCButton m_buttonDevice;

protected:
    afx_msg void OnUsbStick();
    afx_msg void OnDevice();
    afx_msg void OnShowDialog();

private:
    void Choose(int nSource);
};
