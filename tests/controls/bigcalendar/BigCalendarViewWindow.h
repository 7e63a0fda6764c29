#pragma once
// A session-calendar view in a window of its own, held as the control will
// hold it: the window's mouse messages go to the view, its timers repeat
// the held arrows and are killed when the view answers FALSE, the capture
// is the window's, and the dates the view posts go to the window's target
// (the spy host).

#include "controls/base/CMorvexControl.h"
#include "controls/bigcalendar/CMBigCalHost.h"
#include "controls/bigcalendar/CMBigCalView.h"
#include "tests/controls/bigcalendar/BigCalendarTestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace bigcaltest {

class ViewWindow : public CMorvexControl, public CMBigCalHost {
public:
    ViewWindow(ViewsSetup& setup, CMBigCalView& view) : m_setup(setup), m_view(view) {}
    ~ViewWindow() override
    {
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }

    // The window at the rectangle of its parent, the view filling it and
    // showing the date.
    BOOL Create(CWnd* pParent, const RECT& rect, const COleDateTime& date)
    {
        if (!CreateControlWindow(pParent, &rect))
            return FALSE;
        m_view.Bind(this, &m_setup.m_style, &m_setup.m_layout);
        Place(rect);
        m_view.SetPeriod(date);
        m_view.Layout();
        return TRUE;
    }
    // A new size: the view takes the whole client area again.
    void Place(const RECT& rect)
    {
        MoveWindow(&rect, FALSE);
        m_view.SetGridRect(Gdiplus::RectF(0.0f, 0.0f, static_cast<float>(rect.right - rect.left),
                                          static_cast<float>(rect.bottom - rect.top)));
        m_view.Layout();
    }

    LONG GetPersonId() const override { return m_setup.m_host.GetPersonId(); }
    const CMBigCalFilter& GetFilter() const override { return m_setup.m_host.GetFilter(); }
    void PostDateToOwner(UINT nMessage, const COleDateTime& date) override
    {
        WPARAM wParam = 0;
        LPARAM lParam = 0;
        DateToParams(date, wParam, lParam);
        PostToTarget(nMessage, wParam, lParam);
    }
    void NotifyViewChanged() override { ++m_nViewChanged; }
    void StartArrowTimer(UINT_PTR nId, UINT nElapse) override { SetTimer(nId, nElapse); }
    void CaptureViewMouse() override { CaptureMouse(); }
    void RestoreViewMouse() override { RestoreMouse(); }
    // The side panel's calls: a view makes none.
    void NotifyPanelTitleClicked(const void*) override {}
    void NotifyPanelCellPicked(const void*) override {}
    void RelayoutViews() override {}

    int m_nViewChanged = 0;
    int m_nTicks = 0;
    int m_nKilled = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: m_view.OnLButtonDown(point); return 0;
        case WM_LBUTTONUP: m_view.OnLButtonUp(point); return 0;
        case WM_MOUSEMOVE: m_view.OnMouseMove(point); return 0;
        case WM_TIMER:
            ++m_nTicks;
            if (!m_view.OnTimer(static_cast<UINT_PTR>(wParam))) {
                KillTimer(static_cast<UINT_PTR>(wParam));
                ++m_nKilled;
            }
            return 0;
        default: return CMorvexControl::WindowProc(message, wParam, lParam);
        }
    }

private:
    ViewsSetup& m_setup;
    CMBigCalView& m_view;
};

// The views of a test and the window of the latest: a new view gets a new
// window, and the views outlive every window that held them.
class HeldViews {
public:
    ~HeldViews() { Clear(); }

    template <class View>
    View& Hold(ViewsSetup& setup, CWnd* pParent, const RECT& rect, const COleDateTime& date)
    {
        m_window.reset();
        m_views.push_back(std::make_unique<View>());
        View& view = static_cast<View&>(*m_views.back());
        m_window = std::make_unique<ViewWindow>(setup, view);
        EXPECT_TRUE(m_window->Create(pParent, rect, date));
        return view;
    }
    ViewWindow& Window() { return *m_window; }
    void Clear()
    {
        m_window.reset();
        m_views.clear();
    }

private:
    std::unique_ptr<ViewWindow> m_window;
    std::vector<std::unique_ptr<CMBigCalView>> m_views;
};

}  // namespace bigcaltest
