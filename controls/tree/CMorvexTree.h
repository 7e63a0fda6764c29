#pragma once
// The owner-drawn dashboard tree: a hidden root with nodes of any depth
// shown as rows under a caption bar, with expander glyphs, hover looks,
// single selection (Ctrl toggling with MultiSelect), and a horizontal and
// a vertical scroll bar where the rows do not fit. A click on a node posts
// WM_TREE_NODE_SELECTED, on its expander WM_TREE_NODE_TOGGLED (wParam the
// node, lParam the tree) to the notification target.
//
// The bars are hidden sibling windows made at attachment, with this tree
// as their notify window.

#include "controls/base/CMorvexPresentationControl.h"
#include "controls/scrollbar/CScrollbarPair.h"
#include "controls/tree/CMorvexTreeNode.h"
#include "controls/tree/CTreeLayoutParams.h"

#include <memory>
#include <vector>

class CMorvexTree : public CMorvexPresentationControl {
    DECLARE_DYNCREATE(CMorvexTree)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13139;

    CMorvexTree();
    ~CMorvexTree() override;

    CMorvexTreeNode* GetRoot() const { return m_pRoot.get(); }
    const std::vector<CMorvexTreeNode*>& GetRows() const { return m_rows; }
    const std::vector<CMorvexTreeNode*>& GetSelected() const { return m_selected; }
    // Nothing for an id no node has.
    void RevealById(int nId);
    void RevealNode(CMorvexTreeNode* pNode);
    void ExpandTo(CMorvexTreeNode* pNode);
    // The shown rows again, numbered, placed, rendered and arranged.
    void Rebuild();
    // Every node placed from its row and the offsets applied.
    void PlaceAll();
    void RenderAll();
    virtual void PostNotification(UINT nMessage, WPARAM wParam);

    BOOL m_bMultiSelect = FALSE;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    using CMorvexPresentationControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void ResetContent() override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override;
    void ApplyStyle() override;
    void SetText(const CString& text) override;
    int GetStyleWidth() const override { return static_cast<int>(m_layout.m_fDesignWidth); }
    int GetStyleHeight() const override { return static_cast<int>(m_layout.m_fDesignHeight); }
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;

    const CTreeLayoutParams& GetLayoutParams() const { return m_layout; }
    CTreeLayoutParams& GetLayoutParams() { return m_layout; }
    CMorvexScrollbar* GetHorizontalBar() const { return m_bars.GetHorizontal(); }
    CMorvexScrollbar* GetVerticalBar() const { return m_bars.GetVertical(); }
    // The largest right edge of a shown node.
    float GetRowsRight() const;

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnScrollChanged(WPARAM wParam, LPARAM lParam);

private:
    void CollectVisible();
    void Collect(CMorvexTreeNode* pNode);
    void ApplyScrollOffsets();
    void RebuildSelected();
    void CopyTreeStyle();

    std::unique_ptr<CMorvexTreeNode> m_pRoot;
    std::vector<CMorvexTreeNode*> m_rows;
    std::vector<CMorvexTreeNode*> m_selected;
    CTreeLayoutParams m_layout;
    CScrollbarPair m_bars;
};
