#pragma once
// The dashboard's stopwatch: the time since it was started, as
// "hh:mm:ss" (with the days in front once a day has passed), on a framed
// panel. It keeps no timer: the performance counter is read whenever the
// owner paints the content layer, so a clock that is not painted shows a
// stale time, but the next paint shows the right one. Whoever holds the
// session starts and stops it; the design preview starts it too. It has
// no data source and no content provider.

#include "controls/base/CMorvexControl.h"
#include "controls/clock/CClockLayoutParams.h"

#include <mutex>

class CMorvexClock : public CMorvexControl {
    DECLARE_DYNCREATE(CMorvexClock)
public:
    static constexpr int kTypeId = 13108;
    static constexpr const char* kControlText = "Clock";
    // What follows the seconds; any other mode adds nothing.
    enum DisplayMode : int { kWholeSeconds = 1, kHundredths = 2, kMilliseconds = 3 };

    CMorvexClock();
    ~CMorvexClock() override;

    using CMorvexControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    // Stopped at zero with display mode 0 and no time text; the shown text
    // stays until the next refresh.
    void ResetContent() override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    // The design preview runs the clock.
    void FillSampleContent() override;
    void ApplyStyle() override;
    // Shows the text (the clock's own time text on each refresh).
    void SetText(const CString& text) override;
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    // Takes the counter first while running.
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;

    // Counts from zero again (also while running).
    void Start();
    // Holds the time reached; the clock goes on showing it.
    void Stop();
    BOOL IsRunning() const { return m_bRunning; }
    // Shows the elapsed time in that mode at once.
    void SetDisplayMode(int nMode);
    int GetDisplayMode() const { return m_nDisplayMode; }
    double GetElapsedSeconds() const { return m_dElapsed; }
    const CString& GetTimeText() const { return m_strTime; }
    const CClockLayoutParams& GetLayoutParams() const { return m_layout; }

    // "hh:mm:ss", "dd:hh:mm:ss" from a day on, then ":hh" of hundredths in
    // mode 2 or ":mmm" of milliseconds in mode 3. A negative time reads 0.
    static CString FormatElapsed(double dSeconds, int nMode);

private:
    void TakeStyle();
    // Both under the mutex: the elapsed time from the counter, then the
    // text; the text of the elapsed time as it stands.
    void Tick();
    void Refresh();
    void ShowElapsed();

    std::mutex m_mutex;
    int m_nDisplayMode = kWholeSeconds;
    LONGLONG m_llFrequency = 1;
    LONGLONG m_llStart = 0;
    LONGLONG m_llLastTick = 0;
    BOOL m_bRunning = FALSE;
    double m_dElapsed = 0.0;
    CString m_strTime;
    CClockLayoutParams m_layout;
};
