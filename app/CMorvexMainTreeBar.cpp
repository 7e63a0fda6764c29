/*
 * Builds a bar filled by one tab window, whose pages are trees held as members of the bar.
 * Creation runs from the outside in: the bar, the tab window, then each tree with its own images,
 * and last the tabs. After that the tab index is the link between a page and its tree, and the
 * context menu handler uses it to find the tree that was clicked.
 */
#include "app/CMorvexMainTreeBar.h"

#include "platform/afx/AfxMsgMap.h"
#include "res/resource.h"

namespace {

constexpr int kImageWidth = 16;
// Pixels of the mask colour are left undrawn; the tree bitmaps are masked on white, the tab bitmap
// on light grey.
constexpr COLORREF kTreeImagesTransparent = 0xFFFFFF;
constexpr COLORREF kTabImagesTransparent = 0xC0C0C0;

struct TabRow {
    LPCTSTR lpszLabel;
    UINT nTreeId;
    // Index into the shared tab images, not into the tree's own bitmap: at a width of 16, image 3
    // covers pixel columns 48 to 63 of IDB_TREE_TABS.
    int nImage;
    UINT nBitmapId;
};

// In tab order. The race and activity trees share id 4: the bar reaches
// its trees through its members, never by id.
constexpr TabRow kTabs[CMorvexMainTreeBar::TabCount] = {
    {"Morvex", IDC_TREE_MORVEX, 0, IDB_TREE_MORVEX},
    {"PersonalDirectories", IDC_TREE_PERSONAL_DIRECTORIES, 1, IDB_TREE_PERSONAL_DIRECTORIES},
    {"RaceDirectories", IDC_TREE_RACE_DIRECTORIES, 3, IDB_TREE_RACE_DIRECTORIES},
    {"ActivityDirectories", IDC_TREE_ACTIVITY_DIRECTORIES, 5, IDB_TREE_ACTIVITY_DIRECTORIES},
    {"Tables", IDC_TREE_TABLES, 7, IDB_TREE_TABLES},
};

}  // namespace

IMPLEMENT_DYNAMIC(CMorvexMainTreeBar, CViewBar)

BEGIN_MESSAGE_MAP(CMorvexMainTreeBar, CViewBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CMorvexMainTreeBar::CMorvexMainTreeBar()
{
    ViewBarVisibility entry;
    entry.nDocumentKind = 32;
    entry.nViewType = 0;
    entry.dwVisible = 1;
    m_visibility.push_back(entry);
}

// Members are destroyed before the base class destructor runs, so leaving the window to the base
// would be too late.
CMorvexMainTreeBar::~CMorvexMainTreeBar()
{
    // The trees and the tab window go with the bar's window while their
    // objects still exist.
    DestroyWindow();
}

// The pointer is to a member and lives as long as the bar. A new tab needs a case here as well as
// a row in kTabs, because OnCreate uses the result without a null test.
CMorvexTreeCtrl* CMorvexMainTreeBar::GetTree(int nTab)
{
    switch (nTab) {
    case TabMorvex:
        return &m_treeMorvex;
    case TabPersonalDirectories:
        return &m_treePersonalDirectories;
    case TabRaceDirectories:
        return &m_treeRaceDirectories;
    case TabActivityDirectories:
        return &m_treeActivityDirectories;
    case TabTables:
        return &m_treeTables;
    default:
        return nullptr;
    }
}

int CMorvexMainTreeBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 from here or any later step makes the creation of the bar's window fail.
    if (CViewBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The empty rectangle is enough, as OnSize gives the tab window its real size.
    if (!m_tabWnd.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_MAIN_TREE_TABS))
        return -1;
    if (!m_tabImages.Create(IDB_TREE_TABS, kImageWidth, 0, kTabImagesTransparent))
        return -1;
    m_tabWnd.SetImageList(&m_tabImages);
    for (int nTab = 0; nTab < TabCount; ++nTab) {
        const TabRow& row = kTabs[nTab];
        CMorvexTreeCtrl* pTree = GetTree(nTab);
        if (!pTree->Create(CMorvexTreeCtrl::kStyle, CRect(0, 0, 0, 0), &m_tabWnd, row.nTreeId))
            return -1;
        if (!m_images[nTab].Create(row.nBitmapId, kImageWidth, 0, kTreeImagesTransparent))
            return -1;
        // A tree control does not own its normal image list, so the lists are members and outlast
        // the tree windows.
        pTree->SetImageList(&m_images[nTab], TVSIL_NORMAL);
    }
    for (int nTab = 0; nTab < TabCount; ++nTab) {
        // The tab must get the same index as its tree, or GetTree(GetActiveTab()) would pick the
        // wrong one.
        if (m_tabWnd.AddTab(GetTree(nTab), kTabs[nTab].lpszLabel, kTabs[nTab].nImage) != nTab)
            return -1;
    }
    m_tabWnd.SetActiveTab(TabMorvex);
    return 0;
}

void CMorvexMainTreeBar::OnSize(UINT nType, int cx, int cy)
{
    CViewBar::OnSize(nType, cx, cy);
    // A size message can arrive while there is no tab window yet.
    if (m_tabWnd.GetSafeHwnd() != nullptr) {
        m_tabWnd.MoveWindow(0, 0, cx, cy);
        m_tabWnd.ShowWindow(SW_SHOW);
    }
}

void CMorvexMainTreeBar::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    // The menu comes from the tree; the bar only moves the caret to the
    // item under a mouse click (a keyboard request has no point).
    if (point.x == -1 && point.y == -1)
        return;
    CMorvexTreeCtrl* pTree = GetTree(m_tabWnd.GetActiveTab());
    if (pTree == nullptr || pTree->GetSafeHwnd() == nullptr)
        return;
    CPoint client = point;
    // The message carries screen coordinates, while HitTest expects the tree's own.
    pTree->ScreenToClient(&client);
    UINT nFlags = 0;
    // HitTest can also return an item for a click on its indent or to the right of its label; the
    // flag test leaves the caret alone there. The qualified call goes straight to the framework's
    // SelectItem, past any version in CMorvexTreeCtrl.
    if (HTREEITEM hItem = pTree->HitTest(client, &nFlags); hItem != nullptr && (nFlags & TVHT_ONITEM) != 0)
        pTree->CTreeCtrl::SelectItem(hItem);
}
