#pragma once
// The distance ruler of the race controls: eleven ticks at each tenth of
// the race distance, labelled "<metres>m", of which every step-th is shown
// as the room allows. Positions are in ruler coordinates (origin at the
// ruler's corner, half-pixel offsets so that one-pixel lines fall on whole
// pixels); the race runs along x.

#include "platform/base/CString.h"
#include "platform/gdi/Gdiplus.h"

#include <array>

struct CMRaceRulerTick {
    CString strLabel;
    int nValue = 0;
    float fLabelWidth = 0.0f;
    float fLabelHeight = 0.0f;
    Gdiplus::PointF labelPos;
    Gdiplus::PointF lineStart;
    Gdiplus::PointF lineEnd;
    bool bGridLine = true;
    // Shown this layout: its line, and its label.
    bool bLine = false;
    bool bLabel = false;
};

class CMRaceRuler {
public:
    static constexpr int kIntervals = 10;
    static constexpr int kTickCount = kIntervals + 1;

    // Labels measured with the font and format; the band thickness takes
    // the tallest label and the tick length.
    void BuildLabels(Gdiplus::Graphics* pMeasure, const Gdiplus::Font& font, const Gdiplus::StringFormat* pFormat,
                     float fTickLength);
    // Every step-th tick as room allows in 0.75 of the length: 1, 2, 5, 10,
    // or 0 (only the finish labelled).
    int ChooseStep() const;
    // Ticks for a ruler of that length (negative counts as 0). Side 1
    // puts the labels above the baseline, which runs along the ruler's
    // bottom; any other side below a baseline along its top.
    void PlaceTicks(int nLength, int nSide, float fTickLength);
    // The tick among 1 to 9 of that value loses its grid line; TRUE when
    // one did.
    BOOL HideTickAt(int nValue);
    // Grid lines of ticks first..last on again.
    void ShowGridLines(int nFirst, int nLast);

    float m_fRaceDistance = 1000.0f;
    CString m_strUnit = "m";
    int m_nStep = 1;
    float m_fWidestLabel = 0.0f;
    float m_fTallestLabel = 0.0f;
    // Along the race: the track length; across: the band thickness.
    int m_nWidth = 0;
    int m_nHeight = 0;
    Gdiplus::PointF m_baselineStart;
    Gdiplus::PointF m_baselineEnd;
    std::array<CMRaceRulerTick, kTickCount> m_ticks;
};
