#pragma once
// The form views of the person-file frames: the base keeps its dialog
// template; CMyFormView is the empty lower pane of a frame's splitter.

#include "platform/afx/CFormView.h"

class CMorvexFormView : public CFormView {
    DECLARE_DYNAMIC(CMorvexFormView)
public:
    UINT GetTemplateId() const { return m_nTemplateId; }

protected:
    explicit CMorvexFormView(UINT nTemplateId);

    UINT m_nTemplateId;
};

class CMyFormView : public CMorvexFormView {
    DECLARE_DYNCREATE(CMyFormView)
    DECLARE_MESSAGE_MAP()
public:
    CMyFormView();
    void OnInitialUpdate() override;

protected:
    // The mouse goes to the default handling only: the pane has no controls.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
};
