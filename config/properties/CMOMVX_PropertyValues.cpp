#include "config/properties/CMOMVX_PropertyValues.h"

#include "config/properties/CMOMVX_PropertyArchive.h"
#include "model/OutputFormats.h"
#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/afx/CMFCPropertyGridProperty.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CMOMVX_PropertyInt32, CMOMVX_Property)
IMPLEMENT_DYNCREATE(CMOMVX_PropertyBool, CMOMVX_PropertyInt32)
IMPLEMENT_DYNCREATE(CMOMVX_PropertyCombo, CMOMVX_PropertyInt32)
IMPLEMENT_DYNCREATE(CMOMVX_PropertyDWORD, CMOMVX_PropertyInt32)
IMPLEMENT_DYNCREATE(CMOMVX_PropertyInt, CMOMVX_PropertyInt32)
IMPLEMENT_DYNCREATE(CMOMVX_PropertyLong, CMOMVX_PropertyInt32)
IMPLEMENT_DYNAMIC(CMOMVX_PropertyReal, CMOMVX_Property)
IMPLEMENT_DYNCREATE(CMOMVX_PropertyDouble, CMOMVX_PropertyReal)
IMPLEMENT_DYNCREATE(CMOMVX_PropertyFloat, CMOMVX_PropertyReal)
IMPLEMENT_DYNCREATE(CMOMVX_PropertyGroup, CMOMVX_Property)
IMPLEMENT_DYNCREATE(CMOMVX_PropertyString, CMOMVX_Property)

namespace {

// A null default reads as an empty text: 0 for the numbers.
const char* DefaultOf(const PropertyDescriptor& descriptor)
{
    return descriptor.DefaultText != nullptr ? descriptor.DefaultText : "";
}

DWORD_PTR DataOf(CMOMVX_Property* pProperty)
{
    return reinterpret_cast<DWORD_PTR>(pProperty);
}

CString Formatted(const char* lpszFormat, double dValue)
{
    CString str;
    str.Format(lpszFormat, dValue);
    return str;
}

// The value of the source when it is a property of the same kind, bound.
template <class TProperty>
auto SourceValue(const CMorvexObj* pSource)
{
    const auto* pProperty = dynamic_cast<const TProperty*>(pSource);
    return pProperty != nullptr ? pProperty->GetValue() : nullptr;
}

} // namespace

// --- int32 kinds -------------------------------------------------------------

CMOMVX_PropertyInt32::CMOMVX_PropertyInt32(int nTypeId)
    : CMOMVX_Property(nTypeId)
{
}

void CMOMVX_PropertyInt32::SetFromText(const PropertyDescriptor& descriptor)
{
    if (int* pValue = GetValue())
        *pValue = static_cast<int>(std::strtol(DefaultOf(descriptor), nullptr, 10));
}

void CMOMVX_PropertyInt32::ValueToGrid(int nPart)
{
    if (m_pItem != nullptr && GetValue() != nullptr)
        m_pItem->SetValue(COleVariant(static_cast<LONG>(*GetValue()), VT_I4));
}

int CMOMVX_PropertyInt32::ValueFromGrid(INT_PTR nArg)
{
    const int nAnswer = CallOwnerHook(nArg);
    if (nAnswer != 0)
        return nAnswer;
    ReadI4();
    return 0;
}

BOOL CMOMVX_PropertyInt32::ReadI4()
{
    if (m_pItem == nullptr || GetValue() == nullptr)
        return FALSE;
    const COleVariant& var = m_pItem->GetValue();
    if (var.vt != VT_I4)
        return FALSE;
    *GetValue() = static_cast<int>(var.lVal);
    return TRUE;
}

void CMOMVX_PropertyInt32::SerializeData(CArchive& ar, int)
{
    ExchangeBound(ar, GetValue());
}

int CMOMVX_PropertyInt32::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (!CMOMVX_Property::CopyValues(pSource, nIgnored))
        return 0;
    const int* pSourceValue = SourceValue<CMOMVX_PropertyInt32>(pSource);
    if (pSourceValue != nullptr && GetValue() != nullptr)
        *GetValue() = *pSourceValue;
    return 1;
}

int CMOMVX_PropertyInt32::CreateGridItem(CMFCPropertyGridCtrl* pGrid)
{
    // A row of an earlier fill is gone with that fill; every kind forgets
    // it before building, so a property left out this time holds none.
    m_pItem = nullptr;
    if (IsHiddenByOwner() || GetValue() == nullptr)
        return 0;
    auto* pItem = new CMFCPropertyGridProperty(GetName(), COleVariant(static_cast<LONG>(*GetValue()), VT_I4),
                                               GetName(), DataOf(this));
    return AddToParentGroup(pItem) ? 1 : 0;
}

void CMOMVX_PropertyInt32::FillValueRows(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup)
{
    if (GetValue() != nullptr)
        AddTextRow(pGrid, pGroup, "Value", IntToStr(*GetValue(), 10));
}

// --- Bool --------------------------------------------------------------------

CMOMVX_PropertyBool::CMOMVX_PropertyBool()
    : CMOMVX_PropertyInt32(kTypeId)
{
    SetImages(168, 169);
}

void CMOMVX_PropertyBool::ValueToGrid(int nPart)
{
    if (m_pItem == nullptr || GetValue() == nullptr || IsHiddenByOwner())
        return;
    m_pItem->SetValue(COleVariant(static_cast<short>(*GetValue() != 0), VT_BOOL));
}

int CMOMVX_PropertyBool::ValueFromGrid(INT_PTR nArg)
{
    if (m_pItem != nullptr && GetValue() != nullptr) {
        const COleVariant& var = m_pItem->GetValue();
        // The variant's true is -1 and is kept as that.
        if (var.vt == VT_BOOL)
            *GetValue() = static_cast<int>(var.boolVal);
    }
    return CallOwnerHook(nArg);
}

int CMOMVX_PropertyBool::CreateGridItem(CMFCPropertyGridCtrl* pGrid)
{
    m_pItem = nullptr;
    if (GetValue() == nullptr)
        return 0;
    // The hidden test is ValueToGrid's: a hidden Boolean keeps its row,
    // showing false.
    m_pItem = new CMFCPropertyGridProperty(GetName(), COleVariant(static_cast<short>(0), VT_BOOL), GetName(),
                                           DataOf(this));
    ValueToGrid(PROPERTYMARK_ALL);
    return AddToParentGroup(m_pItem) ? 1 : 0;
}

void CMOMVX_PropertyBool::FillValueRows(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup)
{
    if (GetValue() != nullptr)
        AddTextRow(pGrid, pGroup, "Value", *GetValue() != 0 ? "TRUE" : "FALSE");
}

// --- Combo -------------------------------------------------------------------

CMOMVX_PropertyCombo::CMOMVX_PropertyCombo()
    : CMOMVX_PropertyInt32(kTypeId)
{
    SetImages(176, 177);
}

void CMOMVX_PropertyCombo::ValueToGrid(int nPart)
{
    if (m_pItem != nullptr && GetValue() != nullptr)
        ShowOptionList(m_pItem, m_nListId, *GetValue(), !IsHiddenByOwner());
}

int CMOMVX_PropertyCombo::ValueFromGrid(INT_PTR nArg)
{
    const int nAnswer = CallOwnerHook(nArg);
    if (nAnswer != 0)
        return nAnswer;
    if (m_pItem != nullptr && GetValue() != nullptr && m_pItem->GetValue().vt == VT_BSTR)
        *GetValue() = GetOptionListValue(m_nListId, m_pItem->GetValue().AsString());
    return 0;
}

int CMOMVX_PropertyCombo::CreateGridItem(CMFCPropertyGridCtrl* pGrid)
{
    m_pItem = nullptr;
    if (GetValue() == nullptr)
        return 0;
    m_pItem = new CMFCPropertyGridProperty(GetName(), COleVariant(CString()), GetName(), DataOf(this));
    ValueToGrid(PROPERTYMARK_ALL);
    if (!AddToParentGroup(m_pItem))
        return 0;
    m_pItem->AllowEdit(FALSE);
    return 1;
}

// --- DWORD, Long -------------------------------------------------------------

CMOMVX_PropertyDWORD::CMOMVX_PropertyDWORD()
    : CMOMVX_PropertyInt32(kTypeId)
{
    SetImages(180, 181);
}

CMOMVX_PropertyLong::CMOMVX_PropertyLong()
    : CMOMVX_PropertyInt32(kTypeId)
{
    SetImages(190, 191);
}

// --- Int ---------------------------------------------------------------------

CMOMVX_PropertyInt::CMOMVX_PropertyInt()
    : CMOMVX_PropertyInt32(kTypeId)
{
    SetImages(188, 189);
}

void CMOMVX_PropertyInt::ValueToGrid(int nPart)
{
    if (m_pItem != nullptr && GetValue() != nullptr && !IsHiddenByOwner())
        m_pItem->SetValue(COleVariant(static_cast<LONG>(*GetValue()), VT_I4));
}

int CMOMVX_PropertyInt::ValueFromGrid(INT_PTR nArg)
{
    ReadI4();
    return CallOwnerHook(nArg);
}

int CMOMVX_PropertyInt::CreateGridItem(CMFCPropertyGridCtrl* pGrid)
{
    m_pItem = nullptr;
    if (GetValue() == nullptr)
        return 0;
    auto* pItem = new CMFCPropertyGridProperty(GetName(), COleVariant(static_cast<LONG>(*GetValue()), VT_I4),
                                               GetName(), DataOf(this));
    pItem->EnableSpinControl(TRUE, 0, 10000);
    // Asked only once the row is built.
    if (IsHiddenByOwner()) {
        delete pItem;
        return 0;
    }
    return AddToParentGroup(pItem) ? 1 : 0;
}

// --- Double and Float ----------------------------------------------------------

CMOMVX_PropertyReal::CMOMVX_PropertyReal(int nTypeId, bool bSingle)
    : CMOMVX_Property(nTypeId), m_bSingle(bSingle)
{
}

double CMOMVX_PropertyReal::ReadValue() const
{
    return m_bSingle ? *static_cast<const float*>(m_pValue) : *static_cast<const double*>(m_pValue);
}

void CMOMVX_PropertyReal::WriteValue(double dValue)
{
    if (m_bSingle)
        *static_cast<float*>(m_pValue) = static_cast<float>(dValue);
    else
        *static_cast<double*>(m_pValue) = dValue;
}

COleVariant CMOMVX_PropertyReal::MakeVariant() const
{
    return m_bSingle ? COleVariant(*static_cast<const float*>(m_pValue))
                     : COleVariant(*static_cast<const double*>(m_pValue));
}

void CMOMVX_PropertyReal::SetFromText(const PropertyDescriptor& descriptor)
{
    if (m_pValue != nullptr)
        WriteValue(std::atof(DefaultOf(descriptor)));
}

void CMOMVX_PropertyReal::ValueToGrid(int)
{
    if (m_pItem != nullptr && m_pValue != nullptr)
        m_pItem->SetValue(MakeVariant());
}

int CMOMVX_PropertyReal::ValueFromGrid(INT_PTR nArg)
{
    const int nAnswer = CallOwnerHook(nArg);
    if (nAnswer != 0)
        return nAnswer;
    if (m_pItem == nullptr || m_pValue == nullptr)
        return 0;
    const COleVariant& value = m_pItem->GetValue();
    if (m_bSingle && value.vt == VT_R4)
        WriteValue(value.fltVal);
    else if (!m_bSingle && value.vt == VT_R8)
        WriteValue(value.dblVal);
    return 0;
}

void CMOMVX_PropertyReal::SerializeData(CArchive& ar, int)
{
    if (m_bSingle)
        ExchangeBound(ar, static_cast<float*>(m_pValue));
    else
        ExchangeBound(ar, static_cast<double*>(m_pValue));
}

int CMOMVX_PropertyReal::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (!CMOMVX_Property::CopyValues(pSource, nIgnored))
        return 0;
    const auto* pReal = dynamic_cast<const CMOMVX_PropertyReal*>(pSource);
    if (pReal != nullptr && pReal->m_bSingle == m_bSingle && pReal->m_pValue != nullptr && m_pValue != nullptr)
        WriteValue(pReal->ReadValue());
    return 1;
}

int CMOMVX_PropertyReal::CreateGridItem(CMFCPropertyGridCtrl*)
{
    m_pItem = nullptr;
    if (IsHiddenByOwner() || m_pValue == nullptr)
        return 0;
    auto* pItem = new CMFCPropertyGridProperty(GetName(), MakeVariant(), GetName(), DataOf(this));
    return AddToParentGroup(pItem) ? 1 : 0;
}

void CMOMVX_PropertyReal::FillValueRows(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup)
{
    if (m_pValue != nullptr)
        AddTextRow(pGrid, pGroup, "Value", Formatted("%.3f", ReadValue()));
}

CMOMVX_PropertyDouble::CMOMVX_PropertyDouble()
    : CMOMVX_PropertyReal(kTypeId, false)
{
    SetImages(178, 179);
}

CMOMVX_PropertyFloat::CMOMVX_PropertyFloat()
    : CMOMVX_PropertyReal(kTypeId, true)
{
    SetImages(182, 183);
}

// --- Group -------------------------------------------------------------------

CMOMVX_PropertyGroup::CMOMVX_PropertyGroup()
    : CMOMVX_Property(kTypeId)
{
    // The same pair as Float.
    SetImages(182, 183);
}

int CMOMVX_PropertyGroup::CreateGridItem(CMFCPropertyGridCtrl* pGrid)
{
    m_pItem = nullptr;
    if (pGrid == nullptr || IsHiddenByOwner())
        return 0;
    auto* pItem = new CMFCPropertyGridProperty(GetName(), DataOf(this));
    if (pGrid->AddProperty(pItem, TRUE, TRUE) < 0) {
        delete pItem;
        return 0;
    }
    m_pItem = pItem;
    return 1;
}

// --- String ------------------------------------------------------------------

CMOMVX_PropertyString::CMOMVX_PropertyString()
    : CMOMVX_Property(kTypeId)
{
    SetImages(200, 201);
}

void CMOMVX_PropertyString::SetFromText(const PropertyDescriptor& descriptor)
{
    if (CString* pValue = GetValue())
        *pValue = DefaultOf(descriptor);
}

void CMOMVX_PropertyString::ValueToGrid(int nPart)
{
    if (m_pItem != nullptr && GetValue() != nullptr && !IsHiddenByOwner())
        m_pItem->SetValue(COleVariant(*GetValue()));
}

int CMOMVX_PropertyString::ValueFromGrid(INT_PTR nArg)
{
    const int nAnswer = CallOwnerHook(nArg);
    if (nAnswer != 0)
        return nAnswer;
    if (m_pItem != nullptr && GetValue() != nullptr && m_pItem->GetValue().vt == VT_BSTR)
        *GetValue() = m_pItem->GetValue().AsString();
    return 0;
}

void CMOMVX_PropertyString::SerializeData(CArchive& ar, int)
{
    ExchangeBound(ar, GetValue());
}

int CMOMVX_PropertyString::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (!CMOMVX_Property::CopyValues(pSource, nIgnored))
        return 0;
    const CString* pSourceValue = SourceValue<CMOMVX_PropertyString>(pSource);
    if (pSourceValue != nullptr && GetValue() != nullptr)
        *GetValue() = *pSourceValue;
    return 1;
}

int CMOMVX_PropertyString::CreateGridItem(CMFCPropertyGridCtrl* pGrid)
{
    m_pItem = nullptr;
    if (GetValue() == nullptr)
        return 0;
    m_pItem = new CMFCPropertyGridProperty(GetName(), COleVariant(CString()), GetName(), DataOf(this));
    ValueToGrid(PROPERTYMARK_ALL);
    return AddToParentGroup(m_pItem) ? 1 : 0;
}

void CMOMVX_PropertyString::FillValueRows(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup)
{
    if (GetValue() != nullptr)
        AddTextRow(pGrid, pGroup, "Value", *GetValue());
}
