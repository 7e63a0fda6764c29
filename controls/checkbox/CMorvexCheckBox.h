#pragma once
// The owner-drawn check box of the dashboards: a caption and a check
// picture (an empty or a crossed box) as one block in a framed, gradient-
// filled panel. Its four looks (normal, hover, pressed, disabled) are
// rendered into images whenever the layout, the style, the caption, the
// pictures or the check state change; drawing copies one of them.
//
// A left click or Space or Enter toggles it, and the notification target
// hears WM_CTRL_BUTTON_CLICKED with the new state. A key acts on its
// release only when its press reached this check box too: the Enter that
// closed a dialog in front never toggles the check box behind it.

#include "controls/base/CMorvexPresentationControl.h"
#include "controls/checkbox/CCheckBoxLayoutParams.h"

#include <memory>

class CMorvexCheckBox : public CMorvexPresentationControl {
    DECLARE_DYNCREATE(CMorvexCheckBox)
    DECLARE_MESSAGE_MAP()
public:
    // The drawn size of the check pictures (the PNG resources
    // IDR_CHECKBOX_UNCHECKED_PNG and IDR_CHECKBOX_CHECKED_PNG).
    static constexpr int kPictureSize = 16;
    static constexpr const char* kSampleCaption = "Proba 1 2 3";

    CMorvexCheckBox();
    CMorvexCheckBox(LPCTSTR lpszCaption, int nDesignWidth, int nDesignHeight);
    ~CMorvexCheckBox() override;

    using CMorvexControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override;
    void ApplyStyle() override;
    const CRuntimeClass* GetThemeClass(int nThemeId) override;
    void SetText(const CString& text) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;

    virtual void RenderStateImages();
    // WM_CTRL_BUTTON_CLICKED to the notification target: wParam this
    // control, lParam 1 checked, 0 not.
    virtual void NotifyOwner();
    virtual void Toggle();
    // Takes both pictures (either may be null) and their drawn size.
    virtual void SetCheckImages(Gdiplus::Bitmap* pUnchecked, Gdiplus::Bitmap* pChecked, int nWidth, int nHeight);
    // Takes the checked picture; a size of -1 keeps the current one.
    void SetCheckedImage(Gdiplus::Bitmap* pChecked, int nWidth, int nHeight);

    BOOL IsChecked() const { return m_bChecked; }
    BOOL IsPressed() const { return m_bPressed; }
    BOOL IsHover() const { return m_bHover; }
    // The key whose press the check box saw and whose release it waits
    // for; 0 for none.
    UINT GetKeyDown() const { return m_nKeyDown; }
    const CCheckBoxLayoutParams& GetLayoutParams() const { return m_layout; }
    Gdiplus::Bitmap* GetStateImage(CheckBoxState state) const;
    // The image DrawContentLayer copies now.
    CheckBoxState GetShownState() const;
    Gdiplus::Bitmap* GetUncheckedImage() const { return m_pUnchecked.get(); }
    Gdiplus::Bitmap* GetCheckedImage() const { return m_pChecked.get(); }

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseHover(UINT nFlags, CPoint point);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);

private:
    void TrackLeave();
    BOOL InBounds(CPoint point) const;
    void RenderState(CheckBoxState state, Gdiplus::Bitmap& target) const;

    BOOL m_bChecked = FALSE;
    std::unique_ptr<Gdiplus::Bitmap> m_pImageNormal;
    std::unique_ptr<Gdiplus::Bitmap> m_pImageHover;
    std::unique_ptr<Gdiplus::Bitmap> m_pImagePressed;
    std::unique_ptr<Gdiplus::Bitmap> m_pImageDisabled;
    BOOL m_bPressed = FALSE;
    BOOL m_bHover = FALSE;
    UINT m_nKeyDown = 0;
    std::unique_ptr<Gdiplus::Bitmap> m_pUnchecked;
    std::unique_ptr<Gdiplus::Bitmap> m_pChecked;
    BOOL m_bTrackLeave = TRUE;
    BOOL m_bLeaveTracked = FALSE;
    // Declared last: it goes first, before the pictures it points at.
    CCheckBoxLayoutParams m_layout;
};
