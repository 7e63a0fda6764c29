#pragma once
// The push button of the control family: a rounded, gradient-filled panel
// with an optional picture, a shadowed caption and a gloss highlight, shown
// in one of four looks (normal, hover, pressed, disabled) rendered ahead
// into images of the panel's size. A click by the mouse, or by Space or
// Enter, posts WM_CTRL_COMMAND to the notification target.
//
// Themes: a dialog-header button (201) tells its parent of every left
// button press; the person-history buttons (204, 205) move the shown
// person-history interval back or forward on a mouse click.
//
// A key-up clicks only after this button's own key-down: the Enter that
// closed a dialog in front must not click the focused button behind it.

#include "controls/base/CMorvexPresentationControl.h"
#include "controls/button/CButtonLayoutParams.h"

#include <array>
#include <memory>

class CMOMVX_ControlStyleButton;

// The themes the button acts on itself.
enum : int {
    BUTTON_THEME_DIALOG_HEADER = 201,
    BUTTON_THEME_HISTORY_SHIFT_LEFT = 204,
    BUTTON_THEME_HISTORY_SHIFT_RIGHT = 205,
};

class CMorvexButton : public CMorvexPresentationControl {
    DECLARE_DYNCREATE(CMorvexButton)
    DECLARE_MESSAGE_MAP()
public:
    // The size the design preview's push-pin picture is shown at.
    static constexpr int kSamplePictureSize = 32;
    static constexpr const char* kSampleCaption = "Proba 1 2 3";

    CMorvexButton();
    ~CMorvexButton() override;

    // Every theme of the kind's table, also while its provider class is
    // not built: the button's own theme behaviour does not need it.
    BOOL SupportsTheme(int nThemeId) override;
    using CMorvexPresentationControl::MoveToRect;
    // Re-renders the looks only when the panel's size or scale changed.
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void ResetContent() override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override;
    void ApplyStyle() override;
    const CRuntimeClass* GetThemeClass(int nThemeId) override;
    void SetText(const CString& text) override;
    // Takes the bitmap (owned from now on); a size of 0 or less in either
    // direction takes the bitmap's own.
    void SetPicture(Gdiplus::Bitmap* pBitmap, int nWidth, int nHeight) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;

    // Runs on every click, before the notification is posted.
    virtual void OnClicked();
    virtual void RenderStateImages();

    // --- What tests and hosts look at -----------------------------------------
    const CButtonLayoutParams& GetLayoutParams() const { return m_layout; }
    CMOMVX_ControlStyleButton* GetButtonStyle() const { return m_pButtonStyle; }
    BOOL IsPressed() const { return m_bPressed; }
    BOOL IsHover() const { return m_bHover; }
    BOOL IsKeyDown() const { return m_bKeyDown; }
    Gdiplus::Bitmap* GetPicture() const { return m_pPicture.get(); }
    Gdiplus::Bitmap* GetStateImage(int nState) const { return m_images[static_cast<size_t>(nState)].get(); }
    // The look DrawContentLayer shows now.
    int GetShownState() const;
    // How often the looks were rendered.
    int GetRenderCount() const { return m_nRenders; }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);

private:
    void TrackLeave();
    BOOL IsInHitRect(CPoint point) const;
    int GetThemeId() const;
    // A new measuring graphics, the style into the layout, and the layout
    // fitted again where the button has a place.
    void AttachButtonStyle();
    void FreeImages();
    // Themes 204 and 205: the person-history interval one step on.
    void StepPersonHistory(BOOL bForward);

    CMOMVX_ControlStyleButton* m_pButtonStyle = nullptr;
    CButtonLayoutParams m_layout;
    BOOL m_bPressed = FALSE;
    BOOL m_bHover = FALSE;
    BOOL m_bKeyDown = FALSE;
    std::array<std::unique_ptr<Gdiplus::Bitmap>, BUTTON_STATE_COUNT> m_images;
    std::unique_ptr<Gdiplus::Bitmap> m_pPicture;
    BOOL m_bTrackLeave = TRUE;
    BOOL m_bLeaveTracked = FALSE;
    // What the looks were rendered at.
    Gdiplus::SizeF m_renderedSize{-1.0f, -1.0f};
    float m_fRenderedScale = 0.0f;
    int m_nRenders = 0;
};
