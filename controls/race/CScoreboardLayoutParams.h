#pragma once
// The geometry of the scoreboard: the outer panel, the title, the page
// tabs, the content panel with the page area of the info and rankings
// grids, and the split tabs above the split grid on the third page.

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"
#include "platform/base/CString.h"

#include <memory>

class CMOMVX_ControlStyle;

class CScoreboardLayoutParams : public CParams {
public:
    CScoreboardLayoutParams();
    ~CScoreboardLayoutParams() override;

    // Takes the measuring graphics (owned) and the style's values.
    void ApplyStyle(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pMeasure);
    void Recalculate() override { ScaleToFit(); }
    void ScaleToFit();
    // The title's place and the content area it leaves.
    void LayoutTitle();
    void ComputeAreas();

    // Integer rectangles of the areas in the control's client coordinates.
    static RECT ToPixels(const Gdiplus::RectF& rect, float fOffsetX, float fOffsetY);

    CString m_strTitle;
    BOOL m_bScaleFonts = TRUE;
    int m_nTitleAlign = 2;
    int m_nTitlePosition = 1;
    // Design values, and the values at the fit scale.
    float m_fDesignOuterRadius = 4.0f, m_fDesignOuterBorder = 1.0f, m_fDesignShadow = 0.0f;
    float m_fDesignPadX = 4.0f, m_fDesignPadY = 4.0f, m_fDesignTitlePadX = 6.0f, m_fDesignTitlePadY = 3.0f;
    float m_fDesignTabHeight = 24.0f, m_fDesignTabInset = 4.0f, m_fDesignTabGap = 2.0f;
    float m_fDesignContentRadius = 4.0f, m_fDesignContentBorder = 1.0f;
    float m_fDesignContentX = 4.0f, m_fDesignContentY = 4.0f;
    float m_fDesignSplitTabHeight = 24.0f, m_fDesignSplitTabInset = 0.0f, m_fDesignSplitTabGap = 4.0f;
    float m_fOuterRadius = 4.0f, m_fOuterBorder = 1.0f, m_fShadow = 0.0f;
    float m_fPadX = 4.0f, m_fPadY = 4.0f, m_fTitlePadX = 6.0f, m_fTitlePadY = 3.0f;
    float m_fTabHeight = 24.0f, m_fTabInset = 4.0f, m_fTabGap = 2.0f;
    float m_fContentRadius = 4.0f, m_fContentBorder = 1.0f, m_fContentX = 4.0f, m_fContentY = 4.0f;
    float m_fSplitTabHeight = 24.0f, m_fSplitTabInset = 0.0f, m_fSplitTabGap = 4.0f;
    CString m_strFace = "Verdana";
    INT m_nFontStyle = 1;
    float m_fDesignFontSize = 13.0f;
    std::unique_ptr<Gdiplus::Font> m_pFont;
    Gdiplus::ARGB m_textColor = 0xFF1F2933;
    Gdiplus::ARGB m_shadowColor = 0x80FFFFFF;
    CColorGradient m_outerGradient, m_outerBorderGradient, m_contentGradient, m_contentBorderGradient;
    std::unique_ptr<Gdiplus::StringFormat> m_pFormat;

    Gdiplus::RectF m_inner, m_title, m_content, m_contentPanel, m_pageTabs, m_page, m_splitTabs, m_splitGrid;

private:
    void MakeFont(float fScale);
    std::unique_ptr<Gdiplus::Bitmap> m_pMeasureBitmap;
    std::unique_ptr<Gdiplus::Graphics> m_pOffscreen;
};
