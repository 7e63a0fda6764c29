#pragma once
// The smallest control kind: a framed panel from a real style (the panel
// type's), a caption or sample text, and a mark over its top-right corner
// that reaches outside the drawn rectangle. The gallery, the dashboard
// bench and the control tests use it to exercise the host and the control
// base without the look of any real kind.

#include "config/dashboards/CMCSettings.h"
#include "controls/base/CMorvexControl.h"
#include "controls/base/CParams.h"

class CMCS_TestKind : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_TestKind)
public:
    CMCS_TestKind() = default;
};

class CTestKindLayoutParams : public CParams {
public:
    // Design size and unscaled values from the style; a style that lacks a
    // value keeps the built-in one.
    void AttachStyle(const CMOMVX_ControlStyle* pStyle);
    // Scaled frame, corner, font and mark from the fitted size.
    void Recalculate() override;

    // Unscaled, from the style.
    BOOL m_bScaleWithSize = TRUE;
    float m_fDesignBorder = 1.0f;
    float m_fDesignRadius = 4.0f;
    float m_fDesignMarginX = 4.0f;
    float m_fDesignMarginY = 4.0f;
    float m_fDesignFontSize = 14.0f;   // pixels
    Gdiplus::ARGB m_textColor = 0xFF1F2933;

    // Derived from the fitted size (control coordinates).
    float m_fSizeScale = 1.0f;   // the scale the look follows, also when stretched
    float m_fBorder = 1.0f;
    float m_fRadius = 4.0f;
    float m_fFontSize = 14.0f;
    float m_fMarkRadius = 10.0f;
    Gdiplus::RectF m_rcText;
    int m_nRecalculations = 0;
};

class CMorvexTestKind : public CMorvexControl {
    DECLARE_DYNCREATE(CMorvexTestKind)
public:
    // The mark of layer 4; the tests look for it.
    static constexpr Gdiplus::ARGB kMarkColor = 0xFFD9822B;
    static constexpr const char* kSampleText = "Sample 12.5";
    // The value bar of the design preview.
    static constexpr Gdiplus::ARGB kSampleBarColor = 0xFF3A9A5B;

    CMorvexTestKind();
    ~CMorvexTestKind() override;

    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    // Re-measures from the style copy and drops the background.
    void ApplyStyle() override;
    using CMorvexControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void FillSampleContent() override;
    void SetText(const CString& text) override;

    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawForegroundLayer(Gdiplus::Graphics* pGraphics) override;

    const CTestKindLayoutParams& GetLayoutParams() const { return m_layout; }
    // The text layer 2 shows: the sample text in a design preview, else the
    // caption.
    CString GetShownText() const;
    // How often the background cache was built.
    int GetBackgroundBuilds() const { return m_nBackgroundBuilds; }

private:
    void BuildBackgroundCache();

    CTestKindLayoutParams m_layout;
    CString m_strText;
    int m_nBackgroundBuilds = 0;
};
