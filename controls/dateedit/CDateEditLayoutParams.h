#pragma once
// The date edit's geometry: its framed face and the text placed in it by
// the style's alignments (the text panel of the clock's layout), the looks
// of the normal, hot and open face, and where the drop-down calendar goes
// in the parent.

#include "config/properties/CColorGradient.h"
#include "controls/clock/CClockLayoutParams.h"

#include <array>

enum class DateEditState { Normal, Hot, Open };
inline constexpr int kDateEditStateCount = 3;

class CDateEditLayoutParams : public CClockLayoutParams {
public:
    struct Look {
        CColorGradient fill;
        CColorGradient frame;
        Gdiplus::ARGB text = 0xFF000000;
        Gdiplus::ARGB shadow = 0x00000000;
    };

    // The text is the control's (not owned).
    explicit CDateEditLayoutParams(const CString* pText);
    ~CDateEditLayoutParams() override;

    // Takes the style (not owned, may be null) and the measuring graphics
    // (owned): the text panel's values and the three looks.
    void CopyStyle(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pMeasure);
    // The text panel at the fitted scale, then LayoutText.
    void Recalculate() override;
    // Measures and places the text; places the drop-down in the parent area.
    void LayoutText();

    void SetDropDownSize(int nWidth, int nHeight)
    {
        m_nDropDownWidth = nWidth;
        m_nDropDownHeight = nHeight;
    }
    void SetParentArea(const RECT& rc) { m_rcParent = rc; }
    const Look& GetLook(DateEditState state) const { return m_looks[static_cast<size_t>(state)]; }

    int m_nDropDownWidth = 0;
    int m_nDropDownHeight = 0;
    // Window pixels, right and bottom outside.
    RECT m_rcFace{0, 0, 0, 0};
    // The parent's client pixels, and the same in the window's pixels.
    RECT m_rcDropDown{0, 0, 0, 0};
    RECT m_rcLocalDropDown{0, 0, 0, 0};
    RECT m_rcParent{0, 0, 0, 0};

private:
    std::array<Look, kDateEditStateCount> m_looks;
};
