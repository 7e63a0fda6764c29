#pragma once
// CBitmapButton: an owner-drawn button showing one of up to four bitmaps
// from the resources: up (required), down, focused and disabled.

#include "platform/afx/CButton.h"

class CBitmapButton : public CButton {
    DECLARE_DYNAMIC(CBitmapButton)
public:
    CBitmapButton() = default;

    // The missing ones (0 / null) fall back to the up image.
    BOOL LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel = 0, UINT nIDBitmapResourceFocus = 0,
                     UINT nIDBitmapResourceDisabled = 0);
    BOOL LoadBitmaps(LPCTSTR lpszBitmapResource, LPCTSTR lpszBitmapResourceSel = nullptr,
                     LPCTSTR lpszBitmapResourceFocus = nullptr, LPCTSTR lpszBitmapResourceDisabled = nullptr);
    // Subclasses the dialog's button nID and loads the bitmaps named by its
    // caption with "U", "D", "F" and "X" appended.
    BOOL AutoLoad(UINT nID, CWnd* pParent);
    // The button takes the up bitmap's size.
    void SizeToContent();

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    CBitmap m_bitmap;
    CBitmap m_bitmapSel;
    CBitmap m_bitmapFocus;
    CBitmap m_bitmapDisabled;

protected:
    // The image of an owner-draw state: pressed before focused before
    // disabled, each only when loaded; else the up image.
    CBitmap* BitmapForState(UINT itemState);

private:
    void DeleteBitmaps();
};
