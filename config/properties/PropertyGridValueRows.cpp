/*
 * Turns a CMOValueRow into property-grid items and reads a shown colour row back into ARGB.
 * AddValueProperty has the item built by kind, then hangs it under the row's parent or at the top
 * level of the grid. A colour row becomes a group with two sub-items, which ReadColorValueRow
 * later walks to collect the result. Model code arrives through an adapter that is registered with
 * CMorvexObj during static initialisation.
 */
#include "config/properties/PropertyGridValueRows.h"

#include "config/properties/CCheckBoxProp.h"
#include "config/properties/CSliderProp.h"
#include "model/MorvexHelpers.h"
#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/afx/CMFCPropertyGridProperty.h"

#include <algorithm>

namespace {

// nKind alone decides how the untyped pValue is cast, so the two must agree. A null pValue reads
// as 0 or as empty text. The new item belongs to the caller until it is added somewhere.
CMFCPropertyGridProperty* BuildItem(const CMOValueRow& row)
{
    switch (row.nKind) {
    case VALUEROW_BOOL: {
        const int nValue = row.pValue != nullptr ? *static_cast<const int*>(row.pValue) : 0;
        // VT_BOOL has to be named: a plain short would make a VT_I2 variant, which the grid treats
        // as a number.
        auto* pItem = new CMFCPropertyGridProperty(row.strName, COleVariant(static_cast<short>(nValue != 0), VT_BOOL),
                                                   row.strName, row.dwData);
        pItem->AllowEdit(!row.bReadOnly);
        return pItem;
    }
    case VALUEROW_COLOR:
        return BuildColorGroup(row.strName, row.pValue != nullptr ? *static_cast<const DWORD*>(row.pValue) : 0,
                               row.dwData, FALSE);
    case VALUEROW_GROUP:
        return new CMFCPropertyGridProperty(row.strName, row.dwData);
    case VALUEROW_STRING: {
        const CString strValue = row.pValue != nullptr ? *static_cast<const CString*>(row.pValue) : CString();
        auto* pItem = new CMFCPropertyGridProperty(row.strName, COleVariant(strValue), row.strName, row.dwData);
        pItem->AllowEdit(!row.bReadOnly);
        return pItem;
    }
    case VALUEROW_CHECK: {
        const int nValue = row.pValue != nullptr ? *static_cast<const int*>(row.pValue) : 0;
        auto* pItem = new CCheckBoxProp(row.strName, nValue, row.strName, row.dwData);
        pItem->AllowEdit(!row.bReadOnly);
        return pItem;
    }
    default:
        return nullptr;
    }
}

class CRealPropertyGridAccess : public CMOPropertyGridAccess {
public:
    void AddGroup(CMFCPropertyGridCtrl* pGrid, const CString& caption) override
    {
        if (pGrid != nullptr)
            pGrid->AddProperty(new CMFCPropertyGridProperty(caption), TRUE, TRUE);
    }
    void SetRedraw(CMFCPropertyGridCtrl* pGrid, BOOL bRedraw) override
    {
        // Redraw is switched by a window message, so a grid without a window is left alone.
        // Switching it back on does not repaint what changed meanwhile, hence the Invalidate.
        if (pGrid == nullptr || pGrid->GetSafeHwnd() == nullptr)
            return;
        pGrid->SetRedraw(bRedraw);
        if (bRedraw)
            pGrid->Invalidate();
    }
    void RemoveAll(CMFCPropertyGridCtrl* pGrid) override
    {
        if (pGrid != nullptr)
            pGrid->RemoveAll();
    }
    void ExpandAll(CMFCPropertyGridCtrl* pGrid) override
    {
        if (pGrid != nullptr)
            pGrid->ExpandAll(TRUE);
    }
    CMFCPropertyGridProperty* AddValueProperty(CMFCPropertyGridCtrl* pGrid, const CMOValueRow& row) override
    {
        // The leading :: selects the free function; the bare name would find this method and
        // recurse without end.
        return ::AddValueProperty(pGrid, row);
    }
    CMFCPropertyGridProperty* GetFirstProperty(CMFCPropertyGridCtrl* pGrid) override
    {
        return pGrid != nullptr ? pGrid->GetProperty(0) : nullptr;
    }
};

// Model code reaches the grid only through the seam: installed at start-up.
const bool g_bGridAccessInstalled = [] {
    CMorvexObj::SetPropertyGridAccess(&GetRealPropertyGridAccess());
    return true;
}();

} // namespace

int TransparencyFromAlpha(BYTE alpha)
{
    // The division is truncated: alpha 255 gives 0, alpha 0 gives 100, and alpha 128 gives 100 -
    // 50 = 50.
    return 100 - static_cast<int>(alpha / 2.55);
}

BYTE AlphaFromTransparency(int nTransparency)
{
    // Position 50 gives 127, not the 128 that may have produced it. The clamp catches positions
    // outside 0 to 100: 110 would give -25 and becomes 0.
    return static_cast<BYTE>(std::clamp(static_cast<int>(255 - nTransparency * 2.55), 0, 255));
}

// The row value is ARGB (red in bits 16-23); the colour item shows a COLORREF.
CMFCPropertyGridProperty* BuildColorGroup(const CString& strName, DWORD dwArgb, DWORD_PTR dwData, BOOL bAltColorDlg)
{
    auto* pGroup = new CMFCPropertyGridProperty(strName);
    // A COLORREF has no alpha, so the top byte is masked off here and shown by the slider instead.
    auto* pColor =
        new CMFCPropertyGridColorProperty("Color", SwapRedBlue(dwArgb) & 0x00FFFFFFu, nullptr, "Color", dwData);
    pColor->EnableOtherButton("Other...", bAltColorDlg);
    pColor->AllowEdit(FALSE);
    pGroup->AddSubItem(pColor, TRUE);
    auto* pSlider =
        new CSliderProp("Transparency", TransparencyFromAlpha(static_cast<BYTE>(dwArgb >> 24)), "Transparency", dwData);
    pGroup->AddSubItem(pSlider, TRUE);
    return pGroup;
}

CMFCPropertyGridProperty* AddValueProperty(CMFCPropertyGridCtrl* pGrid, const CMOValueRow& row)
{
    if (pGrid == nullptr)
        return nullptr;
    CMFCPropertyGridProperty* pItem = BuildItem(row);
    if (pItem == nullptr)
        return nullptr;
    // From here on the parent or the grid owns the item; the returned pointer is only a reference
    // to it.
    if (row.pParent != nullptr)
        row.pParent->AddSubItem(pItem, TRUE);
    else
        pGrid->AddProperty(pItem, TRUE, TRUE);
    return pItem;
}

DWORD ReadColorValueRow(CMFCPropertyGridProperty* pGroup, DWORD dwShown)
{
    DWORD dwResult = dwShown;
    if (pGroup == nullptr)
        return dwResult;
    // Sub-items are recognised by type, not by index, and each replaces only its own bits of the
    // result.
    for (int i = 0; i < pGroup->GetSubItemsCount(); ++i) {
        CMFCPropertyGridProperty* pSub = pGroup->GetSubItem(i);
        if (auto* pColor = dynamic_cast<CMFCPropertyGridColorProperty*>(pSub)) {
            dwResult = (dwResult & 0xFF000000u) | (SwapRedBlue(pColor->GetColor()) & 0x00FFFFFFu);
        } else if (auto* pSlider = dynamic_cast<CSliderProp*>(pSub)) {
            // Position and alpha do not map one to one: an unmoved slider
            // must not round the stored alpha.
            const BYTE alphaShown = static_cast<BYTE>(dwShown >> 24);
            const int nPos = static_cast<int>(pSlider->GetPosition());
            // With alpha 128 shown and the slider still at 50, the test fails and 128 stays;
            // converting back would store 127.
            if (pSlider->GetValue().vt == VT_I4 && nPos != TransparencyFromAlpha(alphaShown))
                dwResult = (dwResult & 0x00FFFFFFu) | (static_cast<DWORD>(AlphaFromTransparency(nPos)) << 24);
        }
    }
    return dwResult;
}

CMOPropertyGridAccess& GetRealPropertyGridAccess()
{
    // Built on the first call, so the installer above gets a finished object whatever the order of
    // global initialisation.
    static CRealPropertyGridAccess access;
    return access;
}
