#pragma once
// The dashboard's caption and title: a framed panel that shows one or more
// lines of text, optionally a picture and a translucent overlay. The texts
// come from the static-text providers the theme id picks (a name, a date
// and times of a session, a title); the name provider also tints the panel
// with the rider's colour through SetOverlay. The control has no input of
// its own and stores nothing.
//
// The panel, picture and overlay are rendered once into the background
// cache, which a move or a new style drops; the text is drawn on every
// paint, clipped to the panel's interior.

#include "controls/base/CMorvexPresentationControl.h"
#include "controls/static/CMorvexStaticArray.h"
#include "controls/static/CStaticLayoutParams.h"

#include <memory>

class CColorGradient;

class CMorvexStatic : public CMorvexPresentationControl {
    DECLARE_DYNCREATE(CMorvexStatic)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13134;
    static constexpr const char* kSampleText = "Static";

    CMorvexStatic();
    ~CMorvexStatic() override;

    // --- Text, picture and overlay ----------------------------------------------
    // One item of the text (line breaks make it a block of lines). The
    // same single text again changes nothing.
    void SetText(const CString& text) override;
    // One more line below the others.
    void AddItem(const CString& text);
    // The lines' texts joined by line breaks.
    CString GetText() const;
    // Takes the bitmap (owned from now on, not copied); null removes it.
    void SetImage(Gdiplus::Bitmap* pBitmap);
    // The same; the size follows the style's image mode.
    void SetPicture(Gdiplus::Bitmap* pBitmap, int nWidth, int nHeight) override;
    // nOverride -1 the style's switch, 0 hidden, 1 shown; colour (ARGB) 0
    // the style's gradient, else that colour fading out. A change renders
    // the panel again.
    void SetOverlay(int nOverride, Gdiplus::ARGB color);
    // The whole size the text needs at the current scale.
    CSize GetPreferredSize() const;
    // The owner recolours the panel and the text through these; the
    // gradient shows from the next background render, the brush at once.
    CColorGradient& GetBackgroundGradient() { return m_layout.m_backgroundGradient; }
    Gdiplus::SolidBrush* GetTextBrush() { return m_layout.m_pTextBrush.get(); }

    // --- The control framework ------------------------------------------------------
    using CMorvexPresentationControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    // The text stays; the picture goes.
    void ResetContent() override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    // "Static" on the name theme.
    void FillSampleContent() override;
    void ApplyStyle() override;
    const CRuntimeClass* GetThemeClass(int nThemeId) override;
    // A change to or from the name theme fits and lays the text out again.
    BOOL SetThemeId(int nThemeId, BOOL bUpdate) override;
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;

    // --- What the layout, providers and tests look at ---------------------------
    int GetThemeId() const;
    const CStaticLayoutParams& GetLayoutParams() const { return m_layout; }
    const CMorvexStaticArray& GetItems() const { return m_items; }
    Gdiplus::Bitmap* GetImage() const { return m_pImage.get(); }

private:
    Gdiplus::Graphics* MakeMeasure();
    void TakeStyle();
    void Relayout();
    // The panel, picture and overlay, and the text clip that goes with them.
    void RenderBackground();

    const CMOMVX_ControlStyle* m_pStaticStyle = nullptr;
    CStaticLayoutParams m_layout;
    CMorvexStaticArray m_items;
    std::unique_ptr<Gdiplus::Bitmap> m_pImage;
    // Measures the texts while the control has no window.
    std::unique_ptr<Gdiplus::Bitmap> m_pMeasureSurface;
};
