/*
 * Measures elapsed time with the performance counter and shows it as text on a framed panel. Start
 * records the counter; while the clock runs, each DrawContentLayer calls Tick, which works out the
 * seconds and hands the formatted text through ShowElapsed to SetText. The layout holds a pointer
 * to m_strCaption, so storing the text and placing it belong together. Tick and Refresh lock the
 * same non-recursive mutex, so nothing they call may call either of them.
 */
#include "controls/clock/CMorvexClock.h"

#include "controls/drawing/ControlDrawing.h"
#include "platform/base/Timing.h"

#include <cmath>
#include <cstdio>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexClock, CMorvexControl)

namespace {

LONGLONG ReadCounter()
{
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

}  // namespace

// m_strCaption is a base class member and so exists before m_layout takes its address. If the
// frequency query fails, m_llFrequency keeps its initial 1 and Tick does not divide by zero.
CMorvexClock::CMorvexClock() : CMorvexControl(kControlText), m_layout(&m_strCaption)
{
    m_pParams = &m_layout;
    LARGE_INTEGER frequency{};
    if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0)
        m_llFrequency = frequency.QuadPart;
}

CMorvexClock::~CMorvexClock() = default;

CString CMorvexClock::FormatElapsed(double dSeconds, int nMode)
{
    // The negated test turns a NaN into 0 as well, before the conversion to an unsigned type.
    if (!(dSeconds > 0.0))
        dSeconds = 0.0;
    const auto s = static_cast<unsigned long long>(std::floor(dSeconds));
    const auto ms = static_cast<unsigned>(std::floor((dSeconds - static_cast<double>(s)) * 1000.0));
    // 93784.5 seconds are 1 day, 26 - 24 = 2 hours, 1563 - 1560 = 3 minutes and 4 seconds:
    // "01:02:03:04", followed by ":50" in mode 2 or ":500" in mode 3.
    const unsigned long long days = s / 86400;
    const unsigned long long hours = s / 3600 - days * 24;
    const unsigned long long minutes = s / 60 - (s / 3600) * 60;
    const unsigned long long seconds = s % 60;

    char text[96];
    if (days == 0)
        std::snprintf(text, sizeof text, "%02llu:%02llu:%02llu", hours, minutes, seconds);
    else
        std::snprintf(text, sizeof text, "%02llu:%02llu:%02llu:%02llu", days, hours, minutes, seconds);
    CString result(text);
    if (nMode == kHundredths) {
        std::snprintf(text, sizeof text, ":%02u", ms / 10);
        result += text;
    } else if (nMode == kMilliseconds) {
        std::snprintf(text, sizeof text, ":%03u", ms);
        result += text;
    }
    return result;
}

// --- Configuration ---------------------------------------------------------------

void CMorvexClock::TakeStyle()
{
    m_layout.Setup(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
}

void CMorvexClock::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                       LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    TakeStyle();
    m_layout.Recalculate();
    // Comes after the layout has its font, and replaces whatever caption was set with the time
    // text.
    Refresh();
    EnableSampleContent(bSample);
}

void CMorvexClock::FillSampleContent()
{
    Start();
}

void CMorvexClock::ApplyStyle()
{
    TakeStyle();
    // A placed clock stays where it was.
    m_layout.Refit();
    DropBackgroundCache();
}

void CMorvexClock::ResetContent()
{
    CMorvexControl::ResetContent();
    m_dElapsed = 0.0;
    // Mode 0 matches neither fraction mode, so whole seconds are shown.
    m_nDisplayMode = 0;
    m_bRunning = FALSE;
    m_strTime.Empty();
}

void CMorvexClock::SetText(const CString& text)
{
    // The layout reads this very string, so it has to be set before PlaceText measures it.
    m_strCaption = text;
    m_layout.PlaceText();
}

void CMorvexClock::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    m_layout.FitToRect(pRect);
    CMorvexControl::MoveToRect(pRect, bRepaint);
    DropBackgroundCache();
}

// --- Time --------------------------------------------------------------------------

void CMorvexClock::Start()
{
    m_llStart = m_llLastTick = ReadCounter();
    m_bRunning = TRUE;
    Refresh();
}

void CMorvexClock::Stop()
{
    // A second Stop must not reach Tick, which would add the time passed since the first one.
    if (!m_bRunning)
        return;
    // Read once more, so that the time held is that of the stop and not of the last paint.
    Tick();
    m_bRunning = FALSE;
}

void CMorvexClock::SetDisplayMode(int nMode)
{
    m_nDisplayMode = nMode;
    Refresh();
}

// Expects the caller to hold the mutex, as Tick and Refresh do.
void CMorvexClock::ShowElapsed()
{
    m_strTime = FormatElapsed(m_dElapsed, m_nDisplayMode);
    SetText(m_strTime);
}

void CMorvexClock::Tick()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_llLastTick = ReadCounter();
    // A difference of 25,000,000 counts at 10,000,000 per second gives 2.5.
    m_dElapsed = static_cast<double>(m_llLastTick - m_llStart) / static_cast<double>(m_llFrequency);
    ShowElapsed();
}

void CMorvexClock::Refresh()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    ShowElapsed();
}

// --- Drawing -----------------------------------------------------------------------

void CMorvexClock::DrawBackgroundLayer(Graphics* pGraphics)
{
    DrawPanelBackground(pGraphics, m_layout);
}

void CMorvexClock::DrawContentLayer(Graphics* pGraphics)
{
    // Has to precede the test below: Tick replaces the text and with it m_bTextEmpty and m_rcText.
    if (m_bRunning)
        Tick();
    if (m_layout.m_bTextEmpty || m_layout.m_pFont == nullptr)
        return;
    DrawTextWithShadow(pGraphics, m_strCaption, *m_layout.m_pFont, m_layout.m_rcText, m_layout.m_fShadowOffset,
                       m_layout.m_fShadowOffset, m_layout.m_pFormat.get(), m_layout.m_pTextBrush.get(),
                       m_layout.m_pShadowBrush.get());
}
