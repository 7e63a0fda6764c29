#pragma once
// A font property: a LOGFONT in its owner, edited with the grid's font row.

#include "config/properties/CMOMVX_Property.h"
#include "platform/gdi/GdiTypes.h"

class CMFCPropertyGridFontProperty;

// Bound value: LOGFONT (60 bytes).
class CMOMVX_PropertyFont : public CMOMVX_Property {
    DECLARE_DYNCREATE(CMOMVX_PropertyFont)

public:
    static constexpr int kTypeId = 2189;
    // CF_SCREENFONTS with CF_NOSCRIPTSEL.
    static constexpr DWORD kFontDialogFlags = 0x00800001;

    CMOMVX_PropertyFont();

    // The fixed default font, 12 high, antialiased Verdana; the text is not read.
    void SetFromText(const PropertyDescriptor& descriptor) override;
    // The fields in alphabetical order of their names, each at its own width.
    void SerializeData(CArchive& ar, int nContent) override;
    int CreateGridItem(CMFCPropertyGridCtrl* pGrid) override;
    int ValueFromGrid(INT_PTR nArg) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    LOGFONT* GetFontValue() const { return static_cast<LOGFONT*>(m_pValue); }
    CMFCPropertyGridFontProperty* GetFontItem() const;

protected:
    void FillValueRows(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup) override;
};
