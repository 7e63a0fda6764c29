/*
 * Lays the ruler out in two passes that depend on each other: BuildLabels measures the texts and
 * fixes the band height, then PlaceTicks picks a step from those widths and sets line and label
 * positions. A new length needs only the second pass; a new distance, unit or font needs both.
 * Neither pass touches the grid line flags, so a hidden grid line stays hidden until ShowGridLines
 * covers its tick.
 */
#include "controls/race/CMRaceRuler.h"

#include "controls/drawing/ControlDrawing.h"

#include <algorithm>
#include <cmath>

void CMRaceRuler::BuildLabels(Gdiplus::Graphics* pMeasure, const Gdiplus::Font& font,
                              const Gdiplus::StringFormat* pFormat, float fTickLength)
{
    m_fWidestLabel = 0.0f;
    m_fTallestLabel = 0.0f;
    for (int i = 0; i < kTickCount; ++i) {
        CMRaceRulerTick& tick = m_ticks[static_cast<size_t>(i)];
        // Rounds to the nearest metre, halves up: a 25 m race gives 3, 5, 8 and 10 for ticks 1 to
        // 4.
        tick.nValue = static_cast<int>(std::floor(i * (m_fRaceDistance / kIntervals) + 0.5));
        tick.strLabel.Format("%d%s", tick.nValue, m_strUnit.GetString());
        Gdiplus::SizeF size;
        // Without a graphics object the sizes stay 0, and ChooseStep then answers 1.
        if (pMeasure != nullptr)
            size = pFormat != nullptr ? MeasureTextWithFormat(pMeasure, tick.strLabel, font, *pFormat)
                                      : MeasureText(pMeasure, tick.strLabel, font);
        tick.fLabelWidth = size.Width;
        tick.fLabelHeight = size.Height;
        m_fWidestLabel = std::max(m_fWidestLabel, size.Width);
        m_fTallestLabel = std::max(m_fTallestLabel, size.Height);
    }
    m_nHeight = static_cast<int>(std::ceil(m_fTallestLabel + std::max(fTickLength, 0.0f) + 1.0f));
}

int CMRaceRuler::ChooseStep() const
{
    // At width 1000 the room is 750: labels 40 wide need 400 and give step 1, labels 100 wide fail
    // at 1000 but fit at 500 and give step 2.
    const float fSpace = std::floor(0.75f * static_cast<float>(m_nWidth));
    const float fSize = m_fWidestLabel;
    if (fSpace >= 10.0f * fSize)
        return 1;
    if (fSpace >= 5.0f * fSize)
        return 2;
    if (fSpace >= 2.0f * fSize)
        return 5;
    if (fSpace >= fSize)
        return 10;
    return 0;
}

void CMRaceRuler::PlaceTicks(int nLength, int nSide, float fTickLength)
{
    m_nWidth = std::max(nLength, 0);
    m_nStep = ChooseStep();
    const float fLength = static_cast<float>(m_nWidth);
    const bool bAbove = nSide == 1;
    // The last pixel row of the band, so m_nHeight must already be set by BuildLabels.
    const float fBaseline = bAbove ? static_cast<float>(m_nHeight) - 0.5f : 0.5f;
    m_baselineStart = Gdiplus::PointF(0.5f, fBaseline);
    m_baselineEnd = Gdiplus::PointF(fLength + 0.5f, fBaseline);
    for (int i = 0; i < kTickCount; ++i) {
        CMRaceRulerTick& tick = m_ticks[static_cast<size_t>(i)];
        const float x = std::floor(i * (fLength / kIntervals)) + 0.5f;
        if (m_nStep > 0) {
            tick.bLine = i % m_nStep == 0;
            tick.bLabel = tick.bLine;
        } else {
            // With step 0 both end lines remain, though only the finish keeps its label.
            tick.bLine = i == 0 || i == kIntervals;
            tick.bLabel = i == kIntervals;
        }
        if (bAbove) {
            tick.lineStart = Gdiplus::PointF(x, m_fTallestLabel);
            tick.lineEnd = Gdiplus::PointF(x, fBaseline);
            tick.labelPos = Gdiplus::PointF(std::floor(x - tick.fLabelWidth / 2.0f), 0.0f);
        } else {
            tick.lineStart = Gdiplus::PointF(x, 0.5f);
            tick.lineEnd = Gdiplus::PointF(x, fTickLength);
            tick.labelPos = Gdiplus::PointF(std::floor(x - tick.fLabelWidth / 2.0f), fTickLength);
        }
    }
}

BOOL CMRaceRuler::HideTickAt(int nValue)
{
    // Start and finish are left out, so their grid lines cannot be hidden here.
    for (int i = 1; i < kIntervals; ++i) {
        CMRaceRulerTick& tick = m_ticks[static_cast<size_t>(i)];
        if (tick.nValue == nValue) {
            tick.bGridLine = false;
            return TRUE;
        }
    }
    return FALSE;
}

void CMRaceRuler::ShowGridLines(int nFirst, int nLast)
{
    for (int i = std::max(nFirst, 0); i <= std::min(nLast, kIntervals); ++i)
        m_ticks[static_cast<size_t>(i)].bGridLine = true;
}
