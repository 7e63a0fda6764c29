#pragma once
// CDialogBar: a control bar whose controls come from a dialog template.
// It takes the template's size (m_sizeDefault) in every layout, runs the
// dialog keys (Tab, arrows, mnemonics) among its controls, sends its
// controls' commands to its owner (the frame) and enables, checks and
// titles them at idle through the frame's update handlers.

#include "platform/afx/CControlBar.h"
#include "platform/base/ResourceFormats.h"

class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)
    DECLARE_MESSAGE_MAP()
public:
    CDialogBar();
    ~CDialogBar() override;

    // nStyle: the CBRS_* alignment and borders (plus window styles such as
    // WS_VISIBLE); the template's own style is replaced by a child's.
    virtual BOOL Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID);
    virtual BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);
    // The same from a template in memory.
    virtual BOOL CreateIndirect(CWnd* pParentWnd, const DialogTemplate& dialogTemplate, UINT nStyle, UINT nID);

    // The template's size; the stretched length with bStretch.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Each child control with an id: its update handler through pTarget
    // (Enable -> EnableWindow, SetCheck -> BM_SETCHECK, SetText ->
    // SetWindowText); without one and bDisableIfNoHndler, buttons are
    // disabled.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CSize m_sizeDefault;

protected:
    // Controls' commands and notifications go to the owner (the frame).
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
};
