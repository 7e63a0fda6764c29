#pragma once
// The compact calendar's look at its fitted size: the framed panel, the
// content area inside it, the title band's and arrows' metrics, the
// weekday header's and the value cells' metrics, the three fonts, and the
// colours of every state, all from the calendar style.

#include "config/properties/CColorGradient.h"
#include "controls/base/CFramedPanelParams.h"
#include "platform/gdi/GdiTypes.h"

#include <array>
#include <memory>

// The looks of the title band and arrows; Disabled serves the arrows only.
enum class CalendarTitleState { Normal, Hot, Pressed, Disabled };
inline constexpr int kCalendarTitleStateCount = 4;
// The looks of a value cell.
enum class CalendarCellState { Normal, Hot, Pressed, Selected, Disabled };
inline constexpr int kCalendarCellStateCount = 5;

class CCalendarLayoutParams : public CFramedPanelParams {
public:
    enum Alignment : int { kAlignNear = 1, kAlignCentre = 2, kAlignFar = 3 };

    struct CellLook {
        CColorGradient fill;
        CColorGradient frame;
        Gdiplus::ARGB text = 0xFF000000;
        Gdiplus::ARGB shadow = 0x00000000;
    };
    struct TitleLook : CellLook {
        Gdiplus::ARGB arrow = 0xFF000000;
    };

    CCalendarLayoutParams();
    ~CCalendarLayoutParams() override;

    // Takes the style (not owned, may be null) and the measuring graphics
    // (owned): design size, unscaled metrics, fonts and colours.
    void CopyStyle(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pMeasure);
    // Metrics and fonts at the fitted scale, then the content rectangle.
    void Recalculate() override;

    const TitleLook& GetTitleLook(CalendarTitleState state) const { return m_titleLooks[static_cast<size_t>(state)]; }
    const CellLook& GetCellLook(CalendarCellState state) const { return m_cellLooks[static_cast<size_t>(state)]; }

    // At the fitted scale.
    float m_fPaddingX = 0.0f;
    float m_fPaddingY = 0.0f;
    float m_fTitleGap = 0.0f;
    float m_fArrowInset = 0.0f;
    float m_fTitleCornerRadius = 0.0f;
    float m_fTitleFrameWidth = 0.0f;
    float m_fArrowMaxSize = 0.0f;
    float m_fTitlePaddingY = 0.0f;
    float m_fTitleShadowOffset = 0.0f;
    float m_fHeaderInsetX = 0.0f;
    float m_fHeaderInsetY = 0.0f;
    float m_fHeaderCornerRadius = 0.0f;
    float m_fHeaderFrameWidth = 0.0f;
    float m_fHeaderShadowOffset = 0.0f;
    float m_fCellInset = 0.0f;
    float m_fCellTextPaddingX = 0.0f;
    float m_fCellTextPaddingY = 0.0f;
    float m_fCellCornerRadius = 0.0f;
    float m_fCellFrameWidth = 0.0f;
    float m_fCellShadowOffset = 0.0f;
    int m_nCellHorzAlign = kAlignCentre;
    int m_nCellVertAlign = kAlignCentre;

    CColorGradient m_headerFill;
    CColorGradient m_headerFrame;
    Gdiplus::ARGB m_headerText = 0xFF000000;
    Gdiplus::ARGB m_headerShadow = 0x00000000;

    std::unique_ptr<Gdiplus::Font> m_pTitleFont;
    std::unique_ptr<Gdiplus::Font> m_pHeaderFont;
    std::unique_ptr<Gdiplus::Font> m_pCellFont;
    std::unique_ptr<Gdiplus::StringFormat> m_pCentreFormat;
    std::unique_ptr<Gdiplus::StringFormat> m_pNearFormat;

    // Control coordinates.
    Gdiplus::RectF m_rcContent;

private:
    struct FontSource {
        LOGFONT logFont{};
        float fDesignSize = 0.0f;
        float fSize = 0.0f;
    };
    static void MakeFont(FontSource& source, float fSize, std::unique_ptr<Gdiplus::Font>& pFont);

    // As the style gives them.
    std::array<float, 18> m_styleMetrics{};
    float m_fStyleHeaderShadow = 0.0f;
    float m_fStyleCellShadow = 0.0f;
    FontSource m_titleFont;
    FontSource m_headerFont;
    FontSource m_cellFont;
    std::array<TitleLook, kCalendarTitleStateCount> m_titleLooks;
    std::array<CellLook, kCalendarCellStateCount> m_cellLooks;
};
