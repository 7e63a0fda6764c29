#pragma once
// How a container control of a dashboard places its child items: the
// anchor layout keeps each item at its design place relative to the edges
// it is anchored to, the proportional layout scales the whole design to
// fit and centres it, and the border layout docks items to the four sides
// (with their splitters) and gives the rest to one client item. A layout
// only writes the items' placed and splitter rectangles and moves their
// controls; it stores nothing of its own.

#include "model/CMorvexObj.h"
#include "platform/base/CArray.h"
#include "platform/gdi/CRect.h"

class CMOMVX_DashboardItem;

// The container's list of the items to place; the layout never owns it.
using CMOMVX_DashboardItemList = CArray<CMOMVX_DashboardItem*, CMOMVX_DashboardItem*>;

class CMOMVX_Layout : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Layout)
public:
    CMOMVX_Layout();

    // --- Added virtual operations ------------------------------------------
    virtual void SetId(const int* pId);
    // The area to place the items in, in the container's client coordinates.
    virtual void SetRect(const RECT& rect);
    virtual void SetItems(CMOMVX_DashboardItemList* pItems);
    // What the border layout left free; empty for the other layouts.
    virtual const CRect* GetClientRect() const;
    virtual double GetScale() const;
    // Places the items; nothing in the base or without an item list.
    virtual void Arrange();

    // CMOID_MVX_Layout: the layout id equals Type.
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;

    int GetType() const { return m_nType; }
    const CRect& GetArea() const { return m_rcArea; }
    CMOMVX_DashboardItemList* GetItems() const { return m_pItems; }

protected:
    CMOMVX_Layout(int nTypeId);

    // The item at the index; an index outside the list, or a slot without
    // an item, throws CInvalidArgException.
    CMOMVX_DashboardItem* ItemAt(INT_PTR nIndex) const;
    INT_PTR ItemCount() const { return m_pItems != nullptr ? m_pItems->GetSize() : 0; }
    // Moves the item's control to its placed rectangle and raises it.
    static void PlaceControl(const CMOMVX_DashboardItem& item);

    int m_nType = 0;
    CMOMVX_DashboardItemList* m_pItems = nullptr;
    CRect m_rcArea;
    CRect m_rcClient;
};

class CMOMVX_LayoutXY : public CMOMVX_Layout {
    DECLARE_DYNCREATE(CMOMVX_LayoutXY)
public:
    static constexpr int kTypeId = 1122;

    CMOMVX_LayoutXY();

    // Every item, hidden ones too, by its two anchor modes: 1 left or top,
    // 2 centred, 3 right or bottom, any other stretched between its margins.
    void Arrange() override;
};

class CMOMVX_LayoutXYProportional : public CMOMVX_Layout {
    DECLARE_DYNCREATE(CMOMVX_LayoutXYProportional)
public:
    static constexpr int kTypeId = 1123;

    CMOMVX_LayoutXYProportional();

    double GetScale() const override;
    // Scales the design uniformly so it fits the area and centres it along
    // the axis with room to spare; every item, hidden ones too.
    void Arrange() override;

    // The size the item rectangles are designed in.
    void SetDesignSize(int nWidth, int nHeight);
    // offset x, offset y, scaled width, scaled height of the last Arrange.
    void GetOffset(int* pValues) const;

private:
    double m_dScale = 1.0;
    int m_nDesignWidth = 100;
    int m_nDesignHeight = 100;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    int m_nScaledWidth = 100;
    int m_nScaledHeight = 100;
};

class CMOMVX_LayoutBorder : public CMOMVX_Layout {
    DECLARE_DYNCREATE(CMOMVX_LayoutBorder)
public:
    static constexpr int kTypeId = 1124;
    // No docked item gets less than this, even in a smaller area.
    static constexpr int kMinimumSize = 10;

    CMOMVX_LayoutBorder();

    // Docks the visible items to their sides in list order, gives what is
    // left to the (last) client item, then moves every control and every
    // splitter.
    void Arrange() override;

private:
    void ComputeSides();
    // What the later items docked on the same axis need: 10, plus for each
    // the larger of its control's minimum size and its splitter's
    // thickness, or both for a resizable one.
    int SumFollowingSides(INT_PTR nIndex, bool bHorizontal) const;
};
