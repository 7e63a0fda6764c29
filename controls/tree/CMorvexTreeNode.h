#pragma once
// A node of the dashboard tree: a text with an optional picture and the
// caller's id, its children kept in the order its sort rule gives (0 as
// added, 1 by text, 2 by id), and its places and pre-rendered looks.

#include "platform/base/CString.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>
#include <vector>

class CTreeLayoutParams;

// One record of CMorvexTreeNode::AddChildren.
struct TreeNodeRecord {
    LPCSTR lpszText;
    int nId;
    int nSortMode;
    int nSortDirection;
    int nLevel;   // 0 for the root's children
    UINT nPicture;
};

class CMorvexTreeNode {
public:
    enum Look { kNormal, kHot, kSelected, kLookCount };

    CMorvexTreeNode(CTreeLayoutParams* pLayout, const CString& text, int nId, int nSortMode, int nSortDirection);
    virtual ~CMorvexTreeNode();
    CMorvexTreeNode(const CMorvexTreeNode&) = delete;
    CMorvexTreeNode& operator=(const CMorvexTreeNode&) = delete;

    // A collapsed child in this node's order; its picture from the PNG
    // resource when the id is not 0.
    CMorvexTreeNode* AddChild(const CString& text, int nId, int nSortMode, int nSortDirection, UINT nPicture);
    // Each record under the last node one level above it.
    void AddChildren(const TreeNodeRecord* pRecords, int nCount);
    // Takes the node at its place by this node's sort rule; nothing when
    // it is a child already.
    void InsertChild(CMorvexTreeNode* pNode);
    // Deletes every descendant.
    void DeleteChildren();
    CMorvexTreeNode* FindLastAtDepth(int nDepth);
    CMorvexTreeNode* FindById(int nId);
    int CountRows();
    // Pre-order numbers through expanded nodes; answers the next number.
    int NumberRows(int nRow);
    void Place();
    void Render();

    CMorvexTreeNode* GetParent() const { return m_pParent; }
    const std::vector<CMorvexTreeNode*>& GetChildren() const { return m_children; }
    Gdiplus::Bitmap* GetLook(int nLook) const { return m_looks[nLook].get(); }
    Gdiplus::Bitmap* GetPictureLook(int nLook) const { return m_pictureLooks[nLook].get(); }
    Gdiplus::Bitmap* GetGlyph(bool bExpanded, bool bHot) const { return m_glyphs[(bExpanded ? 1 : 0) + (bHot ? 2 : 0)].get(); }
    BOOL HasPicture() const { return m_bHasPicture; }

    CString m_strText;
    int m_nId = 0;
    int m_nDepth = 0;
    BOOL m_bExpanded = FALSE;
    int m_nSortMode = 0;
    int m_nSortDirection = 1;
    BOOL m_bSelected = FALSE;
    BOOL m_bHot = FALSE;
    BOOL m_bPictureHot = FALSE;
    BOOL m_bExpanderHot = FALSE;
    int m_nRowCount = 1;
    int m_nRow = -1;
    Gdiplus::RectF m_rcNode{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcGlyph{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcPicture{0.0f, 0.0f, 0.0f, 0.0f};

private:
    void SetDepth(int nDepth);
    bool Precedes(const CMorvexTreeNode& node, const CMorvexTreeNode& other) const;

    CMorvexTreeNode* m_pParent = nullptr;
    std::vector<CMorvexTreeNode*> m_children;
    CTreeLayoutParams* m_pLayout = nullptr;
    std::unique_ptr<Gdiplus::Bitmap> m_looks[kLookCount];
    std::unique_ptr<Gdiplus::Bitmap> m_pictureLooks[kLookCount];
    std::unique_ptr<Gdiplus::Bitmap> m_glyphs[4];
    std::unique_ptr<Gdiplus::Bitmap> m_pPicture;
    BOOL m_bHasPicture = FALSE;
};
