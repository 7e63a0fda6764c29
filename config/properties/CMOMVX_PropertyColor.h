#pragma once
// The colour kinds of property objects: a plain ARGB colour edited as a
// colour with a transparency slider, an ARGB colour shown as a swatch with
// its transparency, and a colour gradient shown as a banded swatch.

#include "config/properties/CMOMVX_Property.h"

class CColorGradient;
class CMFCPropertyGridColorProperty;
class CMFCPropertyGridColorExtendedProperty;
class CMFCPropertyGridColorGradientProperty;
class CSliderProp;

// Bound value: DWORD, ARGB (alpha in bits 24-31, red in 16-23).
class CMOMVX_PropertyColor : public CMOMVX_Property {
    DECLARE_DYNCREATE(CMOMVX_PropertyColor)

public:
    static constexpr int kTypeId = 2182;

    CMOMVX_PropertyColor();

    // The default text is a COLORREF in decimal; the alpha becomes 0.
    void SetFromText(const PropertyDescriptor& descriptor) override;
    void SerializeData(CArchive& ar, int nContent) override;
    int CreateGridItem(CMFCPropertyGridCtrl* pGrid) override;
    // The alpha is written back only when the slider moved from the
    // position it was shown with, so an unchanged row keeps the alpha exactly.
    int ValueFromGrid(INT_PTR nArg) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    DWORD* GetColorValue() const { return static_cast<DWORD*>(m_pValue); }
    CMFCPropertyGridColorProperty* GetColorItem() const { return m_pColorItem; }
    CSliderProp* GetTransparencyItem() const { return m_pTransparencyItem; }

protected:
    void FillValueRows(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup) override;

    CMFCPropertyGridColorProperty* m_pColorItem = nullptr;
    CSliderProp* m_pTransparencyItem = nullptr;
    int m_nShownTransparency = 0;
};

// Bound value: DWORD, ARGB.
class CMOMVX_PropertyColorExtended : public CMOMVX_Property {
    DECLARE_DYNCREATE(CMOMVX_PropertyColorExtended)

public:
    static constexpr int kTypeId = 2183;

    CMOMVX_PropertyColorExtended();

    // Opaque black whatever the text says.
    void SetFromText(const PropertyDescriptor& descriptor) override;
    void SerializeData(CArchive& ar, int nContent) override;
    int CreateGridItem(CMFCPropertyGridCtrl* pGrid) override;
    void ValueToGrid(int nPart) override;
    int ValueFromGrid(INT_PTR nArg) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    DWORD* GetColorValue() const { return static_cast<DWORD*>(m_pValue); }
    CMFCPropertyGridColorExtendedProperty* GetColorItem() const;

protected:
    void FillValueRows(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup) override;
};

// Bound value: CColorGradient.
class CMOMVX_PropertyColorGradient : public CMOMVX_Property {
    DECLARE_DYNCREATE(CMOMVX_PropertyColorGradient)

public:
    static constexpr int kTypeId = 2184;

    CMOMVX_PropertyColorGradient();

    // Vertical, black at 0 to grey at 1; the text is not read.
    void SetFromText(const PropertyDescriptor& descriptor) override;
    // The gradient's own archive form.
    void SerializeData(CArchive& ar, int nContent) override;
    int CreateGridItem(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    CColorGradient* GetGradientValue() const { return static_cast<CColorGradient*>(m_pValue); }

protected:
    void FillValueRows(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup) override;
};
