#pragma once
// One tab of the dashboard tab strip (CMorvexTab): a text, an optional
// icon and the owner's id, with its three looks (normal, hover, selected)
// rendered once so that painting only copies them; and the array of the
// strip's tabs with the rectangle the layout gives each.

#include "config/properties/CColorGradient.h"
#include "platform/base/CString.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>
#include <vector>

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

// The strip's tabs and one rectangle each, both owned.
class CButtonArray {
public:
    CButtonArray();
    virtual ~CButtonArray();
    CButtonArray(const CButtonArray&) = delete;
    CButtonArray& operator=(const CButtonArray&) = delete;

    void Add(CTabButton* pTab);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_tabs.size()); }
    CTabButton* GetTab(int nIndex) const;
    RECT& RectAt(int nIndex) { return m_rects[static_cast<size_t>(nIndex)]; }

private:
    std::vector<std::unique_ptr<CTabButton>> m_tabs;
    std::vector<RECT> m_rects;
};
