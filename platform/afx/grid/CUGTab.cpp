#include "platform/afx/grid/CUGTab.h"

#include "platform/afx/grid/UGDefs.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Windows.h"

int CUGTab::Add(const CString& label, long id)
{
    if (IndexOf(id) >= 0)
        return UG_ERROR;
    m_tabs.push_back(Tab{label, id});
    if (m_current < 0)
        m_current = id;
    return UG_SUCCESS;
}

int CUGTab::Delete(long id)
{
    const int i = IndexOf(id);
    if (i < 0)
        return UG_ERROR;
    m_tabs.erase(m_tabs.begin() + i);
    if (m_current == id)
        m_current = m_tabs.empty() ? -1 : m_tabs.front().id;
    return UG_SUCCESS;
}

int CUGTab::ChangeLabel(long id, const CString& label)
{
    const int i = IndexOf(id);
    if (i < 0)
        return UG_ERROR;
    m_tabs[static_cast<size_t>(i)].label = label;
    return UG_SUCCESS;
}

long CUGTab::IdAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_tabs[static_cast<size_t>(index)].id : -1;
}

int CUGTab::IndexOf(long id) const
{
    for (size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i].id == id)
            return static_cast<int>(i);
    return -1;
}

std::vector<CRect> CUGTab::TabRects(CDC* dc, CFont* font, const CRect& bar) const
{
    std::vector<CRect> out;
    CFont* old = font != nullptr ? dc->SelectObject(font) : nullptr;
    int x = bar.left + 2;
    for (const Tab& t : m_tabs) {
        const int w = dc->GetTextExtent(t.label).cx + 16;
        out.emplace_back(x, bar.top, x + w, bar.bottom);
        x += w;
    }
    if (old != nullptr)
        dc->SelectObject(old);
    return out;
}

void CUGTab::Draw(CDC* dc, CFont* font, const CRect& bar) const
{
    dc->FillSolidRect(&bar, ::GetSysColor(COLOR_BTNFACE));
    const std::vector<CRect> rects = TabRects(dc, font, bar);
    CFont* old = font != nullptr ? dc->SelectObject(font) : nullptr;
    dc->SetBkMode(TRANSPARENT);
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&bar);
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        CRect r = rects[i];
        const bool current = m_tabs[i].id == m_current;
        // The current tab joins the sheet above it: white and a line lower.
        if (current)
            dc->FillSolidRect(&r, ::GetSysColor(COLOR_WINDOW));
        dc->Draw3dRect(&r, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
        dc->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
        dc->DrawText(m_tabs[i].label, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    dc->RestoreDC(saved);
    if (old != nullptr)
        dc->SelectObject(old);
}

long CUGTab::HitTest(CDC* dc, CFont* font, const CRect& bar, CPoint point) const
{
    if (!bar.PtInRect(point))
        return -1;
    const std::vector<CRect> rects = TabRects(dc, font, bar);
    for (size_t i = 0; i < rects.size(); ++i)
        if (rects[i].PtInRect(point))
            return m_tabs[i].id;
    return -1;
}
