#pragma once
// The geometry of the session time slider: the time window on the fixed
// timeline and its five zoom levels (whole timeline, ten years, a year, a
// month, a day), the panel, the command toolbar's place, the track with
// its arrow buttons and the axis, each visible item's marker, hit and
// label boxes, the selected item's cursor picture and label, the three
// marker pictures, and the hit tests of the slider's mouse handling.

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"
#include "controls/timeslider/CTimeSliderArray.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>
#include <vector>

class CMOMVX_ControlStyle;

class CTimeSliderLayoutParams : public CParams {
public:
    CTimeSliderLayoutParams(CTimeSliderArray* pItems, const int* pSelectedIndex);
    ~CTimeSliderLayoutParams() override;

    void CopyStyle(const CMOMVX_ControlStyle* pStyle);
    void Recalculate() override;

    // Sets the window, the range labels and the step of ZoomLevel.
    void ApplyZoomLevel();
    // The window of the same span centred on the item, kept on the timeline.
    void CenterOnItem(int nIndex);
    void UpdateItemPositions();
    void UpdateSelectedPlacement();
    // Both range labels from the window, in the zoom level's format.
    void FormatRangeLabels();

    // An item index, or -1.
    int ItemAtPoint(POINT point) const;
    // By the coordinate along the axis only.
    int ItemAtAxisPosition(POINT point) const;
    // The seconds a mouse offset stands for along the axis; 0 on an axis
    // of no length.
    LONGLONG PixelsToSeconds(int dx, int dy) const;
    void MoveCursorTo(float x, float y);

    BOOL IsHorizontal() const { return m_nOrientation == 1; }
    BOOL IsVisibleIndex(int nIndex) const
    {
        return m_nVisibleCount > 0 && nIndex >= m_nFirstVisible && nIndex <= m_nLastVisible;
    }
    // The item's position along the axis, from the axis start.
    float PositionOf(const CTime& time) const;
    // The slot of a visible item in the rectangle arrays.
    size_t SlotOf(int nIndex) const { return static_cast<size_t>(nIndex - m_nFirstVisible); }
    float AxisLength() const { return IsHorizontal() ? m_rcAxis.Width : m_rcAxis.Height; }
    Gdiplus::RectF SelectedItemLabelRect() const { return m_rcSelectedLabel; }

    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    CTimeSliderArray* m_pItems;
    const int* m_pSelectedIndex;

    // The style's values.
    BOOL m_bScaleDecorations = FALSE;
    int m_nOrientation = 1;
    float m_fStyleCornerRadius = 0.0f, m_fStyleFrameWidth = 0.0f;
    CColorGradient m_background, m_frame;
    float m_fCornerRadius = 0.0f, m_fFrameWidth = 0.0f, m_fPaddingX = 0.0f, m_fPaddingY = 0.0f;
    float m_fToolbarMarginTop = 0.0f, m_fToolbarMarginLeft = 0.0f, m_fToolbarMarginRight = 0.0f,
          m_fToolbarHeight = 0.0f;
    float m_fTrackMarginTop = 0.0f, m_fTrackMarginLeft = 0.0f, m_fTrackMarginEnd = 0.0f, m_fTrackThickness = 0.0f;
    float m_fTrackCornerRadius = 0.0f, m_fTrackFrameWidth = 0.0f;
    CColorGradient m_track, m_trackFrame, m_trackHot, m_trackHotFrame, m_trackPressed, m_trackPressedFrame;
    float m_fArrowButtonLength = 0.0f, m_fArrowGlyphSize = 0.0f;
    Gdiplus::ARGB m_arrowGlyphColor = 0;
    CColorGradient m_arrowButton;
    float m_fRangeLabelGap = 0.0f;
    LOGFONT m_labelLogFont{};
    float m_fLabelShadowOffset = 0.0f;
    Gdiplus::ARGB m_labelTextColor = 0, m_labelShadowColor = 0, m_hoverLabelFill = 0, m_hoverLabelFrame = 0;
    int m_nMarkerShape = 0;
    float m_fMarkerWidth = 0.0f, m_fMarkerHeight = 0.0f, m_fMarkerCornerRadius = 0.0f, m_fMarkerFrameWidth = 0.0f;
    CColorGradient m_marker, m_markerFrame, m_markerHover, m_markerHoverFrame, m_markerSelected,
        m_markerSelectedFrame;
    float m_fCursorWidth = 0.0f, m_fCursorHeight = 0.0f, m_fCursorOffset = 0.0f, m_fItemLabelGap = 0.0f;
    LOGFONT m_selectedLogFont{};
    float m_fSelectedShadowOffset = 0.0f;
    Gdiplus::ARGB m_selectedTextColor = 0, m_selectedShadowColor = 0, m_selectedFill = 0, m_selectedFrame = 0;
    // The unscaled values that the scale factor multiplies.
    float m_fStyle[17] = {};

    std::unique_ptr<Gdiplus::Font> m_pLabelFont;
    float m_fLabelFontSize = 0.0f;
    std::unique_ptr<Gdiplus::Font> m_pSelectedFont;
    float m_fSelectedFontSize = 0.0f;

    CString m_strLeftLabel, m_strRightLabel;
    Gdiplus::RectF m_rcBackground, m_rcContent, m_rcToolbar, m_rcTrack, m_rcBackButton, m_rcForwardButton, m_rcAxis,
        m_rcCursor, m_rcLeftLabel, m_rcRightLabel, m_rcSelectedLabel;
    RECT m_rcToolbarPixels{0, 0, 0, 0};
    BOOL m_bHasArrows = FALSE;

    int ZoomLevel = 0;
    CString m_strLabelFormat;
    LONGLONG WindowStart = 0, WindowEnd = 0, WindowSpan = 0, StepSeconds = 0;

    int m_nFirstVisible = -1, m_nLastVisible = -1, m_nVisibleCount = 0;
    BOOL m_bSelectedVisible = FALSE;
    std::vector<Gdiplus::RectF> m_markers;
    std::vector<RECT> m_hits;
    std::vector<Gdiplus::RectF> m_labels;

    std::unique_ptr<Gdiplus::Bitmap> m_pMarkerNormal, m_pMarkerHover, m_pMarkerSelected;
    Gdiplus::PointF m_backGlyph[3], m_forwardGlyph[3];
    Gdiplus::StringFormat m_format;

private:
    void MakeFonts();
    void BuildMarkerBitmaps();
    void UpdateVisibleItems();
    Gdiplus::SizeF Measure(const CString& text, const Gdiplus::Font* pFont) const;
    Gdiplus::RectF ItemLabelRect(const CString& text, float fPos) const;

    // Measuring needs a graphics; the layout measures on an image of its own.
    std::unique_ptr<Gdiplus::Bitmap> m_pScratch;
};
