#pragma once
// The rich text control's geometry: its panel's frame at the fitted scale
// (when the style says so) and the text paddings, which are whole pixels
// and never scaled.

#include "controls/base/CFramedPanelParams.h"
#include "platform/gdi/GdiTypes.h"

class CRichEditLayoutParams : public CFramedPanelParams {
public:
    CRichEditLayoutParams() = default;
    ~CRichEditLayoutParams() override = default;

    // Takes the style (not owned, may be null) and the measuring graphics
    // (owned; the old one goes); the design size and unscaled values from
    // the style, drawn at the design size with no offset.
    void ApplyStyle(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pMeasure);

    // The integer parts of the style's paddings.
    int m_nPaddingX = 0;
    int m_nPaddingY = 0;
    LOGFONT m_logFont{};
    // ARGB as the style gives it.
    Gdiplus::ARGB m_textColor = 0xFF000000;
};
