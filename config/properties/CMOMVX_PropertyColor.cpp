/*
 * Connects a colour or a gradient that lives in its owner to the rows of a property grid. Each
 * kind works through a pointer to the bound value: SetFromText puts the default there,
 * SerializeData moves it through an archive, CreateGridItem builds the row from it and CopyValues
 * takes it from another object of the same kind. The two DWORD kinds also take edits back in
 * ValueFromGrid, after the owner's hook has answered 0. Colours are bound as ARGB while the picker
 * rows use COLORREF order, so SwapRedBlue stands between the two. A null pointer means unbound and
 * leaves nothing to set, archive or edit.
 */
#include "config/properties/CMOMVX_PropertyColor.h"

#include "config/properties/CColorGradient.h"
#include "config/properties/CMFCPropertyGridColorExtendedProperty.h"
#include "config/properties/CMFCPropertyGridColorGradientProperty.h"
#include "config/properties/CMOMVX_PropertyArchive.h"
#include "config/properties/CSliderProp.h"
#include "model/MorvexHelpers.h"
#include "model/OutputFormats.h"
#include "config/properties/PropertyGridValueRows.h"
#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/afx/CMFCPropertyGridProperty.h"

#include <cstdlib>

// Run-time creation through the MFC class record needs the default constructor that each of the
// three classes has; the bound value is attached afterwards.
IMPLEMENT_DYNCREATE(CMOMVX_PropertyColor, CMOMVX_Property)
IMPLEMENT_DYNCREATE(CMOMVX_PropertyColorExtended, CMOMVX_Property)
IMPLEMENT_DYNCREATE(CMOMVX_PropertyColorGradient, CMOMVX_Property)

// --- CMOMVX_PropertyColor ------------------------------------------------------

CMOMVX_PropertyColor::CMOMVX_PropertyColor()
    : CMOMVX_Property(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(170, 171);
}

// Turns a decimal COLORREF into the bound ARGB. The text "255" is 0x000000FF, red in COLORREF
// order; the swap gives 0x00FF0000, red in ARGB, and the mask clears the top byte.
void CMOMVX_PropertyColor::SetFromText(const PropertyDescriptor& descriptor)
{
    DWORD* pValue = GetColorValue();
    if (pValue == nullptr)
        return;
    // A missing text counts as 0, and atoi also gives 0 for text that does not start with a
    // number, so both end as black.
    const int n = descriptor.DefaultText != nullptr ? std::atoi(descriptor.DefaultText) : 0;
    *pValue = SwapRedBlue(static_cast<DWORD>(n)) & 0x00FFFFFF;
}

void CMOMVX_PropertyColor::SerializeData(CArchive& ar, int)
{
    // The four bytes go bare into the archive, with no tag or length. An unbound property moves no
    // bytes in either direction, so it has to be bound alike when storing and when loading.
    ExchangeBound(ar, GetColorValue());
}

int CMOMVX_PropertyColor::CreateGridItem(CMFCPropertyGridCtrl* pGrid)
{
    // Items of an earlier fill went with that grid's contents.
    m_pItem = nullptr;
    // Cleared before the early returns below, so that ValueFromGrid finds null and not a row of an
    // earlier grid when no new row is built.
    m_pColorItem = nullptr;
    m_pTransparencyItem = nullptr;
    DWORD* pValue = GetColorValue();
    if (pGrid == nullptr || pValue == nullptr || IsHiddenByOwner())
        return 0;
    // The object's own address travels as the item data, which leads from the row back to this
    // property. AddToParentGroup also has to leave the new group in m_pItem, as the next lines
    // read it from there.
    if (!AddToParentGroup(BuildColorGroup(GetName(), *pValue, reinterpret_cast<DWORD_PTR>(this), TRUE)))
        return 0;
    // Both casts are unchecked and rest on the order in which BuildColorGroup adds its rows:
    // colour first, slider second.
    m_pColorItem = static_cast<CMFCPropertyGridColorProperty*>(m_pItem->GetSubItem(0));
    m_pTransparencyItem = static_cast<CSliderProp*>(m_pItem->GetSubItem(1));
    // Keeps the position as the slider itself reports it, the baseline against which ValueFromGrid
    // recognises a move.
    m_nShownTransparency = static_cast<int>(m_pTransparencyItem->GetPosition());
    return 1;
}

// Lets the owner's hook answer first; any answer other than 0 leaves the bound colour as it is and
// is handed on to the caller.
int CMOMVX_PropertyColor::ValueFromGrid(INT_PTR nArg)
{
    const int nAnswer = CallOwnerHook(nArg);
    DWORD* pValue = GetColorValue();
    if (nAnswer != 0 || pValue == nullptr || m_pColorItem == nullptr)
        return nAnswer;
    // Takes only the colour bits from the row and keeps the stored alpha. With 0x80112233 bound
    // and pure red picked (COLORREF 0x000000FF), the result is 0x80FF0000.
    DWORD dwValue = (*pValue & 0xFF000000) | (SwapRedBlue(m_pColorItem->GetColor()) & 0x00FFFFFF);
    if (m_pTransparencyItem != nullptr) {
        const COleVariant& var = m_pTransparencyItem->GetValue();
        // The type is checked before lVal is read, since that union member is meaningful only for
        // VT_I4. An unmoved slider skips the conversion, which need not give back the very alpha
        // it was shown for.
        if (var.vt == VT_I4 && var.lVal != m_nShownTransparency) {
            dwValue = (dwValue & 0x00FFFFFF) | (static_cast<DWORD>(AlphaFromTransparency(var.lVal)) << 24);
            // The written position becomes the new baseline, so a second call without another move
            // leaves the alpha alone.
            m_nShownTransparency = var.lVal;
        }
    }
    *pValue = dwValue;
    return nAnswer;
}

// Copies the colour itself into this object's own bound storage, but the row pointers as pointers:
// afterwards both objects refer to the same grid rows. A source the base class rejects changes
// nothing here and gives 0.
int CMOMVX_PropertyColor::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (!CMOMVX_Property::CopyValues(pSource, nIgnored))
        return 0;
    if (const auto* pColor = dynamic_cast<const CMOMVX_PropertyColor*>(pSource)) {
        if (GetColorValue() != nullptr && pColor->GetColorValue() != nullptr)
            *GetColorValue() = *pColor->GetColorValue();
        m_pColorItem = pColor->m_pColorItem;
        m_pTransparencyItem = pColor->m_pTransparencyItem;
        m_nShownTransparency = pColor->m_nShownTransparency;
    }
    return 1;
}

void CMOMVX_PropertyColor::FillValueRows(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup)
{
    const DWORD* pValue = GetColorValue();
    CString strValue;
    // Shows the whole ARGB word as one decimal number: 0x00FF0000 appears as "16711680.000". An
    // unbound property shows "0.000".
    strValue.Format("%.3f", static_cast<double>(pValue != nullptr ? *pValue : 0));
    AddTextRow(pGrid, pGroup, "Value", strValue);
}

// --- CMOMVX_PropertyColorExtended ----------------------------------------------

CMOMVX_PropertyColorExtended::CMOMVX_PropertyColorExtended()
    : CMOMVX_Property(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(174, 175);
}

CMFCPropertyGridColorExtendedProperty* CMOMVX_PropertyColorExtended::GetColorItem() const
{
    // The cast is unchecked; it holds because CreateGridItem of this class puts only this kind of
    // row into m_pItem.
    return static_cast<CMFCPropertyGridColorExtendedProperty*>(m_pItem);
}

void CMOMVX_PropertyColorExtended::SetFromText(const PropertyDescriptor&)
{
    if (DWORD* pValue = GetColorValue())
        *pValue = 0xFF000000;
}

void CMOMVX_PropertyColorExtended::SerializeData(CArchive& ar, int)
{
    ExchangeBound(ar, GetColorValue());
}

int CMOMVX_PropertyColorExtended::CreateGridItem(CMFCPropertyGridCtrl* pGrid)
{
    m_pItem = nullptr;
    const DWORD* pValue = GetColorValue();
    if (pGrid == nullptr || pValue == nullptr || IsHiddenByOwner())
        return 0;
    // SwapRedBlue keeps the top byte, so the row sees the alpha too.
    auto* pItem = new CMFCPropertyGridColorExtendedProperty(GetName(), SwapRedBlue(*pValue), nullptr, GetName(),
                                                            reinterpret_cast<DWORD_PTR>(this));
    pItem->AllowEdit(FALSE);
    return AddToParentGroup(pItem) ? 1 : 0;
}

void CMOMVX_PropertyColorExtended::ValueToGrid(int)
{
    const DWORD* pValue = GetColorValue();
    if (m_pItem != nullptr && pValue != nullptr)
        m_pItem->SetValue(COleVariant(static_cast<LONG>(*pValue), VT_I4));
}

// The way back from CreateGridItem. Nothing is masked or merged here, unlike in the plain colour:
// the swap keeps the top byte, so the alpha is taken from the row's colour together with red,
// green and blue.
int CMOMVX_PropertyColorExtended::ValueFromGrid(INT_PTR nArg)
{
    const int nAnswer = CallOwnerHook(nArg);
    DWORD* pValue = GetColorValue();
    if (nAnswer == 0 && pValue != nullptr && GetColorItem() != nullptr)
        *pValue = SwapRedBlue(GetColorItem()->GetColor());
    return nAnswer;
}

int CMOMVX_PropertyColorExtended::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (!CMOMVX_Property::CopyValues(pSource, nIgnored))
        return 0;
    const auto* pColor = dynamic_cast<const CMOMVX_PropertyColorExtended*>(pSource);
    // The value is copied only when both sides are bound; a missing one is no failure, and the
    // answer is still 1.
    if (pColor != nullptr && GetColorValue() != nullptr && pColor->GetColorValue() != nullptr)
        *GetColorValue() = *pColor->GetColorValue();
    return 1;
}

void CMOMVX_PropertyColorExtended::FillValueRows(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup)
{
    if (const DWORD* pValue = GetColorValue())
        AddReadOnlyRow(pGrid, pGroup, VALUEROW_COLOR, "Color", pValue);
}

// --- CMOMVX_PropertyColorGradient ----------------------------------------------

CMOMVX_PropertyColorGradient::CMOMVX_PropertyColorGradient()
    : CMOMVX_Property(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(172, 173);
}

void CMOMVX_PropertyColorGradient::SetFromText(const PropertyDescriptor&)
{
    CColorGradient* pGradient = GetGradientValue();
    if (pGradient == nullptr)
        return;
    // Old stops go first, otherwise every further call would add two more to those already there.
    pGradient->RemoveAll();
    pGradient->SetType(CColorGradient::typeVertical);
    pGradient->SetParam1(0);
    pGradient->SetParam2(0);
    // Stops are in COLORREF order, but black and grey have equal red and blue, so these two
    // constants read the same in either order.
    pGradient->AddStop(0.0f, 0xFF000000);
    pGradient->AddStop(1.0f, 0xFF808080);
}

void CMOMVX_PropertyColorGradient::SerializeData(CArchive& ar, int)
{
    if (CColorGradient* pGradient = GetGradientValue())
        pGradient->Serialize(ar);
}

int CMOMVX_PropertyColorGradient::CreateGridItem(CMFCPropertyGridCtrl* pGrid)
{
    m_pItem = nullptr;
    CColorGradient* pGradient = GetGradientValue();
    if (pGrid == nullptr || pGradient == nullptr || IsHiddenByOwner())
        return 0;
    // The row is given the bound gradient by pointer, so the gradient has to outlive the call; the
    // colour kinds pass a converted value instead.
    auto* pItem = new CMFCPropertyGridColorGradientProperty(GetName(), pGradient, nullptr, GetName(),
                                                            reinterpret_cast<DWORD_PTR>(this));
    pItem->AllowEdit(FALSE);
    return AddToParentGroup(pItem) ? 1 : 0;
}

int CMOMVX_PropertyColorGradient::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (!CMOMVX_Property::CopyValues(pSource, nIgnored))
        return 0;
    const auto* pOther = dynamic_cast<const CMOMVX_PropertyColorGradient*>(pSource);
    // Copies the content into this object's own gradient, so the two properties do not end up
    // sharing one.
    if (pOther != nullptr && GetGradientValue() != nullptr && pOther->GetGradientValue() != nullptr)
        GetGradientValue()->Copy(*pOther->GetGradientValue());
    return 1;
}

void CMOMVX_PropertyColorGradient::FillValueRows(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup)
{
    const CColorGradient* pGradient = GetGradientValue();
    if (pGradient == nullptr)
        return;
    // The type is shown as text, looked up in option list 3, not as its number.
    AddTextRow(pGrid, pGroup, "Gradient", GetOptionListText(3, pGradient->GetType()));
    AddTextRow(pGrid, pGroup, "Center.x", IntToStr(pGradient->GetParam1(), 10));
    AddTextRow(pGrid, pGroup, "Center.y", IntToStr(pGradient->GetParam2(), 10));
    for (INT_PTR i = 0; i < pGradient->GetStopCount(); ++i) {
        CString strName;
        // The index counts from 0 and the position prints with six decimals: the last stop of the
        // default gradient is named "Color #1 (1.000000)".
        strName.Format("Color #%d (%f)", static_cast<int>(i), static_cast<double>(pGradient->GetStopPosition(i)));
        // Stops keep COLORREF order; the colour row takes ARGB.
        const DWORD dwArgb = SwapRedBlue(pGradient->GetStopColor(i));
        // Passes the address of a local that ends with this pass of the loop, so the row has to
        // take the colour over during the call.
        AddReadOnlyRow(pGrid, pGroup, VALUEROW_COLOR, strName, &dwArgb);
    }
}
