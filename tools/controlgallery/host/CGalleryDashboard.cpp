/*
 * Builds a fixed dashboard in memory: a root panel with a left panel and a panel for the rest,
 * both filled with rows of captioned buttons and check boxes. AddItem makes an item and inserts it
 * under its parent, AddPlaced also gives it a rectangle and anchors, and Make hands the whole tree
 * to the caller.
 */
#include "tools/controlgallery/host/CGalleryDashboard.h"

#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "controls/dashboard/CDashboardControlFactory.h"

#include <cstdio>

CMOMVX_DashboardItem* CGalleryDashboard::AddItem(CMorvexObj& parent, LPCTSTR lpszType, LPCTSTR lpszCaption)
{
    auto* pItem = new CMOMVX_DashboardItem;
    pItem->SetName(lpszCaption);
    pItem->SetCaptionID(lpszCaption);
    // Set before CreateSettings, which takes no argument and so has only the item itself to tell
    // it which settings to make.
    pItem->SetControlType(lpszType);
    pItem->CreateSettings();
    pItem->Load(-1);
    parent.InsertChild(pItem, -1, FALSE);
    return pItem;
}

CMOMVX_DashboardItem* CGalleryDashboard::AddPlaced(CMorvexObj& parent, LPCTSTR lpszType, LPCTSTR lpszCaption,
                                                   const CRect& rect)
{
    CMOMVX_DashboardItem* pItem = AddItem(parent, lpszType, lpszCaption);
    pItem->SetDesignRect(rect);
    pItem->SetAnchors(0x0101);   // left and top
    return pItem;
}

std::unique_ptr<CMOMVX_Dashboard> CGalleryDashboard::Make()
{
    auto dashboard = std::make_unique<CMOMVX_Dashboard>();
    dashboard->Init(nullptr);
    dashboard->SetDashboardName("Gallery");
    dashboard->SetID(1);
    CMOMVX_DashboardItem* pRoot = AddItem(*dashboard, "CTRL_PANEL", "");
    pRoot->SetLayoutKind(CDashboardControlFactory::kLayoutBorder);

    CMOMVX_DashboardItem* pLeft = AddItem(*pRoot, "CTRL_PANEL", "");
    pLeft->SetAlignment(1);
    pLeft->SetDimension(250);
    pLeft->SetResizable(TRUE);
    pLeft->SetLayoutKind(CDashboardControlFactory::kLayoutAnchors);
    char caption[32];
    for (int i = 0; i < 9; ++i) {
        // Two columns, filled row by row: i = 3 gives x 125 and y 76, a button "Lap 4" reaching to
        // 230 by 132, within the panel's 250.
        const int x = 10 + (i % 2) * 115;
        const int y = 10 + (i / 2) * 66;
        std::snprintf(caption, sizeof caption, i % 2 == 0 ? "Start %d" : "Lap %d", i + 1);
        AddPlaced(*pLeft, i % 3 == 2 ? "CTRL_CHECKBOX" : "CTRL_BUTTON", caption, CRect(x, y, x + 105, y + 56));
    }

    CMOMVX_DashboardItem* pRest = AddItem(*pRoot, "CTRL_PANEL", "");
    pRest->SetAlignment(5);
    pRest->SetLayoutKind(CDashboardControlFactory::kLayoutAnchors);
    for (int i = 0; i < 7; ++i) {
        // Three columns here: i = 5 gives x 230 and y 76, the button "Mark 6".
        const int x = 10 + (i % 3) * 110;
        const int y = 10 + (i / 3) * 66;
        std::snprintf(caption, sizeof caption, i % 2 == 0 ? "Record %d" : "Mark %d", i + 1);
        AddPlaced(*pRest, i % 2 == 0 ? "CTRL_CHECKBOX" : "CTRL_BUTTON", caption, CRect(x, y, x + 100, y + 56));
    }
    // The anchors and rectangle that AddPlaced sets are both replaced below.
    CMOMVX_DashboardItem* pBar = AddPlaced(*pRest, "CTRL_SCROLLBAR", "", CRect(0, 0, 18, 0));
    // Down the right edge: anchored right, stretched between the margins.
    pBar->SetAnchors(0x0003);
    pBar->SetRightMargin(4);
    pBar->SetBottomMargin(4);
    pBar->SetDesignRect(CRect(0, 4, 18, 0));
    return dashboard;
}
