/*
 * Stores the dialog template id for form views and supplies a pane that passes its mouse clicks
 * straight to the default handling.
 */
#include "views/documents/CMorvexFormView.h"

#include "res/resource.h"

IMPLEMENT_DYNAMIC(CMorvexFormView, CFormView)
IMPLEMENT_DYNCREATE(CMyFormView, CMorvexFormView)

BEGIN_MESSAGE_MAP(CMyFormView, CMorvexFormView)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CMorvexFormView::CMorvexFormView(UINT nTemplateId) : CFormView(nTemplateId), m_nTemplateId(nTemplateId) {}

CMyFormView::CMyFormView() : CMorvexFormView(IDD_MY_FORM_VIEW) {}

void CMyFormView::OnInitialUpdate()
{
    CMorvexFormView::OnInitialUpdate();
    Invalidate(FALSE);
}

// Default() handles the message as it was received, so changes to nFlags or point here would have
// no effect.
void CMyFormView::OnLButtonDown(UINT nFlags, CPoint point) { Default(); }
void CMyFormView::OnLButtonUp(UINT nFlags, CPoint point) { Default(); }
void CMyFormView::OnRButtonDown(UINT nFlags, CPoint point) { Default(); }
