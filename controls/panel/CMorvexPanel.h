#pragma once
// The framed container at the root of a dashboard (and inside it): a
// rounded frame with an optional background picture, over which the
// visible child items of its dashboard item draw their controls. When it
// is moved it hands the area inside its frame to its layout object, which
// places the children. It never takes the focus.
//
// The panel owns its layout object and the list of child items it gives
// that layout; whoever builds the dashboard hands it the layout
// (SetLayout).

#include "config/dashboards/CMOMVX_Layout.h"
#include "controls/base/CMorvexPresentationControl.h"
#include "controls/panel/CPanelLayoutParams.h"

#include <memory>

class CMOMVX_ControlStylePanel;

class CMorvexPanel : public CMorvexPresentationControl {
    // No messages of its own: the base's map serves.
    DECLARE_DYNCREATE(CMorvexPanel)
public:
    static constexpr const char* kControlText = "Panel";
    // The dashboard kind whose panel frame hugs the proportionally scaled
    // content.
    static constexpr int kHuggingDashboardKind = 4;

    CMorvexPanel();
    ~CMorvexPanel() override;

    // Mouse-leave goes on to the children's windows.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    using CMorvexControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    // Also deletes the layout object and the picture.
    void ResetContent() override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    // Always clips to the panel, whatever bClip says.
    int Draw(Gdiplus::Graphics* pGraphics, BOOL bClip, UINT nLayers) override;
    void ApplyStyle() override;
    void SetText(const CString& text) override;
    // Takes the picture (owned; the size is not used) and deletes the old one.
    void SetPicture(Gdiplus::Bitmap* pBitmap, int nWidth, int nHeight) override;
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    // Where the background picture made by an earlier paint is opaque, cut
    // to the panel's clip; nothing while the bound item is hidden.
    Gdiplus::Rect GetGroundCover(UINT nLayers) override;

    CMOMVX_Layout* GetLayout() const override { return m_pLayout.get(); }
    // Takes the layout (owned; null for none) and deletes the old one.
    void SetLayout(CMOMVX_Layout* pLayout);
    // The items the layout places: the child items of the bound item.
    const CMOMVX_DashboardItemList& GetLayoutItems() const { return m_layoutItems; }
    const CPanelLayoutParams& GetLayoutParams() const { return m_layout; }
    Gdiplus::Bitmap* GetPicture() const { return m_pPicture.get(); }
    // The area last handed to the layout (parent client coordinates).
    const RECT& GetContentArea() const { return m_rcContent; }

private:
    // The typed style from the base's copy, loaded into the layout.
    void TakeStyle();
    void CollectLayoutItems();
    void DrawChildren(Gdiplus::Graphics* pGraphics, UINT nLayers) const;
    // Whether the nearest dashboard above the bound item is of the hugging kind.
    BOOL InHuggingDashboard() const;
    void BuildBackgroundCache();

    CMOMVX_ControlStylePanel* m_pPanelStyle = nullptr;   // the base's style copy
    std::unique_ptr<CMOMVX_Layout> m_pLayout;
    CMOMVX_DashboardItemList m_layoutItems;
    CPanelLayoutParams m_layout;
    std::unique_ptr<Gdiplus::Bitmap> m_pPicture;
    RECT m_rcContent{0, 0, 0, 0};
};
