#pragma once
// The rectangle kinds of property objects: a rectangle edited as position
// and size, the four anchors of a dashboard item, and the horizontal and
// vertical anchor modes.

#include "config/properties/CMOMVX_Property.h"
#include "platform/gdi/GdiTypes.h"

// Anchor word: one anchor per byte, only bit 0 of each byte counts.
enum : int {
    ANCHOR_SHIFT_LEFT = 24,
    ANCHOR_SHIFT_TOP = 16,
    ANCHOR_SHIFT_RIGHT = 8,
    ANCHOR_SHIFT_BOTTOM = 0,
};

// Bound value: RECT.
class CMOMVX_PropertyRect : public CMOMVX_Property {
    DECLARE_DYNCREATE(CMOMVX_PropertyRect)

public:
    static constexpr int kTypeId = 2194;

    CMOMVX_PropertyRect();

    // All four edges 0; the text is not read.
    void SetFromText(const PropertyDescriptor& descriptor) override;
    // Left, top, right, bottom.
    void SerializeData(CArchive& ar, int nContent) override;
    int CreateGridItem(CMFCPropertyGridCtrl* pGrid) override;
    // Parts 1 X, 2 Y, 3 width, 4 height, 11 all.
    void ValueToGrid(int nPart) override;
    // A new X or Y moves the rectangle, a new width or height moves its
    // right or bottom edge; the mark tells the owner which.
    int ValueFromGrid(INT_PTR nArg) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    RECT* GetRectValue() const { return static_cast<RECT*>(m_pValue); }
    // 0 "X coordinate", 1 "Y coordinate", 2 "Width", 3 "Height".
    CMFCPropertyGridProperty* GetPartItem(int nIndex) const { return m_pParts[nIndex]; }

protected:
    void FillValueRows(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup) override;

    CMFCPropertyGridProperty* m_pParts[4] = {};
};

// Bound value: int32 anchor word. At least one of left and right, and one
// of top and bottom, stays set.
class CMOMVX_PropertyRectAnchors : public CMOMVX_Property {
    DECLARE_DYNCREATE(CMOMVX_PropertyRectAnchors)

public:
    static constexpr int kTypeId = 2195;

    CMOMVX_PropertyRectAnchors();

    // Left and top; the text is not read.
    void SetFromText(const PropertyDescriptor& descriptor) override;
    void SerializeData(CArchive& ar, int nContent) override;
    int CreateGridItem(CMFCPropertyGridCtrl* pGrid) override;
    // Parts 5 left, 6 top, 7 right, 8 bottom, 9 left and right, 10 top and
    // bottom, 11 all.
    void ValueToGrid(int nPart) override;
    int ValueFromGrid(INT_PTR nArg) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    int* GetAnchorsValue() const { return static_cast<int*>(m_pValue); }
    // 0 "Left", 1 "Top", 2 "Right", 3 "Bottom".
    CMFCPropertyGridProperty* GetPartItem(int nIndex) const { return m_pParts[nIndex]; }

    static BOOL HasAnchor(int nWord, int nShift) { return ((nWord >> nShift) & 1) != 0; }

protected:
    void FillValueRows(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup) override;
    void ShowAnchor(int nIndex);

    CMFCPropertyGridProperty* m_pParts[4] = {};
};

// Bound value: int32, bits 0-7 the horizontal mode (option list 10), bits
// 8-15 the vertical mode (list 11).
class CMOMVX_PropertyRectAnchorsEx : public CMOMVX_Property {
    DECLARE_DYNCREATE(CMOMVX_PropertyRectAnchorsEx)

public:
    static constexpr int kTypeId = 2196;
    static constexpr int kHorizontalList = 10;
    static constexpr int kVerticalList = 11;

    CMOMVX_PropertyRectAnchorsEx();

    // Mode 1 both ways; the text is not read.
    void SetFromText(const PropertyDescriptor& descriptor) override;
    void SerializeData(CArchive& ar, int nContent) override;
    int CreateGridItem(CMFCPropertyGridCtrl* pGrid) override;
    void ValueToGrid(int nPart) override;
    int ValueFromGrid(INT_PTR nArg) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    int* GetModesValue() const { return static_cast<int*>(m_pValue); }
    CMFCPropertyGridProperty* GetHorizontalItem() const { return m_pHorizontal; }
    CMFCPropertyGridProperty* GetVerticalItem() const { return m_pVertical; }

protected:
    void FillValueRows(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup) override;

    CMFCPropertyGridProperty* m_pHorizontal = nullptr;
    CMFCPropertyGridProperty* m_pVertical = nullptr;
};
