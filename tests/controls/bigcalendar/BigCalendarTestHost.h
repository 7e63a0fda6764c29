#pragma once
// What the session calendar's views need around them in tests: the
// calendar style at its authored defaults, the layout bound to it at a
// placed size, and the control's side (a person, an all-checked filter)
// that logs what the views post and start.

#include "config/controls/ControlStyleClasses.h"
#include "controls/bigcalendar/CBigCalLayoutParams.h"
#include "controls/bigcalendar/CMBigCalFilter.h"
#include "controls/bigcalendar/CMBigCalHost.h"
#include "platform/gdi/Gdiplus.h"

#include <vector>

namespace bigcaltest {

class LoggingHost : public CMBigCalHost {
public:
    LONG GetPersonId() const override { return m_nPerson; }
    const CMBigCalFilter& GetFilter() const override { return m_filter; }
    void PostDateToOwner(UINT nMessage, const COleDateTime& date) override { m_posted.push_back({nMessage, date}); }
    void NotifyViewChanged() override { ++m_nViewChanged; }
    void StartArrowTimer(UINT_PTR nId, UINT) override { m_timers.push_back(nId); }
    void CaptureViewMouse() override { m_bCaptured = true; }
    void RestoreViewMouse() override { m_bCaptured = false; }
    void NotifyPanelTitleClicked(const void*) override { ++m_nTitleClicks; }
    void NotifyPanelCellPicked(const void*) override { ++m_nCellPicks; }
    void RelayoutViews() override { ++m_nRelayouts; }

    struct Posted {
        UINT nMessage;
        COleDateTime date;
    };
    LONG m_nPerson = 1;
    CMBigCalFilter m_filter;
    std::vector<Posted> m_posted;
    std::vector<UINT_PTR> m_timers;
    int m_nViewChanged = 0;
    bool m_bCaptured = false;
    int m_nTitleClicks = 0;
    int m_nCellPicks = 0;
    int m_nRelayouts = 0;
};

// The style, the layout at a size and the host, wired as the control
// wires them.
class ViewsSetup {
public:
    ViewsSetup()
    {
        m_layout.CreateFileTypeGradients();
        m_layout.BindStyle(&m_style, new Gdiplus::Graphics(&m_measureBitmap));
        m_host.m_filter.Setup(&m_style, &m_layout);
        Place(1000, 600);
    }
    void Place(int nWidth, int nHeight)
    {
        const RECT rc{0, 0, nWidth, nHeight};
        m_layout.SetBounds(&rc);
    }
    // Binds the view, places it at the rectangle and shows the date.
    template <class View>
    void Show(View& view, const COleDateTime& date, const Gdiplus::RectF& rc)
    {
        view.Bind(&m_host, &m_style, &m_layout);
        view.SetGridRect(rc);
        view.SetPeriod(date);
        view.Layout();
    }
    static POINT Centre(const Gdiplus::RectF& rc)
    {
        return POINT{static_cast<LONG>(rc.X + rc.Width / 2), static_cast<LONG>(rc.Y + rc.Height / 2)};
    }
    static COleDateTime Day(int y, int m, int d) { return COleDateTime(y, m, d, 0, 0, 0); }

    Gdiplus::Bitmap m_measureBitmap{8, 8, Gdiplus::PixelFormat32bppPARGB};
    CMOMVX_ControlStyleBigCalendar m_style;
    CBigCalLayoutParams m_layout;
    LoggingHost m_host;
};

}  // namespace bigcaltest
