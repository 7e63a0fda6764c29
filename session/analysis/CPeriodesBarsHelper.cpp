/*
 * Assigns sub-group records to the strips of a view by position and repaints a single strip on
 * demand. Finding and redrawing go by the numbers the strips report, so they depend on an earlier
 * link. The class keeps no data: the assignment lives in the strips, which do not own their
 * records, so the strips must be linked again or reset when the records go away.
 */
#include "session/analysis/CPeriodesBarsHelper.h"

#include "model/CMOID.h"
#include "model/CMorvexObj.h"
#include "model/gui/CMyMemDC.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/CWnd.h"
#include "session/CMOPFL_GroupPeriodes.h"
#include "session/analysis/CPeriodesStrip.h"
#include "session/analysis/CPeriodesStripView.h"

void CPeriodesBarsHelper::ResetPeriodesBars(CPeriodesStripView* pView) const
{
    if (pView == nullptr)
        return;
    for (int i = 0; i < CPeriodesStripView::StripCount; ++i) {
        if (CPeriodesStrip* pStrip = pView->GetPeriodesStrip(i))
            pStrip->ResetPeriodes();
    }
}

CPeriodesStrip* CPeriodesBarsHelper::FindPeriodesBar(CPeriodesStripView* pView, int nGroup, int nSubGroup) const
{
    if (pView == nullptr)
        return nullptr;
    for (int i = 0; i < CPeriodesStripView::StripCount; ++i) {
        CPeriodesStrip* pStrip = pView->GetPeriodesStrip(i);
        // An unlinked strip reports -1 for both numbers, so a search for (-1, -1) gives the first
        // empty strip.
        if (pStrip != nullptr && pStrip->GetPeriodesGroup() == nGroup && pStrip->GetPeriodesSubGroup() == nSubGroup)
            return pStrip;
    }
    return nullptr;
}

void CPeriodesBarsHelper::LinkPeriodesBars(CPeriodesStripView* pView, const CMorvexObj* pFile) const
{
    if (pView == nullptr)
        return;
    // The reset comes before the file test, so a null file empties the strips, and strips past the
    // last record keep nothing of an earlier file.
    ResetPeriodesBars(pView);
    if (pFile == nullptr)
        return;
    const CMOID groupId(CMOPFL_GroupPeriodes::TypeId, 0);
    const CMOID recordId(CMOPFL_SubGroupPeriodes::TypeId, 0);
    int nStrip = 0;
    // Both loops test the strip count. With 3 records in the first group and 7 in the second,
    // strips 0 to 2 and 3 to 7 are filled and the last two records are left out.
    for (const CMorvexObj* pGroup = pFile->NextDescendant(&groupId, -1, nullptr);
         pGroup != nullptr && nStrip < CPeriodesStripView::StripCount;
         pGroup = pFile->NextDescendant(&groupId, -1, pGroup)) {
        for (CMorvexObj* pNode = pGroup->NextDescendant(&recordId, -1, nullptr);
             pNode != nullptr && nStrip < CPeriodesStripView::StripCount;
             pNode = pGroup->NextDescendant(&recordId, -1, pNode)) {
            auto* pRecord = dynamic_cast<CMOPFL_SubGroupPeriodes*>(pNode);
            if (pRecord == nullptr)
                continue;
            // A missing strip still uses up its place.
            if (CPeriodesStrip* pStrip = pView->GetPeriodesStrip(nStrip))
                pStrip->SetPeriodes(pRecord->GetGroup(), pRecord->GetSubGroup(), pRecord);
            ++nStrip;
        }
    }
}

void CPeriodesBarsHelper::RedrawPeriodesBar(CPeriodesStripView* pView, int nGroup, int nSubGroup, int nFlag) const
{
    // A null view gives a null strip here, so pView can be used below without a test of its own.
    CPeriodesStrip* pStrip = FindPeriodesBar(pView, nGroup, nSubGroup);
    if (pStrip == nullptr)
        return;
    CWnd* pWnd = pStrip->GetPeriodesStripWindow();
    if (pWnd == nullptr)
        pWnd = pView->GetPeriodesWindow();
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    // Declared before memDC, which is given its address: locals are destroyed in reverse order, so
    // the buffer goes while its target still exists.
    CClientDC dc(pWnd);
    const CRect rect = pStrip->GetPeriodesRect();
    // The buffer starts from what the window shows, so whatever the strip
    // leaves undrawn stays as it was.
    CMyMemDC memDC(&dc, rect.IsRectEmpty() ? nullptr : &rect, TRUE);
    pStrip->DrawPeriodes(&memDC, nFlag);
}
