#pragma once
// The node of the model tree. Every object of the data model is one: it has
// a parent, owns its ordered children and its property objects, and carries
// a type id (its class in the type-id registry), a style word, state flags,
// a name and the handle and images of the tree item that shows it.
//
// Nearly every operation is virtual so subclasses can widen or replace it;
// the bodies here are what a subclass gets when it overrides nothing.

#include "platform/base/CArray.h"
#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CArchive;
class CMFCPropertyGridCtrl;
class CMFCPropertyGridProperty;
class CMOID;
class CMOInitInfo;
class CMOMVX_Property;
class CMorvexObj;

using CMorvexObjArray = CArray<CMorvexObj*, CMorvexObj*>;

// Style word bits read by the base and the tree view; higher bits belong to
// the subclasses.
enum : WORD {
    MOSTYLE_BOLD = 0x01,         // tree item drawn bold
    MOSTYLE_NOTREE = 0x20,       // node and subtree left out of tree views
    MOSTYLE_COUNTED = 0x40,      // counted by the personal-file save progress
    MOSTYLE_NOSAVE = 0x80,       // Save skips the node and its subtree
};

// State flag bits; 0x100 and up belong to the subclasses.
enum : DWORD {
    MOFLAG_INITIALISED = 0x01,
    MOFLAG_MODIFIED = 0x04,
    MOFLAG_FROZEN = 0x08,         // SetModified does nothing, IsModified answers FALSE
    MOFLAG_CHANGED = 0x10,        // changed since the tree view was filled
    MOFLAG_CHILD_CHANGED = 0x20,  // a descendant changed
    MOFLAG_NEW = 0x40,            // new in the tree, no item shown yet
    MOFLAG_EXPANDED = 0x80,       // a tree fill expands the item
    MOFLAG_TREESTATE = 0xF0,
};

// One row of an owner's static property table. Every field is read by the
// property objects when they bind to the owner.
struct PropertyDescriptor {
    char Name[52];            // key, searched without regard to case
    int StringId;             // caption's string-table id and the property's identity
    int TypeId;               // type id of the property class
    int ListId;               // option list of a combo property
    const char* DefaultText;  // default value as text, may be null
    int ParentId;             // StringId of the group the grid row goes under
    int CategoryMask;
    int Shown;                // bit 0: the property gets a grid row
    int Selected2;            // bit 0: picked by CountProperties kind 2
};

// What the base needs to know of a property object. Property objects are
// nodes too, but their fields live in their own class; that class installs
// this once (CMorvexObj::SetPropertyAccess). Until it does, the property
// operations that read those fields find nothing.
class CMOPropertyAccess {
public:
    virtual ~CMOPropertyAccess() = default;
    virtual CString GetKey(const CMorvexObj& property) const = 0;
    virtual int GetCategoryMask(const CMorvexObj& property) const = 0;
    virtual int GetShown(const CMorvexObj& property) const = 0;
    virtual int GetSelected2(const CMorvexObj& property) const = 0;
    virtual void Bind(CMorvexObj& property, int nFlags, int nIndex, void* pValue,
                      const PropertyDescriptor& descriptor) = 0;
};

// One row for the grid's value-row builder: the value pointer's type
// depends on the kind (1 Boolean int, 2 ARGB colour, 8 group, 11 text as
// const CString*, null for an empty text, 12 check state int).
struct CMOValueRow {
    int nKind = 0;
    CString strName;
    const void* pValue = nullptr;
    DWORD_PTR dwData = 0;
    CMFCPropertyGridProperty* pParent = nullptr; // a group, or null for top level
    BOOL bReadOnly = FALSE;
};

// The grid calls that code below the window layer makes; the property grid
// installs it. Without it nothing adds rows (there is no grid to add them to).
class CMOPropertyGridAccess {
public:
    virtual ~CMOPropertyGridAccess() = default;
    virtual void AddGroup(CMFCPropertyGridCtrl* pGrid, const CString& caption) = 0;
    virtual void SetRedraw(CMFCPropertyGridCtrl* pGrid, BOOL bRedraw) = 0;
    virtual void RemoveAll(CMFCPropertyGridCtrl* pGrid) = 0;
    virtual void ExpandAll(CMFCPropertyGridCtrl* pGrid) = 0;
    // The grid's value-row builder; answers the item it added, or null.
    virtual CMFCPropertyGridProperty* AddValueProperty(CMFCPropertyGridCtrl* pGrid, const CMOValueRow& row) = 0;
    // The grid's first top-level row (the group row of the object), or null.
    virtual CMFCPropertyGridProperty* GetFirstProperty(CMFCPropertyGridCtrl* pGrid) = 0;
};

// The tree-view control a tree fill writes to; the GUI's tree control
// implements it. The special handles carry the values the tree control
// understands for "root level" and "at the end".
class CMOTreeControl {
public:
    static inline const HTREEITEM ItemRoot = reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x10000));
    static inline const HTREEITEM ItemLast = reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFE));

    virtual ~CMOTreeControl() = default;
    virtual void SetRedraw(BOOL bRedraw) = 0;
    // Answers the new item, or null when none was made.
    virtual HTREEITEM InsertItem(LPCTSTR lpszText, int nImage, int nSelectedImage, HTREEITEM hParent,
                                 HTREEITEM hInsertAfter) = 0;
    virtual void SetItemData(HTREEITEM hItem, DWORD_PTR dwData) = 0;
    virtual void SetItemBold(HTREEITEM hItem, BOOL bBold) = 0;
    // Sets the item's expanded state and expands it.
    virtual void ExpandItem(HTREEITEM hItem) = 0;
    virtual void CollapseItem(HTREEITEM hItem) = 0;
    virtual HTREEITEM GetRootItem() const = 0;       // first root-level item, or null
    virtual void SelectItem(HTREEITEM hItem) = 0;    // null removes the selection
    virtual void DeleteAllItems() = 0;
};

// Told when ReplaceChildAt hands a tree item that is already shown to the
// new node, so the item's data and text can name the new node; the GUI
// installs it (CMorvexObj::SetTreeItemObserver).
class CMOTreeItemObserver {
public:
    virtual ~CMOTreeItemObserver() = default;
    virtual void OnTreeItemReassigned(HTREEITEM hItem, CMorvexObj* pNode) = 0;
};

class CMorvexObj : public CObject {
    DECLARE_DYNCREATE(CMorvexObj)

public:
    CMorvexObj(int nTypeId = 0, LPCTSTR lpszName = nullptr, WORD wStyle = 0);
    ~CMorvexObj() override;

    // --- Virtual operations, in slot order -------------------------------
    virtual void Init(CMOInitInfo* pInfo = nullptr);
    virtual void Load(int nFlags);
    virtual void LoadAgain(int nFlags);
    virtual void Refresh(int nArg, BOOL bModified, BOOL bNotify);
    virtual void Broadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                           INT_PTR nValue5);
    virtual int Save();
    virtual void PassToChildren(INT_PTR nValue);
    virtual int VisitChildren();
    virtual void SerializeData(CArchive& ar, int nContent);
    virtual int DeleteAllChildren();
    virtual int InsertChild(CMorvexObj* pChild, int nIndex, BOOL bNotify);
    virtual int ReplaceChildAt(CMorvexObj* pNew, int nIndex, BOOL bNotify);
    virtual int ReplaceChild(CMorvexObj* pOld, CMorvexObj* pNew, BOOL bNotify);
    virtual int MoveChild(int nFrom, int nTo, BOOL bNotify);
    virtual BOOL DetachFromParent(CMorvexObj* pNode, BOOL bNotify);
    virtual int RemoveChildAt(int nIndex, BOOL bNotify);
    virtual BOOL RemoveChildByTreeItem(HTREEITEM hItem, INT_PTR nIgnored = 0);
    virtual BOOL DeleteSelf(CMorvexObj* pNode, BOOL bNotify);
    virtual void RemoveMatching(const CMOID* pId, BOOL bNotify);
    virtual void RemoveAllChildren(BOOL bNotify);
    virtual int CountByStyle(WORD wBits, int nMaxDepth, const CMorvexObj* pStart = nullptr) const;
    virtual int CountInTypeRange(int nFirstTypeId, int nRange, int nMaxDepth,
                                 const CMorvexObj* pStart = nullptr) const;
    virtual CMorvexObj* FindAncestor(const CMOID* pId = nullptr) const;
    virtual CMorvexObj* FindAncestorByClass(const CRuntimeClass* pClass) const;
    virtual CMorvexObj* FindLastDescendant(const CMOID* pId) const;
    virtual CMorvexObj* PrevSibling() const;
    virtual CMorvexObj* NextSibling() const;
    virtual int IndexOfChild(const CMorvexObj* pNode) const;
    virtual CMorvexObj* ChildAt(int nIndex) const;
    virtual CMorvexObj* NextChildInTypeRange(int nFirstTypeId, int nRange, int& nPosition) const;
    virtual int PreOrderIndexOf(const CMorvexObj* pNode) const;
    virtual int PreOrderIndexIn(const CMorvexObj* pAncestor) const;
    virtual BOOL LocatePreOrder(const CMorvexObj* pNode, int& nCounter) const;
    virtual CMorvexObj* ObjectAtPreOrderIndex(int nIndex) const;
    virtual CMorvexObj* ObjectAtPreOrder(int& nCounter) const;
    virtual CMorvexObj* FindByTreeItem(HTREEITEM hItem) const;
    virtual CMorvexObj* FindDescendant(const CMOID* pId) const;
    virtual CMorvexObj* NextDescendant(const CMOID* pId, int nMaxDepth, const CMorvexObj* pAfter) const;
    virtual int CollectMatches(const CMOID* pId, CMorvexObjArray& result, int nDepth, BOOL bAppend) const;
    virtual BOOL Matches(const CMOID* pId) const;
    virtual BOOL SetValueByKey(int nKey, const void* pValue, BOOL bNotify);
    virtual BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid);
    virtual int CopyFrom(const CMorvexObj* pSource, BOOL bWithChildren, BOOL bWithProperties);
    virtual int CopyChildrenFrom(const CMorvexObj* pSource, BOOL bWithProperties);
    virtual int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0);
    virtual void SetModified(BOOL bModified, BOOL bRecursive, BOOL bPropagate);
    virtual BOOL IsModified(BOOL bRecursive) const;
    virtual WORD SetStyleBits(WORD wBits, WORD wMask, BOOL bRecursive);
    virtual WORD ClearStyleBits(WORD wBits, WORD wMask, BOOL bRecursive);
    virtual BOOL TestFlags(DWORD dwBits) const;
    virtual DWORD SetFlagBits(DWORD dwBits, DWORD dwMask, BOOL bRecursive);
    virtual DWORD ClearFlagBits(DWORD dwBits, DWORD dwMask, BOOL bRecursive);
    virtual void DeleteProperties();
    virtual int CountProperties(DWORD dwCategoryMask, int nKind) const;
    virtual void AddProperty(CMorvexObj* pProperty);
    virtual CMorvexObj* PropertyAt(int nIndex) const;
    virtual void CreateProperties(int nFlags);
    virtual CMorvexObj* FindProperty(LPCTSTR lpszName) const;
    virtual int HandlePropertyChange(INT_PTR nArg, CMOMVX_Property* pProperty);
    virtual int PropertyDescriptorCount() const;
    virtual int TakeText(LPCTSTR lpszText);
    virtual const PropertyDescriptor* PropertyDescriptorAt(int nIndex) const;
    virtual void* PropertyValuePointer(int nIndex);
    virtual void FillPropertyValues(CMFCPropertyGridCtrl* pGrid, DWORD dwCategoryMask, BOOL bClear);
    virtual int CreateGridItem(CMFCPropertyGridCtrl* pGrid);
    virtual BOOL IsPropertyHidden(CMOMVX_Property* pProperty);
    virtual void TakeValue(INT_PTR nValue);
    virtual CString GetTooltipText() const;

    // --- Tree views --------------------------------------------------------
    // Called on the tree root: clears the tree state on the whole tree and
    // refills the control from pObject.
    void RebuildTree(CMOTreeControl& tree, CMorvexObj* pObject);
    void FillTreeItems(CMOTreeControl& tree, CMorvexObj* pNode, HTREEITEM hParent, HTREEITEM hInsertAfter,
                       BOOL bExpandAll);

    // --- Fields --------------------------------------------------------------
    CString GetName() const { return m_strName; }
    void SetName(LPCTSTR lpszName) { m_strName = lpszName; }
    int GetTypeId() const { return m_nTypeId; }
    WORD GetStyle() const { return m_wStyle; }
    DWORD GetFlags() const { return m_dwFlags; }
    CMorvexObj* GetParent() const { return m_pParent; }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    int GetPropertyCount() const { return static_cast<int>(m_properties.size()); }
    HTREEITEM GetTreeItem() const { return m_hTreeItem; }
    void SetTreeItem(HTREEITEM hItem) { m_hTreeItem = hItem; }
    int GetImage() const { return m_nImage; }
    int GetSelectedImage() const { return m_nSelectedImage; }
    void SetImages(int nImage, int nSelectedImage)
    {
        m_nImage = static_cast<SHORT>(nImage);
        m_nSelectedImage = static_cast<SHORT>(nSelectedImage);
    }
    BOOL IsInitialised() const { return (m_dwFlags & MOFLAG_INITIALISED) != 0; }

    // --- Program-wide hooks -------------------------------------------------
    // The one tree root of the program; the root class sets it when it is
    // created and clears it when it is destroyed.
    static CMorvexObj* GetTreeRoot();
    static void SetTreeRoot(CMorvexObj* pRoot);
    // Installed by the property classes and the property grid; null removes.
    static void SetPropertyAccess(CMOPropertyAccess* pAccess);
    static CMOPropertyAccess* GetPropertyAccess();
    static void SetPropertyGridAccess(CMOPropertyGridAccess* pAccess);
    static CMOPropertyGridAccess* GetPropertyGridAccess();
    static void SetTreeItemObserver(CMOTreeItemObserver* pObserver);
    static CMOTreeItemObserver* GetTreeItemObserver();

protected:
    int m_nTypeId = 0;
    WORD m_wStyle = 0;
    DWORD m_dwFlags = 0;
    CString m_strName;
    HTREEITEM m_hTreeItem = nullptr;
    SHORT m_nImage = 0;
    SHORT m_nSelectedImage = 0;

private:
    // The parent, or for a property object its owner; set by insertion.
    CMorvexObj* m_pParent = nullptr;
    // Owned; changed only through the child and property operations.
    std::vector<CMorvexObj*> m_children;
    std::vector<CMorvexObj*> m_properties;

    void MarkModified() { SetModified(TRUE, FALSE, TRUE); }
    void CheckChildIndex(int nIndex) const;
    void CheckNewChild(const CMorvexObj* pChild) const;
    CMorvexObj* TakeChildAt(int nIndex);
    void DestroyChildren();
    void FillTreeItem(CMOTreeControl& tree, CMorvexObj* pNode, HTREEITEM hParent, HTREEITEM hInsertAfter,
                      BOOL bExpandAll);
    // One step of the pre-order walk behind NextDescendant and the counts.
    const CMorvexObj* WalkNext(const CMorvexObj* pCurrent, int& nDepth, int nMaxDepth) const;
    // Parent steps from pNode up to this node; -1 when pNode is not below it.
    int DepthBelow(const CMorvexObj* pNode) const;
};
