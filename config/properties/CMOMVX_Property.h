#pragma once
// A property object binds one value that lives in its owner (a model object
// that declares a descriptor table) to a row of the property grid, to a
// byte blob and to a default given as text. It is a model object itself and
// sits in its owner's property list, not among the children. The owner
// owns the value; the grid owns the items; the property owns neither.

#include "model/CMorvexObj.h"

class CByteArray;
class CMFCPropertyGridProperty;

// What a ValueFromGrid tells the owner about a composite value while its
// HandlePropertyChange runs; 0 at every other time.
enum : int {
    PROPERTYMARK_NONE = 0,
    PROPERTYMARK_X = 1,        // rectangle moved horizontally
    PROPERTYMARK_Y = 2,        // rectangle moved vertically
    PROPERTYMARK_WIDTH = 3,
    PROPERTYMARK_HEIGHT = 4,
    PROPERTYMARK_LEFT = 5,     // anchors
    PROPERTYMARK_TOP = 6,
    PROPERTYMARK_RIGHT = 7,
    PROPERTYMARK_BOTTOM = 8,
    PROPERTYMARK_HORIZONTAL = 9,   // left and right
    PROPERTYMARK_VERTICAL = 10,    // top and bottom
    PROPERTYMARK_ALL = 11,         // ValueToGrid: every part
};

class CMOMVX_Property : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Property)

public:
    CMOMVX_Property(int nTypeId = 0, LPCTSTR lpszName = nullptr, WORD wStyle = MOSTYLE_COUNTED);
    ~CMOMVX_Property() override;

    // --- Virtual operations added after CMorvexObj's, in slot order ------
    // Keeps index, value pointer and the descriptor's fields; then, unless
    // bit 0 of nFlags is set, SetFromText.
    virtual void Bind(int nFlags, int nIndex, void* pValue, const PropertyDescriptor& descriptor);
    // An empty array leaves the value as it is.
    virtual void LoadBytes(const CByteArray& bytes);
    virtual void SetFromText(const PropertyDescriptor& descriptor);
    virtual void StoreBytes(CByteArray& bytes);
    // nPart PROPERTYMARK_ALL writes every part; nothing without an item.
    virtual void ValueToGrid(int nPart);
    // Reads the edited item back into the value; the owner's answer.
    virtual int ValueFromGrid(INT_PTR nArg);

    // --- CMorvexObj slots the properties override ------------------------
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    int CreateGridItem(CMFCPropertyGridCtrl* pGrid) override;

    // The first property of the same owner with that string id, or null.
    CMOMVX_Property* FindSiblingById(int nStringId) const;
    // The owner (the object whose property list holds this one).
    CMorvexObj* GetOwner() const { return GetParent(); }

    int GetIndex() const { return m_nIndex; }
    void* GetValuePointer() const { return m_pValue; }
    CString GetKey() const { return m_strKey; }
    int GetStringId() const { return m_nStringId; }
    int GetListId() const { return m_nListId; }
    int GetParentId() const { return m_nParentId; }
    int GetCategoryMask() const { return m_nCategoryMask; }
    int GetShown() const { return m_nShown; }
    int GetSelected2() const { return m_nSelected2; }
    int GetChangeMark() const { return m_nChangeMark; }

protected:
    // The owner's hook with the mark valid during the call, reset after it.
    int CallOwnerHook(INT_PTR nArg);
    // TRUE when the owner keeps this property out of the grid.
    BOOL IsHiddenByOwner();
    // The grid item of the parent group (FindSiblingById(ParentId)), or null.
    CMFCPropertyGridProperty* ParentGroupItem() const;
    // Adds the item under the parent group (AddSubItem with redraw) and
    // makes it m_pItem; FALSE, the item deleted and m_pItem null, when
    // there is no parent group item.
    BOOL AddToParentGroup(CMFCPropertyGridProperty* pItem);
    // The rows a kind shows after "PropertyTypeID" on its own page; the
    // base shows none. pGroup is the grid's first top-level row.
    virtual void FillValueRows(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup) {}
    // A read-only row of a value-row kind on pValue, without user data,
    // under pGroup, through the grid access; null when no grid access is
    // installed.
    static CMFCPropertyGridProperty* AddReadOnlyRow(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup,
                                                    int nKind, const CString& strName, const void* pValue);
    // The same for a text row.
    static CMFCPropertyGridProperty* AddTextRow(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup,
                                                LPCTSTR lpszName, const CString& strText);

    int m_nIndex = 0;
    void* m_pValue = nullptr;
    CString m_strKey;
    int m_nStringId = 0;
    int m_nListId = 0;
    int m_nParentId = 0;
    int m_nCategoryMask = 0;
    int m_nShown = 0;
    int m_nSelected2 = 0;
    int m_nChangeMark = PROPERTYMARK_NONE;
    // Not owned: the grid deletes its items. A refill deletes the rows of
    // the fill before, so each CreateGridItem clears it before building:
    // a property left out of this fill must not keep a row that is gone.
    CMFCPropertyGridProperty* m_pItem = nullptr;
};

// The field access the node base reads property objects through
// (installed at start-up; a test that replaced it puts this one back).
CMOPropertyAccess& GetPropertyFieldAccess();

// The option lists of the combo and extended-anchor properties, keyed by
// list id. No list has options in this system: every text is empty, every
// count 0 and the value of any text 0.
CString GetOptionListText(int nListId, int nValue);
int GetOptionListCount(int nListId);
int GetOptionListStringId(int nListId, int nOption);
int GetOptionListData(int nListId, int nOption);
int GetOptionListValue(int nListId, LPCTSTR lpszText);
// Replaces the item's options with every option of the list and, unless
// bShown is FALSE, shows the list's text of nValue; then closes any open
// editor so that it does not keep the old list.
void ShowOptionList(CMFCPropertyGridProperty* pItem, int nListId, int nValue, BOOL bShown);
