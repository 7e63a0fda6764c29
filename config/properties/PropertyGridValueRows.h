#pragma once
// The grid side of value rows: builds the item(s) a CMOValueRow describes
// and adds them to a real property grid. Model code reaches these through
// the CMOPropertyGridAccess seam, installed here at start-up.

#include "model/CMorvexObj.h"

class CMFCPropertyGridCtrl;
class CMFCPropertyGridProperty;

// Row kinds.
enum : int {
    VALUEROW_BOOL = 1,      // int32, 0 false
    VALUEROW_COLOR = 2,     // uint32 ARGB; a group with colour and transparency
    VALUEROW_GROUP = 8,
    VALUEROW_STRING = 11,   // CString; null reads as empty
    VALUEROW_CHECK = 12,    // int32 check state
};

// The item added (for a colour row the group), or null for an unknown kind.
CMFCPropertyGridProperty* AddValueProperty(CMFCPropertyGridCtrl* pGrid, const CMOValueRow& row);

// The group of a colour row, in no grid yet and without user data: sub-item
// 0 a CMFCPropertyGridColorProperty "Color" (the colour as a COLORREF, text
// editing off, an "Other..." button opening the framework's own dialog
// when bAltColorDlg, else the standard one), sub-item 1 a CSliderProp
// "Transparency"; both carry dwData.
CMFCPropertyGridProperty* BuildColorGroup(const CString& strName, DWORD dwArgb, DWORD_PTR dwData, BOOL bAltColorDlg);

// Reads a colour row back into its ARGB value. The alpha is taken from the
// slider only when the slider moved from the position shown, so an
// unchanged row keeps the stored alpha exactly.
DWORD ReadColorValueRow(CMFCPropertyGridProperty* pGroup, DWORD dwShown);

// Slider position shown for an alpha, and the alpha written back for it.
int TransparencyFromAlpha(BYTE alpha);
BYTE AlphaFromTransparency(int nTransparency);

// The access over the real grid (installed by default).
CMOPropertyGridAccess& GetRealPropertyGridAccess();
