#pragma once
// The print preview of the person-file pages: Enter never reaches the
// preview's commands, and Tab reaches them only after a short pause.

#include "platform/afx/CPreviewView.h"

class CMorvexPreviewView : public CPreviewView {
    DECLARE_DYNCREATE(CMorvexPreviewView)
public:
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
};
