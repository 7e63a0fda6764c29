/*
 * Fills the demo's docking bars with text rows. OnCreate makes the list box, and the row methods
 * do nothing until it has a window. The shapes bar pulls its rows from the active document on each
 * command update, so documents need not know about it.
 */
#include "tools/mdidemo/DemoBars.h"

#include "tools/mdidemo/DemoDoc.h"

#include "platform/afx/CFrameWnd.h"
#include "platform/gdi/CGdiObject.h"

IMPLEMENT_DYNAMIC(CDemoListBar, CSizingControlBarG)

BEGIN_MESSAGE_MAP(CDemoListBar, CSizingControlBarG)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CDemoListBar::OnCreate(LPCREATESTRUCT lpcs)
{
    // The base class goes first, because the list box needs the bar's window as its parent; -1
    // makes the creation of the bar fail.
    if (CSizingControlBarG::OnCreate(lpcs) == -1)
        return -1;
    // The bar keeps its single child sized to the client (SCBS_SIZECHILD).
    if (!m_wndList.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY, CRect(0, 0, 0, 0),
                          this, kListId))
        return -1;
    // A stock font belongs to the system, so nobody has to delete it.
    m_wndList.SetFont(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
    return 0;
}

std::vector<CString> CDemoListBar::Lines() const
{
    std::vector<CString> lines;
    if (m_wndList.GetSafeHwnd() == nullptr)
        return lines;
    for (int i = 0; i < m_wndList.GetCount(); ++i) {
        CString text;
        m_wndList.GetText(i, text);
        lines.push_back(text);
    }
    return lines;
}

void CDemoListBar::SetLines(const std::vector<CString>& lines)
{
    if (m_wndList.GetSafeHwnd() == nullptr || Lines() == lines)
        return;
    m_wndList.ResetContent();
    for (const CString& line : lines)
        m_wndList.AddString(line);
}

void CDemoListBar::AddLine(const CString& line)
{
    if (m_wndList.GetSafeHwnd() == nullptr)
        return;
    const int index = m_wndList.AddString(line);
    // Scrolls the new row into view, as adding a row does not do so by itself.
    m_wndList.SetTopIndex(index);
}

IMPLEMENT_DYNAMIC(CDemoShapesBar, CDemoListBar)

void CDemoShapesBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CDemoListBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    CFrameWnd* pFrame = pTarget != nullptr ? pTarget->GetActiveFrame() : nullptr;
    CDocument* pDoc = pFrame != nullptr ? pFrame->GetActiveDocument() : nullptr;
    // With no frame, no document or one of another class this stays null, and the list is emptied.
    auto* pDemoDoc = pDoc != nullptr && pDoc->IsKindOf(RUNTIME_CLASS(CDemoDoc)) ? static_cast<CDemoDoc*>(pDoc) : nullptr;
    SetLines(pDemoDoc != nullptr ? pDemoDoc->Lines() : std::vector<CString>{});
}
