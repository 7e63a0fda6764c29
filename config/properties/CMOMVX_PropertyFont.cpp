/*
 * Edits a LOGFONT held by the owner through one font row of the property grid. CreateGridItem
 * builds the row from the bound font, and ValueFromGrid copies the row's whole LOGFONT back once
 * the owner's hook has answered 0. The archive form is written field by field, independent of the
 * structure's memory layout. Without a bound font these steps do nothing.
 */
#include "config/properties/CMOMVX_PropertyFont.h"

#include "config/properties/CMOMVX_PropertyArchive.h"
#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/afx/CMFCPropertyGridProperty.h"
#include "platform/base/CException.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CMOMVX_PropertyFont, CMOMVX_Property)

CMOMVX_PropertyFont::CMOMVX_PropertyFont()
    : CMOMVX_Property(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(184, 185);
}

CMFCPropertyGridFontProperty* CMOMVX_PropertyFont::GetFontItem() const
{
    // Null until CreateGridItem has added a row; ValueFromGrid relies on that to know whether
    // there is anything to read.
    return static_cast<CMFCPropertyGridFontProperty*>(m_pItem);
}

void CMOMVX_PropertyFont::SetFromText(const PropertyDescriptor&)
{
    LOGFONT* pFont = GetFontValue();
    if (pFont == nullptr)
        return;
    // A positive lfHeight asks GDI for a cell height; a negative one would ask for a character
    // height.
    pFont->lfHeight = 12;
    pFont->lfWidth = 0;
    pFont->lfEscapement = 0;
    pFont->lfOrientation = 0;
    pFont->lfWeight = 12;
    pFont->lfItalic = 0;
    pFont->lfUnderline = 0;
    pFont->lfStrikeOut = 0;
    // 1 is DEFAULT_CHARSET, so the character set follows the system's locale.
    pFont->lfCharSet = 1;
    pFont->lfOutPrecision = 0;
    pFont->lfClipPrecision = 0;
    pFont->lfQuality = 4;
    pFont->lfPitchAndFamily = 0;
    // The name with its terminator; the rest of the field stays the owner's.
    std::memcpy(pFont->lfFaceName, "Verdana", 8);
}

// The order of the calls is the format: moving one makes existing blobs load into the wrong
// fields. Eight one-byte fields, five LONGs and the 32-byte name give 60 bytes, with lfEscapement
// at offset 2 and lfHeight at 38.
void CMOMVX_PropertyFont::SerializeData(CArchive& ar, int)
{
    LOGFONT* pFont = GetFontValue();
    if (pFont == nullptr)
        return;
    ExchangeValue(ar, pFont->lfCharSet);
    ExchangeValue(ar, pFont->lfClipPrecision);
    ExchangeValue(ar, pFont->lfEscapement);
    // The name goes as the raw array, without a length and with whatever follows its terminator.
    // CArchive::Read tells of missing data only by its count, so a short read has to be turned
    // into the exception here.
    if (ar.IsStoring())
        ar.Write(pFont->lfFaceName, sizeof(pFont->lfFaceName));
    else if (ar.Read(pFont->lfFaceName, sizeof(pFont->lfFaceName)) != sizeof(pFont->lfFaceName))
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    ExchangeValue(ar, pFont->lfHeight);
    ExchangeValue(ar, pFont->lfItalic);
    ExchangeValue(ar, pFont->lfOrientation);
    ExchangeValue(ar, pFont->lfOutPrecision);
    ExchangeValue(ar, pFont->lfPitchAndFamily);
    ExchangeValue(ar, pFont->lfQuality);
    ExchangeValue(ar, pFont->lfStrikeOut);
    ExchangeValue(ar, pFont->lfUnderline);
    ExchangeValue(ar, pFont->lfWeight);
    ExchangeValue(ar, pFont->lfWidth);
}

int CMOMVX_PropertyFont::CreateGridItem(CMFCPropertyGridCtrl* pGrid)
{
    m_pItem = nullptr;
    LOGFONT* pFont = GetFontValue();
    if (pGrid == nullptr || pFont == nullptr || IsHiddenByOwner())
        return 0;
    // No description is given, and the colour of -1 is the MFC default for a row without a colour
    // of its own.
    auto* pItem = new CMFCPropertyGridFontProperty(GetName(), *pFont, kFontDialogFlags, nullptr,
                                                   reinterpret_cast<DWORD_PTR>(this), static_cast<COLORREF>(-1));
    return AddToParentGroup(pItem) ? 1 : 0;
}

int CMOMVX_PropertyFont::ValueFromGrid(INT_PTR nArg)
{
    const int nAnswer = CallOwnerHook(nArg);
    LOGFONT* pFont = GetFontValue();
    // Replaces the complete structure, including the bytes of lfFaceName behind the terminator.
    if (nAnswer == 0 && pFont != nullptr && GetFontItem() != nullptr)
        std::memcpy(pFont, GetFontItem()->GetLogFont(), sizeof(LOGFONT));
    return nAnswer;
}

int CMOMVX_PropertyFont::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (!CMOMVX_Property::CopyValues(pSource, nIgnored))
        return 0;
    const auto* pOther = dynamic_cast<const CMOMVX_PropertyFont*>(pSource);
    if (pOther != nullptr && GetFontValue() != nullptr && pOther->GetFontValue() != nullptr)
        std::memcpy(GetFontValue(), pOther->GetFontValue(), sizeof(LOGFONT));
    return 1;
}

// Shows the face name alone. The length is capped at LF_FACESIZE, so a name that fills all 32
// characters is read without running past the field.
void CMOMVX_PropertyFont::FillValueRows(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup)
{
    const LOGFONT* pFont = GetFontValue();
    if (pFont == nullptr)
        return;
    // The field need not be terminated: it is read as the blob left it.
    AddTextRow(pGrid, pGroup, "Value",
               CString(pFont->lfFaceName, static_cast<int>(strnlen(pFont->lfFaceName, LF_FACESIZE))));
}
