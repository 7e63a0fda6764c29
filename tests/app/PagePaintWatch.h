#pragma once
// One window's paints seen from its own window procedure: counted, and
// after each the caller's look at what the program had done by then (a
// paint sent from inside a longer message ends before that message does).
// One watch at a time; the window gets its procedure back at the end.

#include "platform/user/Windows.h"

#include <functional>
#include <utility>

class CPagePaintWatch {
public:
    explicit CPagePaintWatch(HWND hWnd, std::function<void()> afterPaint = nullptr)
        : m_hWnd(hWnd), m_afterPaint(std::move(afterPaint))
    {
        if (s_pActive != nullptr || m_hWnd == nullptr)
            return;
        s_pActive = this;
        m_pPrevious = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CPagePaintWatch::Proc)));
    }
    ~CPagePaintWatch()
    {
        if (s_pActive != this)
            return;
        if (::IsWindow(m_hWnd))
            ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pPrevious));
        s_pActive = nullptr;
    }
    CPagePaintWatch(const CPagePaintWatch&) = delete;
    CPagePaintWatch& operator=(const CPagePaintWatch&) = delete;

    bool Watching() const { return s_pActive == this && m_pPrevious != nullptr; }
    int Paints() const { return m_nPaints; }

private:
    static LRESULT Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        CPagePaintWatch* pWatch = s_pActive;
        if (pWatch == nullptr || pWatch->m_pPrevious == nullptr)
            return ::DefWindowProc(hWnd, message, wParam, lParam);
        const LRESULT result = ::CallWindowProc(pWatch->m_pPrevious, hWnd, message, wParam, lParam);
        if (message == WM_PAINT && hWnd == pWatch->m_hWnd) {
            ++pWatch->m_nPaints;
            if (pWatch->m_afterPaint)
                pWatch->m_afterPaint();
        }
        return result;
    }

    static inline CPagePaintWatch* s_pActive = nullptr;
    HWND m_hWnd = nullptr;
    WNDPROC m_pPrevious = nullptr;
    std::function<void()> m_afterPaint;
    int m_nPaints = 0;
};
