#include "controls/chart/CMGraphXAxis.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "controls/chart/CGraphLayoutParams.h"
#include "controls/chart/CMGraphHost.h"
#include "controls/chart/CMGraphSeriesSource.h"
#include "controls/drawing/ControlDrawing.h"
#include "model/MorvexHelpers.h"
#include "platform/base/COleDateTime.h"
#include "session/CMOModule.h"
#include "session/CMOPerson.h"

#include <algorithm>
#include <charconv>
#include <cmath>

using namespace Gdiplus;

namespace {

int DigitCount(int n)
{
    int nDigits = 1;
    for (; n >= 10; n /= 10)
        ++nDigits;
    return nDigits;
}

int SmallestWithDigits(int nDigits)
{
    int n = 1;
    for (int d = 1; d < nDigits; ++d)
        n *= 10;
    return n;
}

CString NumberText(int n)
{
    char text[16];
    const auto [pEnd, error] = std::to_chars(text, text + sizeof(text), n);
    return CString(text, static_cast<int>(pEnd - text));
}

}  // namespace

void CMGraphXAxis::ScrollToEnd()
{
    m_nVisibleCount = m_nConfiguredVisible;
    if (m_bShowAll || m_nPointTotal < m_nVisibleCount)
        m_nVisibleCount = m_nPointTotal;
    m_nFirstVisible = std::max(0, m_nPointTotal - m_nVisibleCount);
    m_nLastVisible = std::min(m_nFirstVisible + m_nVisibleCount - 1, m_nPointTotal - 1);
    m_nPointsInWindow = m_nLastVisible - m_nFirstVisible + 1;
}

int CMGraphXAxis::SetFirstVisible(int nFirst)
{
    m_nVisibleCount = m_nConfiguredVisible;
    if (m_bShowAll || m_nPointTotal < m_nVisibleCount)
        m_nVisibleCount = m_nPointTotal;
    m_nFirstVisible = std::max(0, nFirst);
    if (m_nFirstVisible + m_nVisibleCount - 1 >= m_nPointTotal) {
        m_nLastVisible = m_nPointTotal - 1;
        m_nFirstVisible = std::max(0, m_nPointTotal - m_nVisibleCount);
    } else {
        m_nLastVisible = m_nFirstVisible + m_nVisibleCount - 1;
    }
    m_nPointsInWindow = m_nLastVisible - m_nFirstVisible + 1;
    return m_nPointsInWindow;
}

void CMGraphXAxis::SetPointTotal(int nTotal, bool bFollow)
{
    m_nPointTotal = std::max(0, nTotal);
    if (bFollow) {
        const int nBefore = m_nVisibleCount;
        ScrollToEnd();
        m_nLabelStep = -1;
        if (nBefore != m_nVisibleCount || m_nPointTotal - m_nLastLabelled - 1 > 0)
            BuildIndexLabels();
    }
    if (m_pLayout != nullptr)
        m_pLayout->LayoutPlotVertical();
}

void CMGraphXAxis::BuildFromSeriesTotal(bool bFollow, bool bSessions)
{
    const CMGraphHost* pHost = m_pLayout != nullptr ? m_pLayout->GetHost() : nullptr;
    m_nPointTotal = pHost != nullptr ? std::max(0, pHost->GetPointCount()) : 0;
    m_nLabelStep = -1;
    if (bFollow)
        ScrollToEnd();
    if (bSessions)
        BuildSessionLabels();
    else
        BuildIndexLabels();
    if (m_pLayout != nullptr)
        m_pLayout->LayoutPlotVertical();
}

void CMGraphXAxis::SetPointTotalFromSeries(bool bFollow)
{
    BuildFromSeriesTotal(bFollow, false);
}

void CMGraphXAxis::SetPointTotalForSessions(bool bFollow)
{
    BuildFromSeriesTotal(bFollow, true);
}

void CMGraphXAxis::ShowAll(int nCount)
{
    m_bShowAll = true;
    m_nPointTotal = std::max(0, nCount);
    m_nFirstVisible = 0;
    m_nLastVisible = m_nPointTotal - 1;
    m_nVisibleCount = m_nPointTotal;
    m_nPointsInWindow = m_nPointTotal;
}

void CMGraphXAxis::Reset()
{
    m_nPointTotal = 0;
    m_nLastLabelled = m_nFirstVisible = m_nLastVisible = -1;
    m_nVisibleCount = m_nPointsInWindow = m_nLabelStep = -1;
    m_labels.clear();
    m_labelSizes.clear();
    m_bIndexLabels = false;
    m_nIndexFirst = m_nIndexCount = 0;
    m_indexSizes.clear();
    m_fWidestLabel = -1.0f;
    m_fFirstLabelHeight = -1.0f;
    m_nLabelsLaidOut = 0;
}

void CMGraphXAxis::ClearLabels()
{
    m_bIndexLabels = false;
    m_labels.clear();
}

int CMGraphXAxis::GetLabelCount() const
{
    return m_bIndexLabels ? m_nIndexCount : static_cast<int>(m_labels.size());
}

CString CMGraphXAxis::GetLabelText(int nLabel) const
{
    if (m_bIndexLabels)
        return nLabel >= 0 && nLabel < m_nIndexCount ? NumberText(m_nIndexFirst + nLabel + 1) : CString();
    return nLabel >= 0 && static_cast<size_t>(nLabel) < m_labels.size() ? m_labels[static_cast<size_t>(nLabel)]
                                                                          : CString();
}

SizeF CMGraphXAxis::GetLabelSize(int nLabel) const
{
    if (m_bIndexLabels) {
        if (nLabel < 0 || nLabel >= m_nIndexCount)
            return SizeF();
        const size_t nDigits = static_cast<size_t>(DigitCount(m_nIndexFirst + nLabel + 1));
        return nDigits < m_indexSizes.size() ? m_indexSizes[nDigits] : SizeF();
    }
    return nLabel >= 0 && static_cast<size_t>(nLabel) < m_labelSizes.size()
               ? m_labelSizes[static_cast<size_t>(nLabel)]
               : SizeF();
}

void CMGraphXAxis::MeasureLabels(size_t nFrom, const StringFormat* pFormat)
{
    m_labelSizes.resize(m_labels.size());
    if (m_pLayout == nullptr || !m_pLayout->m_pXLabelFont)
        return;
    Graphics* g = m_pLayout->GetMeasure();
    for (size_t i = nFrom; i < m_labels.size(); ++i) {
        m_labelSizes[i] = pFormat != nullptr
                              ? MeasureTextWithFormat(g, m_labels[i], *m_pLayout->m_pXLabelFont, *pFormat)
                              : MeasureText(g, m_labels[i], *m_pLayout->m_pXLabelFont);
    }
}

void CMGraphXAxis::UpdateWidest()
{
    m_fWidestLabel = -1.0f;
    for (const SizeF& size : m_bIndexLabels ? m_indexSizes : m_labelSizes)
        m_fWidestLabel = std::max(m_fWidestLabel, size.Width);
    m_fFirstLabelHeight = GetLabelCount() == 0 ? -1.0f : GetLabelSize(0).Height;
}

void CMGraphXAxis::MeasureIndexLabels()
{
    m_indexSizes.clear();
    m_fIndexFontSize = -1.0f;
    if (m_nIndexCount <= 0)
        return;
    const int nLow = m_nIndexFirst + 1;
    const int nHigh = m_nIndexFirst + m_nIndexCount;
    m_indexSizes.assign(static_cast<size_t>(DigitCount(nHigh)) + 1, SizeF());
    if (m_pLayout == nullptr || !m_pLayout->m_pXLabelFont)
        return;
    // Point numbers are digits, which the label fonts set on one advance:
    // the first number of each length stands for all of that length.
    Graphics* g = m_pLayout->GetMeasure();
    m_fIndexFontSize = m_pLayout->m_pXLabelFont->GetSize();
    for (int d = DigitCount(nLow); d <= DigitCount(nHigh); ++d)
        m_indexSizes[static_cast<size_t>(d)] =
            MeasureText(g, NumberText(std::max(nLow, SmallestWithDigits(d))), *m_pLayout->m_pXLabelFont);
}

bool CMGraphXAxis::HasIndexLabelsOfWindow() const
{
    const int nFirst = std::max(0, m_nFirstVisible);
    const int nCount = m_nLastVisible - nFirst + 1;
    if (!m_bIndexLabels || nCount <= 0 || m_nIndexFirst != nFirst || m_nIndexCount != nCount)
        return false;
    // Measured in the font of the present fit.
    return m_pLayout != nullptr && m_pLayout->m_pXLabelFont &&
           m_pLayout->m_pXLabelFont->GetSize() == m_fIndexFontSize;
}

void CMGraphXAxis::BuildIndexLabels()
{
    // A recalculation over the same window measures nothing again.
    if (!HasIndexLabelsOfWindow()) {
        m_labels.clear();
        m_labelSizes.clear();
        m_bIndexLabels = true;
        m_nIndexFirst = std::max(0, m_nFirstVisible);
        m_nIndexCount = std::max(0, m_nLastVisible - m_nIndexFirst + 1);
        MeasureIndexLabels();
    }
    UpdateWidest();
    m_nLastLabelled = m_nLastVisible;
}

void CMGraphXAxis::BuildZoneLabels(const CMGraphSeriesSource& series)
{
    ClearLabels();
    const CMOMVX_Zones* pZones = series.GetZones();
    if (pZones != nullptr) {
        const double dMin = pZones->GetMinX();
        const double dMax = pZones->GetMaxX();
        const int nZones = pZones->GetChildCount();
        CString text;
        for (int j = std::max(0, m_nFirstVisible); j <= m_nLastVisible && j < nZones; ++j) {
            const CMOMVX_Zone* pZone = pZones->GetZone(j);
            text.Format(series.GetValueFormat(), dMin + (dMax - dMin) * pZone->GetFrom());
            m_labels.push_back(text);
            text = pZone->GetName();
            if (text.IsEmpty())
                text.Format("%d", j + 1);
            m_labels.push_back(text);
        }
        if (!m_labels.empty()) {
            text.Format(series.GetValueFormat(), dMax);
            m_labels.push_back(text);
        }
    }
    MeasureZoneLabels();
    UpdateWidest();
}

void CMGraphXAxis::BuildSessionLabels()
{
    ClearLabels();
    const CMGraphHost* pHost = m_pLayout != nullptr ? m_pLayout->GetHost() : nullptr;
    const CMGraphSeriesSource* pSeries = pHost != nullptr ? pHost->GetSeriesSource(0) : nullptr;
    const CMOModule* pModule = pSeries != nullptr ? pSeries->GetModule() : nullptr;
    if (pModule != nullptr) {
        const int nEntries = static_cast<int>(pModule->m_boundObjects.GetSize());
        for (int i = std::max(0, m_nFirstVisible); i <= m_nLastVisible && i < nEntries; ++i) {
            const auto* pSession = dynamic_cast<const CMOSession*>(pModule->GetNotifyEntry(i));
            m_labels.push_back(pSession != nullptr ? pSession->m_StartDate.Format(VAR_DATEVALUEONLY) : CString());
        }
    }
    MeasureLabels(0, m_pLayout != nullptr ? m_pLayout->m_pVertical.get() : nullptr);
    UpdateWidest();
    m_nLastLabelled = m_nLastVisible;
}

void CMGraphXAxis::BuildSeriesLabels()
{
    ClearLabels();
    const CMGraphHost* pHost = m_pLayout != nullptr ? m_pLayout->GetHost() : nullptr;
    const int nSeries = pHost != nullptr ? pHost->GetSeriesCount() : 0;
    const int nTheme = pHost != nullptr ? pHost->GetThemeId() : 0;
    for (int i = 0; i < nSeries; ++i) {
        const CMGraphSeriesSource* pSeries = pHost->GetSeriesSource(i);
        const CMOModule* pModule = pSeries != nullptr ? pSeries->GetModule() : nullptr;
        const CMOPerson* pPerson = nullptr;
        for (const CMorvexObj* p = pModule != nullptr ? pModule->GetParent() : nullptr; p != nullptr;
             p = p->GetParent()) {
            if (p->GetTypeId() >= 3450 && p->GetTypeId() <= 3489) {
                pPerson = dynamic_cast<const CMOPerson*>(p);
                break;
            }
        }
        CString text;
        if (pPerson != nullptr && nTheme == 51) {
            text.Format("%s %s", pPerson->m_strFirstName.GetString(), pPerson->m_strLastName.GetString());
        } else if (pPerson != nullptr && nTheme == 251) {
            // The record a compared person stands for carries its date.
            COleDateTime date(0.0);
            if (const auto* pSession = dynamic_cast<const CMOSession*>(pPerson->m_pAuxObject.get()))
                date = pSession->m_StartDate;
            text.Format("%s - %s", date.Format(VAR_DATEVALUEONLY).GetString(),
                        date.Format(VAR_TIMEVALUEONLY).GetString());
        } else if (pModule != nullptr && !pModule->m_strShortName.IsEmpty()) {
            text = pModule->m_strShortName;
        } else if (pModule != nullptr && !pModule->m_strModuleName.IsEmpty()) {
            text = pModule->m_strModuleName;
        } else {
            text.Format("%d", i + 1);
        }
        m_labels.push_back(text);
    }
    MeasureLabels(0, nullptr);
    UpdateWidest();
}

void CMGraphXAxis::BuildLegendLabels()
{
    ClearLabels();
    m_labelColours.clear();
    const CMGraphHost* pHost = m_pLayout != nullptr ? m_pLayout->GetHost() : nullptr;
    const int nSeries = pHost != nullptr ? pHost->GetSeriesCount() : 0;
    for (int i = 0; i < nSeries; ++i) {
        const CMGraphSeriesSource* pSeries = pHost->GetSeriesSource(i);
        const CMOModule* pModule = pSeries != nullptr ? pSeries->GetModule() : nullptr;
        CString text;
        if (pModule != nullptr) {
            const CString caption =
                !pModule->m_strShortName.IsEmpty() ? pModule->m_strShortName : pModule->m_strModuleName;
            text.Format("%s [%s];", caption.GetString(), pModule->m_strUnit.GetString());
        } else {
            text.Format("%d", i + 1);
        }
        m_labels.push_back(text);
        const ARGB colour = CMGraphSeriesSource::ModuleArgb(pModule);
        LabelColours colours;
        colours.pFill = std::make_shared<SolidBrush>(Color(colour));
        colours.text = IsDarkArgb(colour) ? m_pLayout->m_legendLabelOnDark : m_pLayout->m_legendLabelOnLight;
        m_labelColours.push_back(colours);
    }
    MeasureLabels(0, nullptr);
    UpdateWidest();
}

void CMGraphXAxis::MeasureZoneLabels()
{
    m_labelSizes.assign(m_labels.size(), SizeF());
    if (m_pLayout == nullptr || !m_pLayout->m_pXLabelFont)
        return;
    Graphics* g = m_pLayout->GetMeasure();
    for (size_t i = 0; i < m_labels.size(); ++i) {
        m_labelSizes[i] =
            i % 2 == 0 ? MeasureTextWithFormat(g, m_labels[i], *m_pLayout->m_pXLabelFont, *m_pLayout->m_pVertical)
                       : MeasureText(g, m_labels[i], *m_pLayout->m_pXLabelFont);
    }
}

float CMGraphXAxis::GetLabelHeight() const
{
    // The tallest: zone boundaries are written upwards, each as long as its text.
    if (GetLabelCount() > 0) {
        float fHeight = 0.0f;
        for (const SizeF& size : m_bIndexLabels ? m_indexSizes : m_labelSizes)
            fHeight = std::max(fHeight, size.Height);
        return fHeight;
    }
    if (m_pLayout == nullptr || !m_pLayout->m_pXLabelFont)
        return 0.0f;
    return MeasureText(m_pLayout->GetMeasure(), "0123456789", *m_pLayout->m_pXLabelFont).Height;
}

int CMGraphXAxis::GetLabelStep(float fAvailable)
{
    if (m_nLabelStep != -1)
        return m_nLabelStep;
    int nStep = 1;
    while (nStep < m_nVisibleCount && m_fWidestLabel * static_cast<float>(m_nVisibleCount) > fAvailable * nStep)
        ++nStep;
    m_nLabelStep = nStep;
    return nStep;
}

int CMGraphXAxis::GetZoneLabelStep(float fAvailable)
{
    if (m_nLabelStep == -1 && m_pLayout != nullptr && !m_labelSizes.empty() &&
        m_labelSizes.front().Width + m_fWidestLabel <= m_pLayout->m_fPointPitch)
        m_nLabelStep = -2;
    return GetLabelStep(fAvailable);
}

bool CMGraphXAxis::StartLayout(float fHeight)
{
    m_nLabelsLaidOut = 0;
    m_labelRects.clear();
    m_labelHits.clear();
    const CGraphLayoutParams* L = m_pLayout;
    const int n = GetLabelCount();
    if (L == nullptr || n == 0 || L->m_rcPlot.Width <= 0.0f ||
        (!m_bIndexLabels && m_labelSizes.size() != m_labels.size()))
        return false;
    const SizeF first = GetLabelSize(0);
    const SizeF last = GetLabelSize(n - 1);
    m_rcStrip =
        RectF(L->m_rcPlot.X - first.Width / 2.0f, L->m_fPlotAreaBottom + L->m_fLabelGap,
              first.Width / 2.0f + L->m_rcPlot.Width + last.Width / 2.0f, fHeight < 0.0f ? first.Height : fHeight);
    if (m_rcStrip.Width <= 0.0f || m_rcStrip.Height <= 0.0f)
        return false;
    m_rcStripHit = L->ToHitRect(m_rcStrip);
    m_nLabelStep = -1;
    return true;
}

void CMGraphXAxis::LayoutIndexLabels()
{
    if (!StartLayout(-1.0f))
        return;
    const CGraphLayoutParams* L = m_pLayout;
    const int n = GetLabelCount();
    const SizeF first = GetLabelSize(0);
    const int nStep = GetLabelStep(m_rcStrip.Width - GetLabelSize(n - 1).Width / 2.0f);
    m_nStepInUse = nStep;
    m_nLabelsLaidOut = n / nStep;
    const float p = L->m_fPointPitch;
    for (int k = 0; k < m_nLabelsLaidOut; ++k) {
        const SizeF size = GetLabelSize(k * nStep);
        const float x =
            m_rcStrip.X + first.Width / 2.0f + p / 2.0f + static_cast<float>(k * nStep) * p - size.Width / 2.0f;
        m_labelRects.emplace_back(x, m_rcStrip.Y, size.Width, size.Height);
        m_labelHits.push_back(L->ToHitRect(m_labelRects.back()));
    }
}

void CMGraphXAxis::LayoutZoneLabels()
{
    if (!StartLayout(GetLabelHeight()))
        return;
    const CGraphLayoutParams* L = m_pLayout;
    const int n = static_cast<int>(m_labels.size());
    const int nStep = GetZoneLabelStep(m_rcStrip.Width - m_labelSizes.back().Width / 2.0f);
    m_nStepInUse = nStep;
    const float p = L->m_fPointPitch;
    const float x0 = m_rcStrip.X + m_labelSizes.front().Width / 2.0f;
    if (nStep == -2) {
        m_nLabelsLaidOut = n;
        for (int k = 0; k < n; ++k) {
            const SizeF size = m_labelSizes[static_cast<size_t>(k)];
            m_labelRects.emplace_back(x0 + static_cast<float>(k) * p / 2.0f - size.Width / 2.0f, m_rcStrip.Y,
                                      size.Width, size.Height);
        }
    } else {
        m_nLabelsLaidOut = (n - 1) / (2 * nStep);
        for (int k = 0; k < m_nLabelsLaidOut; ++k) {
            const SizeF size = m_labelSizes[static_cast<size_t>(2 * k * nStep + 1)];
            const float centre = x0 + p / 2.0f + static_cast<float>(k * nStep) * p;
            m_labelRects.emplace_back(centre - size.Width / 2.0f, m_rcStrip.Y, size.Width, size.Height);
        }
    }
    for (const RectF& r : m_labelRects)
        m_labelHits.push_back(L->ToHitRect(r));
}

void CMGraphXAxis::LayoutCategoryLabels()
{
    m_nLabelsLaidOut = 0;
    m_labelRects.clear();
    m_labelHits.clear();
    m_enlargedRects.clear();
    const CGraphLayoutParams* L = m_pLayout;
    const int n = static_cast<int>(m_labels.size());
    if (L == nullptr || n == 0 || m_labelSizes.size() != m_labels.size() || L->m_rcPlot.Width <= 0.0f)
        return;
    const float category = L->m_rcPlot.Width / static_cast<float>(n);
    const float left = std::min(category, m_labelSizes.front().Width) / 2.0f;
    const float right = n == 1 ? left : std::min(category, m_labelSizes.back().Width) / 2.0f;
    m_rcStrip = RectF(L->m_rcPlot.X - left, L->m_fPlotAreaBottom + L->m_fLabelGap, left + L->m_rcPlot.Width + right,
                      m_labelSizes.front().Height);
    if (m_rcStrip.Width <= 0.0f || m_rcStrip.Height <= 0.0f)
        return;
    m_rcStripHit = L->ToHitRect(m_rcStrip);
    const float p = L->m_fPointPitch;
    for (int i = 0; i < n; ++i) {
        const SizeF size = m_labelSizes[static_cast<size_t>(i)];
        const float w = std::min(size.Width, category);
        const float x = L->m_rcPlot.X + p / 2.0f + static_cast<float>(i) * p - w / 2.0f;
        m_labelRects.emplace_back(x, m_rcStrip.Y, w, size.Height);
        m_labelHits.push_back(L->ToHitRect(m_labelRects.back()));
        m_enlargedRects.emplace_back(x, m_rcStrip.Y, size.Width, size.Height);
    }
    m_nLabelStep = m_nStepInUse = 1;
    m_nLabelsLaidOut = n;
}

void CMGraphXAxis::LayoutLabelsInRect(const RectF& rect, float fPitch)
{
    m_nLabelsLaidOut = 0;
    m_labelRects.clear();
    m_labelHits.clear();
    const CGraphLayoutParams* L = m_pLayout;
    const int n = static_cast<int>(m_labels.size());
    if (L == nullptr || n == 0 || m_labelSizes.size() != m_labels.size())
        return;
    const SizeF first = m_labelSizes.front();
    const SizeF last = m_labelSizes.back();
    m_rcStrip = RectF(rect.X - first.Width / 2.0f, rect.Y + rect.Height + L->m_fLabelGap,
                      first.Width / 2.0f + rect.Width + last.Width / 2.0f, first.Height);
    if (m_rcStrip.Width <= 0.0f || m_rcStrip.Height <= 0.0f)
        return;
    m_nLabelStep = -1;
    const int nStep = GetLabelStep(m_rcStrip.Width - last.Width / 2.0f);
    m_nStepInUse = nStep;
    m_nLabelsLaidOut = n / nStep;
    for (int k = 0; k < m_nLabelsLaidOut; ++k) {
        const SizeF size = m_labelSizes[static_cast<size_t>(k * nStep)];
        const float centre = rect.X + static_cast<float>(k * nStep) * fPitch;
        m_labelRects.emplace_back(centre - size.Width / 2.0f, m_rcStrip.Y, size.Width, size.Height);
    }
}

void CMGraphXAxis::DrawEach(Graphics* g, const Font& font, const StringFormat* pFormat, const Brush* pMain,
                            const Brush* pShadow, float fShadow) const
{
    for (int k = 0; k < m_nLabelsLaidOut && k < static_cast<int>(m_labelRects.size()); ++k) {
        const int i = k * m_nStepInUse;
        if (i >= GetLabelCount())
            break;
        DrawTextWithShadow(g, GetLabelText(i), font, m_labelRects[static_cast<size_t>(k)], fShadow, fShadow, pFormat, pMain,
                           pShadow);
    }
}

void CMGraphXAxis::DrawLabels(Graphics* g, const StringFormat* pFormat) const
{
    const CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr || L->m_style.nXLabelsShown != 1 || m_nLabelsLaidOut == 0)
        return;
    DrawEach(g, *L->m_pXLabelFont, pFormat, L->m_pXLabelBrush.get(), L->m_pLegendShadowBrush.get(),
             L->StyleFloat("LabelShadowOffset", 0.0f));
}

void CMGraphXAxis::DrawCategoryLabels(Graphics* g) const
{
    if (m_pLayout != nullptr)
        DrawLabels(g, m_pLayout->m_pCentredEllipsis.get());
}

void CMGraphXAxis::DrawDetailLabels(Graphics* g) const
{
    const CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr || L->m_style.nXLabelsShown != 1 || m_nLabelsLaidOut == 0)
        return;
    DrawEach(g, *L->m_pZoneLabelFont, L->m_pVertical.get(), L->m_pZoneLabelBrush1.get(), L->m_pZoneLabelBrush2.get(),
             L->m_fTooltipShadowOffset);
}

void CMGraphXAxis::DrawLegendLabels(Graphics* g) const
{
    const CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr || L->m_style.nXLabelsShown != 1)
        return;
    const bool bColoured = L->m_style.nColoredLabels != 0;
    const float d = L->StyleFloat("LabelShadowOffset", 0.0f);
    const Font& font = *L->m_pXLabelFont;
    const StringFormat* pFormat = L->m_pCentredEllipsis.get();
    const size_t n = std::min({m_labels.size(), m_labelRects.size(), m_labelColours.size()});
    for (size_t i = 0; i < n; ++i) {
        if (static_cast<int>(i) == m_nHoveredLabel)
            continue;
        if (bColoured) {
            g->FillRectangle(m_labelColours[i].pFill.get(), m_labelRects[i]);
            SolidBrush text{Color(m_labelColours[i].text)};
            g->DrawString(m_labels[i], -1, &font, m_labelRects[i], pFormat, &text);
        } else {
            DrawTextWithShadow(g, m_labels[i], font, m_labelRects[i], d, d, pFormat, L->m_pXLabelBrush.get(),
                               L->m_pLegendShadowBrush.get());
        }
    }
    const size_t h = static_cast<size_t>(m_nHoveredLabel);
    if (m_nHoveredLabel < 0 || h >= n || h >= m_enlargedRects.size())
        return;
    const RectF& rect = m_enlargedRects[h];
    if (bColoured) {
        g->FillRectangle(m_labelColours[h].pFill.get(), rect);
        g->DrawRectangle(L->m_pFramePen.get(), rect);
        SolidBrush text{Color(m_labelColours[h].text)};
        g->DrawString(m_labels[h], -1, &font, rect, pFormat, &text);
    } else {
        const CColorGradient* pInterior = L->StyleGradient("BackgroundGradient");
        const CColorGradient* pBorder = L->StyleGradient("LegendBorderGradient");
        if (pInterior != nullptr && pBorder != nullptr)
            DrawFramedBackground(g, rect, false, 1.0f, 1.0f, *pInterior, *pBorder);
        DrawTextWithShadow(g, m_labels[h], font, rect, d, d, pFormat, L->m_pXLabelBrush.get(),
                           L->m_pLegendShadowBrush.get());
    }
}

void CMGraphXAxis::DrawZoneLabels(Graphics* g) const
{
    const CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr || L->m_style.nXLabelsShown != 1 || m_nLabelsLaidOut == 0)
        return;
    const float d = L->StyleFloat("LabelShadowOffset", 0.0f);
    for (int k = 0; k < m_nLabelsLaidOut; ++k) {
        const size_t i = m_nStepInUse == -2 ? static_cast<size_t>(k) : static_cast<size_t>(2 * k * m_nStepInUse + 1);
        if (i >= m_labels.size())
            break;
        const StringFormat* pFormat = m_nStepInUse == -2 && i % 2 == 0 ? L->m_pVertical.get() : L->m_pCentred.get();
        DrawTextWithShadow(g, m_labels[i], *L->m_pXLabelFont, m_labelRects[static_cast<size_t>(k)], d, d, pFormat,
                           L->m_pXLabelBrush.get(), L->m_pLegendShadowBrush.get());
    }
}

int CMGraphXAxis::HitLabel(const POINT& point) const
{
    if (point.x < m_rcStripHit.left || point.x >= m_rcStripHit.right || point.y < m_rcStripHit.top ||
        point.y >= m_rcStripHit.bottom)
        return -1;
    for (size_t i = 0; i < m_labelHits.size(); ++i) {
        if (point.x >= m_labelHits[i].left && point.x < m_labelHits[i].right)
            return static_cast<int>(i);
    }
    return -1;
}
