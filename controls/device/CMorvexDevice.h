#pragma once
// The device tile: a framed panel with the picture of a bike model, turned
// by the style's angle, and a caption on a small panel of its own. Its
// looks (normal, hovered, inactive, and the two of a tile that carries an
// object) are rendered ahead into pictures of the frame's size whenever the
// style, the size, the caption or the pictures change; a paint copies one
// of them and, with the focus, outlines the frame.
//
// The bike's pictures come from the device-type table by the tile's
// device-type key ("DE_ZENTROVA", "DE_ZENTROVA_B"), which its content
// provider names (themes 150 and 151); SetDeviceTypeKey gives it too. An unknown key, or a picture
// the program lacks, leaves the tile without the picture.
//
// A tile that carries an object drags it (kind DeviceDragKind) to other
// tiles. Nothing in the program gives a tile an object yet, so the tile
// never drags and its drop target takes only the tile's own drag.

#include "controls/base/CMorvexPresentationControl.h"
#include "controls/device/CDeviceLayoutParams.h"
#include "controls/device/CMDeviceDropSource.h"
#include "controls/device/CMDeviceDropTarget.h"
#include "platform/afx/COleDataSource.h"

#include <array>
#include <memory>

class CMorvexDevice : public CMorvexPresentationControl {
    DECLARE_DYNCREATE(CMorvexDevice)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13113;
    // The kind of a tile's drag in the controls' drag record (its first
    // value after the source's handle).
    static constexpr int DeviceDragKind = 106;
    static constexpr const char* kModelAKey = "DE_ZENTROVA";
    static constexpr const char* kModelBKey = "DE_ZENTROVA_B";

    CMorvexDevice();
    ~CMorvexDevice() override;

    // Every theme of the kind's table, also while its provider class is
    // not built: a dashboard keeps the tile's theme.
    BOOL SupportsTheme(int nThemeId) override;
    const CRuntimeClass* GetThemeClass(int nThemeId) override;
    // The new provider names the bike model: its device code becomes the key.
    BOOL CreateContentProvider(int nThemeId) override;
    BOOL CreateControlWindow(CWnd* pParent, const RECT* pRect) override;
    using CMorvexPresentationControl::MoveToRect;
    // Renders the looks again only when the frame's size or scale changed.
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void ApplyStyle() override;
    void SetText(const CString& text) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;
    // The tile shows its own hover: the dashboard's highlight does nothing.
    BOOL SetHighlight(BOOL bHighlight) override;

    // The key of the bike model; its pictures are loaded at once.
    void SetDeviceTypeKey(const CString& key);
    const CString& GetDeviceTypeKey() const { return m_strDeviceTypeKey; }

    virtual void RenderStateBitmaps();
    using CMorvexPresentationControl::SetPicture;
    // Takes the picture of a state (DEVICE_STATE_*; owned from now on, the
    // old one goes) and renders again; another index only renders again.
    virtual void SetPicture(Gdiplus::Bitmap* pPicture, int nState);

    // The device-type table's index of each state's picture.
    static int PictureIndexOf(int nState);

    // --- What tests and hosts look at ---------------------------------------------
    const CDeviceLayoutParams& GetLayoutParams() const { return m_layout; }
    CMorvexObj* GetAssignedObject() const { return m_pAssignedObject; }
    BOOL IsHovered() const { return m_bHovered; }
    // The look a paint shows now.
    int GetShownState() const;
    Gdiplus::Bitmap* GetStateBitmap(int nState) const { return m_stateBitmaps[static_cast<size_t>(nState)].get(); }
    // How often the looks were rendered.
    int GetRenderCount() const { return m_nRenders; }
    const CMDeviceDropSource& GetDropSource() const { return m_dropSource; }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);

    // The object the tile carries in a drag (not owned). Nothing in the
    // program sets one yet.
    void SetAssignedObject(CMorvexObj* pObject);

private:
    // A new measuring graphics, the style into the layout, and the layout
    // fitted again where the tile has a place.
    void AttachDeviceStyle();
    void LoadPictures();
    void TrackLeave();
    void SetHovered(BOOL bHovered);

    CMorvexObj* m_pAssignedObject = nullptr;
    CDeviceLayoutParams m_layout;
    CString m_strDeviceTypeKey;
    BOOL m_bHovered = FALSE;
    std::array<std::unique_ptr<Gdiplus::Bitmap>, DEVICE_STATE_COUNT> m_stateBitmaps;
    BOOL m_bTrackLeave = TRUE;
    BOOL m_bLeaveTracked = FALSE;
    CMDeviceDropTarget m_dropTarget;
    COleDataSource m_dataSource;
    CMDeviceDropSource m_dropSource;
    // What the looks were rendered at.
    Gdiplus::SizeF m_renderedSize{-1.0f, -1.0f};
    float m_fRenderedScale = 0.0f;
    int m_nRenders = 0;
    // Set once a configuration was attached: pictures load only on a styled layout.
    BOOL m_bConfigured = FALSE;
};
