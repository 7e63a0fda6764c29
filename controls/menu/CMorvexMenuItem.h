#pragma once
// One entry of a menu: a command, a separator, a check item, a radio item
// of a group, or an item that opens a child menu. The item keeps its
// measured size (taken when it is added) and the rectangles the menu's
// layout gives it, all in the menu window's client coordinates.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdiplus.h"

class CMenuLayoutParams;
class CMorvexMenu;
class CWnd;

class CMorvexMenuItem {
public:
    enum Kind : int { kCommand = 1, kSeparator = 2, kCheck = 3, kRadio = 4, kSubmenu = 5 };

    CMorvexMenuItem(int nKind, const CString& text, const CString& secondText);
    virtual ~CMorvexMenuItem();
    CMorvexMenuItem(const CMorvexMenuItem&) = delete;
    CMorvexMenuItem& operator=(const CMorvexMenuItem&) = delete;

    // Sizes from the layout's fonts and lengths, every one rounded up.
    void Measure(Gdiplus::Graphics* pGraphics, const CMenuLayoutParams& layout);

    // A check item of the child menu (submenu items only; null otherwise).
    CMorvexMenuItem* AddCheckItem(const CString& text, UINT nMessage, INT_PTR nValue, CWnd* pTarget, BOOL bClosesMenu,
                                  BOOL bChecked, LPCTSTR lpszSecondText = nullptr, BOOL bOwnsImage = TRUE);

    BOOL IsSeparator() const { return m_bSeparator; }
    // A check or radio item draws its image (the check mark) only while checked.
    BOOL ShowsImage() const;

    int m_nKind;
    CString m_strText;
    CString m_strSecondText;
    Gdiplus::Bitmap* m_pImage = nullptr;
    UINT m_nMessage = 0;
    // Pointer-wide: an entry may carry the object it picks.
    INT_PTR m_nValue = 0;
    // Null: the menu's owner, else its parent window.
    CWnd* m_pTarget = nullptr;
    int m_nGroup = 0;
    CMorvexMenu* m_pSubmenu = nullptr;      // owned
    CMorvexMenu* m_pParentMenu = nullptr;   // the menu that holds a submenu item
    BOOL m_bSeparator = FALSE;
    BOOL m_bHover = FALSE;
    BOOL m_bChecked = FALSE;
    BOOL m_bClosesMenu = FALSE;
    BOOL m_bOwnsImage = FALSE;
    BOOL m_bHasText = FALSE;
    BOOL m_bHasSecondText = FALSE;
    BOOL m_bHasImage = FALSE;

    // Measured: width and height of the whole item, and of each text.
    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    Gdiplus::SizeF m_textSize{0.0f, 0.0f};
    Gdiplus::SizeF m_secondSize{0.0f, 0.0f};
    Gdiplus::SizeF m_imageCellSize{0.0f, 0.0f};
    // A separator's line: start and length (drawn half its width lower).
    float m_fLineX = 0.0f;
    float m_fLineY = 0.0f;
    float m_fLineLength = 0.0f;

    // Laid out.
    Gdiplus::RectF m_rcItem{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcImageCell{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcImage{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcArrow{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcText{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcSecondText{0.0f, 0.0f, 0.0f, 0.0f};
    RECT m_rcHit{0, 0, 0, 0};
};
