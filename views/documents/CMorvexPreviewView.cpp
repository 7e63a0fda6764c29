/*
 * Filters the preview's key presses before they are translated; activation and first update go to
 * the base unchanged.
 */
#include "views/documents/CMorvexPreviewView.h"

#include "platform/base/Timing.h"

IMPLEMENT_DYNCREATE(CMorvexPreviewView, CPreviewView)

BOOL CMorvexPreviewView::PreTranslateMessage(MSG* pMsg)
{
    // TRUE marks the message as handled, so it is neither translated nor dispatched.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
        return TRUE;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB)
        ::Sleep(100);
    // Names CWnd directly, so any override in the classes between is skipped.
    return CWnd::PreTranslateMessage(pMsg);
}

void CMorvexPreviewView::OnInitialUpdate()
{
    CPreviewView::OnInitialUpdate();
}

void CMorvexPreviewView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CPreviewView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}
