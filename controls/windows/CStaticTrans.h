#pragma once
// A static that writes its text in its own colour over a solid background,
// or straight over whatever its parent painted beneath it (background -1):
// the initialisation dialog puts its texts on its picture this way.

#include "platform/afx/CStatic.h"
#include "platform/gdi/CGdiObject.h"

class CStaticTrans : public CStatic {
    DECLARE_DYNAMIC(CStaticTrans)
    DECLARE_MESSAGE_MAP()
public:
    // The background colour that lets the parent's picture through.
    static constexpr COLORREF kTransparent = static_cast<COLORREF>(-1);

    // Black text, transparent background.
    CStaticTrans() = default;
    ~CStaticTrans() override = default;

    void SetTextColor(COLORREF crText);
    void SetBackgroundColor(COLORREF crBackground);
    COLORREF GetTextColor() const { return m_crText; }
    COLORREF GetBackgroundColor() const { return m_crBackground; }

    // Has the parent paint again under the static (its rectangle less 2
    // pixels per side, not erased). A transparent static does not erase its
    // old text itself: call this after changing the text.
    void InvalidateBackground();

protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);

private:
    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crBackground = kTransparent;
    CBrush m_brBackground;
};
