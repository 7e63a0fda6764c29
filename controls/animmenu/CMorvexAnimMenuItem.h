#pragma once
// One entry of the animated menu: a command, check or radio item or a
// separator, with its texts, pictures per look state and the rectangles
// the layout placed it in. The item owns its pictures.

#include "platform/base/CString.h"
#include "platform/gdi/Gdiplus.h"

#include <array>
#include <memory>

// A record of the item table a creator hands to CreateItems.
struct AnimMenuRecord {
    int nSubdevice;              // 255: always; else only for that sub-device
    int nKind;                   // CMorvexAnimMenuItem::Kind, 6 and 7 the scroll-button pictures
    UINT nCaptionId;             // string ids; 0 empty
    UINT nSecondTextId;
    UINT nIcons[5];              // PNG ids per look state; 0 none
    UINT nButtons[5];
    UINT nMessage;
    int nWParam;
    BOOL bChecked;
    int nRadioGroup;
    BOOL bNoLine;
    float fSeparatorHeight;      // -1: the separator width
};

class CMorvexAnimMenuItem {
public:
    enum Kind : int { kCommand = 1, kSeparator = 2, kCheck = 3, kRadio = 4 };
    // Picture slots, in the order of the table's five ids.
    enum Look : int { kPlain = 0, kHover = 1, kSelected = 2, kPressed = 3, kDisabled = 4 };
    static constexpr int kLooks = 5;

    CMorvexAnimMenuItem() = default;
    virtual ~CMorvexAnimMenuItem() = default;
    CMorvexAnimMenuItem(const CMorvexAnimMenuItem&) = delete;
    CMorvexAnimMenuItem& operator=(const CMorvexAnimMenuItem&) = delete;

    int m_nKind = kCommand;
    CString m_strCaption;
    CString m_strSecondText;
    std::array<std::unique_ptr<Gdiplus::Bitmap>, kLooks> m_icons;
    std::array<std::unique_ptr<Gdiplus::Bitmap>, kLooks> m_buttons;
    UINT m_nMessage = 0;
    int m_nWParam = 0;
    int m_nRadioGroup = 0;
    BOOL m_bSeparator = FALSE;
    BOOL m_bChecked = FALSE;   // a separator: no line
    BOOL m_bSelected = FALSE;
    BOOL m_bEnabled = TRUE;
    BOOL m_bHot = FALSE;
    BOOL m_bPressed = FALSE;
    BOOL m_bShowCaption = FALSE;
    BOOL m_bShowSecondText = FALSE;
    BOOL m_bShowIcon = FALSE;
    // Measured width and height; a placed separator keeps its line's
    // start and length in X, Y and Width.
    Gdiplus::RectF m_size{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcIconArea{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcIcon{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcButton{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcCaption{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcSecondText{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcBackground{0.0f, 0.0f, 0.0f, 0.0f};
    float m_fSeparatorHeight = -1.0f;
    Gdiplus::SizeF m_captionSize{0.0f, 0.0f};
    Gdiplus::SizeF m_secondTextSize{0.0f, 0.0f};
    RECT m_rcHit1{0, 0, 0, 0};
    RECT m_rcHit2{0, 0, 0, 0};

    // The look state of the drawing: disabled, selected, hover, pressed,
    // plain, first match.
    Look GetLook() const;
    // The separator's line or gap is hit by nothing.
    BOOL IsHitBy(POINT point) const;
};
