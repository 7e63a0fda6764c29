#pragma once
// A plain window of the display that stands in for the signals page: a
// fixed zoom (samples per pixel from a left margin), one shown range of a
// session, one step of scrolling per arrow key. It paints the session's
// interval brackets as the page does (and, when given, one signal's samples
// below them), forwards the mouse to its CIntBracket as the page does, arms
// the bracket over an interval edge, and answers the session's edge test.

#include "controls/chart/plotdefs/CIntBracket.h"
#include "controls/chart/plotdefs/CPFLSignalsPageAccess.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/CWnd.h"
#include "platform/base/Resources.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace testsupport {

class CSignalsPageTestWindow : public CWnd, public CPFLSignalsPageAccess, public CPFLIntervalEdgeFrame {
public:
    struct Layout {
        int nLeft = 40;              // x of the first shown sample
        int nSamplesPerPixel = 10;
        int nScrollPixels = 50;      // one arrow-key step
        int nFirstSample = 0;        // the shown range
        int nLastSample = 0;
    };

    CSignalsPageTestWindow(CMOPFL_Session* pSession, const Layout& layout)
        : m_pSession(pSession), m_layout(layout), m_nOrigin(layout.nFirstSample)
    {
        SetPFLIntervalEdgeFrame(this);
    }
    ~CSignalsPageTestWindow() override
    {
        m_pBracket.reset();
        if (GetPFLIntervalEdgeFrame() == this)
            SetPFLIntervalEdgeFrame(nullptr);
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }

    // A shown, active top-level window with its client area at the screen rectangle.
    BOOL Open(const RECT& rect)
    {
        if (!CreateEx(0, nullptr, "signals", WS_POPUP | WS_VISIBLE, CRect(rect), nullptr, 0))
            return FALSE;
        m_pBracket = std::make_unique<CIntBracket>(this);
        SetActiveWindow();
        return TRUE;
    }

    CIntBracket& Bracket() { return *m_pBracket; }
    // The samples painted under the brackets, or none.
    void ShowSignal(const CMOPFL_SignalContainer* pSignal) { m_pSignal = pSignal; }
    void SetSelectedInterval(int nIndex) { m_nSelectedInterval = nIndex; }
    int GetOrigin() const { return m_nOrigin; }
    // The arrow keys ScrollByKey was asked for, in order.
    const std::vector<UINT>& ScrollRequests() const { return m_scrolls; }
    int Paints() const { return m_nPaints; }

    // --- CPFLSignalsPageAccess ---------------------------------------------------------
    CWnd* GetPageWnd() override { return this; }
    void GetPageClientRect(LPRECT lpRect) const override { GetClientRect(lpRect); }
    CMOPFL* GetPageFile() const override { return nullptr; }
    CMOPFL_Session* GetPageSession() const override { return m_pSession; }
    CMOPFL_Interval* GetPageInterval() const override { return nullptr; }
    int SampleToX(int nSample) const override
    {
        const int nOffset = nSample - m_nOrigin;
        const int nZoom = m_layout.nSamplesPerPixel;
        // Rounded down, also left of the origin.
        return m_layout.nLeft + (nOffset >= 0 ? nOffset / nZoom : -((-nOffset + nZoom - 1) / nZoom));
    }
    int XToSample(int x) const override { return m_nOrigin + (x - m_layout.nLeft) * m_layout.nSamplesPerPixel; }
    int CompareSampleToPlot(int x) const override
    {
        const int nSample = XToSample(x);
        return nSample > m_layout.nLastSample ? 1 : nSample < m_layout.nFirstSample ? -1 : 0;
    }
    int GetRangeStartX() const override { return SampleToX(m_layout.nFirstSample); }
    int GetRangeEndX() const override { return SampleToX(m_layout.nLastSample); }
    BOOL ScrollByKey(UINT nKey, BOOL bFromKeyboard) override
    {
        m_scrolls.push_back(nKey);
        if (bFromKeyboard && m_pBracket && m_pBracket->IsDragging())
            return FALSE;
        CRect client;
        GetClientRect(&client);
        const int nShown = (client.right - m_layout.nLeft) * m_layout.nSamplesPerPixel;
        const int nLast = std::max(m_layout.nFirstSample, m_layout.nLastSample + 1 - nShown);
        const int nStep = m_layout.nScrollPixels * m_layout.nSamplesPerPixel;
        const int nOrigin = std::clamp(m_nOrigin + (nKey == VK_RIGHT ? nStep : -nStep), m_layout.nFirstSample, nLast);
        if (nOrigin == m_nOrigin)
            return FALSE;
        m_nOrigin = nOrigin;
        Invalidate(TRUE);
        return TRUE;
    }
    int GetSelectedInterval() const override { return m_nSelectedInterval; }

    // --- CPFLIntervalEdgeFrame -----------------------------------------------------------
    BOOL ShowsIntervalBrackets() const override { return TRUE; }
    BOOL IsSampleAtPosition(int nSample, int nPosition) const override { return SampleToX(nSample) == nPosition; }
    void EditIntervals(int) override {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (!m_pBracket)
            return CWnd::WindowProc(message, wParam, lParam);
        const int x = static_cast<short>(LOWORD(lParam));
        const int y = static_cast<short>(HIWORD(lParam));
        switch (message) {
        case WM_ERASEBKGND:
            return TRUE;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_SETCURSOR:
            if (ArmOverEdge())
                return TRUE;
            break;
        case WM_LBUTTONDOWN:
            SetCapture();
            if (!m_pBracket->BeginEdgeDrag(x, y))
                m_pBracket->StartNewInterval(x, y);
            return 0;
        case WM_MOUSEMOVE:
            m_pBracket->Drag(x, y);
            return 0;
        case WM_LBUTTONUP:
            ReleaseCapture();
            if (m_pBracket->EndDrag(x, y))
                Invalidate(TRUE);
            return 0;
        default:
            break;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    // As the page's set-cursor handling: an edge other than the whole
    // session's and the selected interval's arms the bracket.
    BOOL ArmOverEdge()
    {
        POINT pt{};
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        int nEdge = 0;
        CMorvexObj* pInterval = nullptr;
        const int nIndex = m_pSession->HitTestIntervalEdge(pt.x, &nEdge, &pInterval, TRUE, m_nSelectedInterval);
        if (nIndex <= 0 || nIndex == m_nSelectedInterval)
            return FALSE;
        m_pBracket->SetArmed(TRUE);
        ::SetCursor(::LoadCursor(AfxGetResourceHandle(), AfxMakeIntResource(IntBracketEdgeCursorId)));
        return TRUE;
    }

    void Paint()
    {
        ++m_nPaints;
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, RGB(255, 255, 255));
        if (m_pSignal != nullptr)
            PaintSignal(dc, client);

        CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
        CPen* pOldPen = dc.SelectObject(&pen);
        const CMorvexObj* pIntervals = m_pSession->GetIntervals();
        for (int i = 0; pIntervals != nullptr && i < pIntervals->GetChildCount(); ++i) {
            const auto* pInterval = dynamic_cast<const CMOPFL_Interval*>(pIntervals->ChildAt(i));
            if (pInterval == nullptr)
                continue;
            const int xStart = SampleToX(pInterval->m_nStartSample);
            const int xEnd = SampleToX(pInterval->m_nEndSample);
            if (xStart >= 0)
                m_pBracket->DrawBracket(&dc, xStart, i, TRUE);
            if (xEnd >= 0)
                m_pBracket->DrawBracket(&dc, xEnd, i, FALSE);
        }
        dc.SelectObject(pOldPen);
        m_pBracket->RedrawDragFeedback();
    }

    // Each column a stroke from the smallest to the largest of its samples;
    // the 16-bit range fills the height.
    void PaintSignal(CDC& dc, const CRect& client)
    {
        CPen pen(PS_SOLID, 0, RGB(0, 110, 200));
        CPen* pOldPen = dc.SelectObject(&pen);
        const int nCount = static_cast<int>(m_pSignal->m_Samples.GetSize());
        const int nMid = client.Height() / 2;
        auto yOf = [&](int nValue) { return nMid - nValue * (nMid - 4) / 32767; };
        for (int x = m_layout.nLeft; x < client.right; ++x) {
            const int nSample = XToSample(x);
            if (nSample < 0 || nSample + m_layout.nSamplesPerPixel > nCount || nSample > m_layout.nLastSample)
                break;
            int nLow = m_pSignal->m_Samples[nSample];
            int nHigh = nLow;
            for (int i = 1; i < m_layout.nSamplesPerPixel; ++i) {
                nLow = std::min<int>(nLow, m_pSignal->m_Samples[nSample + i]);
                nHigh = std::max<int>(nHigh, m_pSignal->m_Samples[nSample + i]);
            }
            dc.MoveTo(x, yOf(nHigh));
            dc.LineTo(x, yOf(nLow) + 1);
        }
        dc.SelectObject(pOldPen);
    }

    CMOPFL_Session* m_pSession;
    Layout m_layout;
    int m_nOrigin;
    int m_nSelectedInterval = -1;
    const CMOPFL_SignalContainer* m_pSignal = nullptr;
    std::unique_ptr<CIntBracket> m_pBracket;
    std::vector<UINT> m_scrolls;
    int m_nPaints = 0;
};

}  // namespace testsupport
