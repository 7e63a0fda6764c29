#pragma once
// Device contexts tied to a window: the paint context of WM_PAINT
// (BeginPaint/EndPaint), the client-area and the whole-window contexts
// (GetDC/GetWindowDC, given back by the destructor).

#include "platform/gdi/CDC.h"
#include "platform/user/UserTypes.h"

class CWnd;

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd;
};

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};
