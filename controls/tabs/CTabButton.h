#pragma once
// One tab of the dashboard tab strip (CMorvexTab): a text, an optional
// icon and the owner's id, with its three looks (normal, hover, selected)
// rendered once so that painting only copies them.

#include "config/properties/CColorGradient.h"
#include "platform/base/CString.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>

class CMOMVX_ControlStyle;
class CWnd;

class CTabButton {
public:
    enum Look { kNormal, kHover, kSelected, kLookCount };

    CTabButton(const CMOMVX_ControlStyle* pStyle, CWnd* pNotifyTarget, const CString& text, int nId);
    virtual ~CTabButton();
    CTabButton(const CTabButton&) = delete;
    CTabButton& operator=(const CTabButton&) = delete;

    // Takes the icon (null: none); measures and renders again.
    virtual void SetIcon(Gdiplus::Bitmap* pIcon);
    // Text and icon size with the style's font and icon size.
    void Measure(Gdiplus::Graphics* pGraphics);
    // The three looks at the rectangle's size.
    void Render();
    Gdiplus::Bitmap* GetLook(int nLook) const { return m_looks[nLook].get(); }
    Gdiplus::Bitmap* GetIcon() const { return m_pIcon.get(); }
    CWnd* GetNotifyTarget() const { return m_pNotifyTarget; }
    void SetStyle(const CMOMVX_ControlStyle* pStyle) { m_pStyle = pStyle; }

    int m_nTextWidth = 0;
    int m_nTextHeight = 0;
    int m_nIconWidth = 0;
    int m_nIconHeight = 0;
    int m_nTabWidth = 0;
    int m_nTabHeight = 0;
    CString m_strText;
    RECT m_rect{0, 0, 0, 0};
    int m_nId = 0;
    BOOL m_bSelected = FALSE;
    BOOL m_bHover = FALSE;
    BOOL m_bPressed = FALSE;

private:
    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    CWnd* m_pNotifyTarget = nullptr;
    std::unique_ptr<Gdiplus::Bitmap> m_looks[kLookCount];
    std::unique_ptr<Gdiplus::Bitmap> m_pIcon;
};
