/*
 * Holds the special fields of a file in memory and mirrors them to a byte blob that belongs to the
 * caller. LoadFromBlob attaches the blob and fills the fields through the virtual ReadFields; from
 * then on SetValue also rewrites that blob through WriteFields. The base class answers as an
 * object without fields. The crank-radius class overrides it with one text field, which the two
 * model classes inherit unchanged.
 */
#include "session/CMorvexFileSpecialFields.h"

#include "model/CBMemFile.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "session/SpecialFieldsBlob.h"

IMPLEMENT_DYNCREATE(CMorvexFileSpecialFields, CObject)
IMPLEMENT_DYNCREATE(CFileSpecialFieldsZentRova, CMorvexFileSpecialFields)
IMPLEMENT_DYNCREATE(CFileSpecialFieldsZentRovaB, CMorvexFileSpecialFields)

// --- CMorvexFileSpecialFields -------------------------------------------------

CMorvexFileSpecialFields::CMorvexFileSpecialFields() = default;
CMorvexFileSpecialFields::~CMorvexFileSpecialFields() = default;

namespace {

constexpr int kFirstParameterField = 1004, kLastParameterField = 1010;

} // namespace

BOOL CMorvexFileSpecialFields::HasParameterField(int nFieldId) const
{
    // Being in the range is not enough, because the virtual HasField must agree: for the
    // crank-radius classes 1010 passes, while 1004 is in range and still fails.
    return nFieldId >= kFirstParameterField && nFieldId <= kLastParameterField && HasField(nFieldId);
}

CString CMorvexFileSpecialFields::GetParameterFieldText(int nFieldId) const
{
    return HasParameterField(nFieldId) ? GetValue(nFieldId) : CString();
}

void CMorvexFileSpecialFields::SetValue(int nField, LPCTSTR lpszValue)
{
    // StoreToBlob writes the members as they are now, so an override must update its member before
    // it calls this one. Without a blob the value stays in memory only.
    if (m_pBlob != nullptr)
        StoreToBlob();
}

BOOL CMorvexFileSpecialFields::HasField(int nField) const
{
    return FALSE;
}

CString CMorvexFileSpecialFields::GetFieldCaption(int nIndex) const
{
    return CString();
}

int CMorvexFileSpecialFields::GetFieldNumber(int nIndex) const
{
    return -1;
}

int CMorvexFileSpecialFields::GetFieldKind(int nField) const
{
    return -1;
}

CString CMorvexFileSpecialFields::GetValueByIndex(int nIndex) const
{
    return CString();
}

CString CMorvexFileSpecialFields::GetValueFromBlob(CByteArray* pBlob, int nField)
{
    return CString();
}

CString CMorvexFileSpecialFields::GetValue(int nField) const
{
    return CString();
}

void CMorvexFileSpecialFields::Clear() {}

void CMorvexFileSpecialFields::LoadFromBlob(CByteArray* pBlob)
{
    // Keeps the pointer, not a copy of the bytes. The caller's array must therefore stay alive
    // while it is attached, since a later SetValue writes into it.
    m_pBlob = pBlob;
    specialfields::ReadBlob(pBlob, [this](CArchive& ar) { ReadFields(ar); });
}

int CMorvexFileSpecialFields::StoreToBlob()
{
    specialfields::WriteBlob(m_pBlob, [this](CArchive& ar) { WriteFields(ar); });
    return 1;
}

void CMorvexFileSpecialFields::WriteFields(CArchive& ar) const {}

void CMorvexFileSpecialFields::ReadFields(CArchive& ar) {}

// --- CCrankRadiusFileSpecialFields ---------------------------------------------

void CCrankRadiusFileSpecialFields::SetValue(int nField, LPCTSTR lpszValue)
{
    // A null text empties the field; it does not leave the old value in place.
    if (nField == SPECIALFIELD_CRANK_RADIUS)
        m_strCrankRadius = lpszValue != nullptr ? lpszValue : "";
    CMorvexFileSpecialFields::SetValue(nField, lpszValue);
}

BOOL CCrankRadiusFileSpecialFields::HasField(int nField) const
{
    return nField == SPECIALFIELD_CRANK_RADIUS;
}

CString CCrankRadiusFileSpecialFields::GetFieldCaption(int nIndex) const
{
    return nIndex == 0 ? CString("Crank radius") : CString();
}

int CCrankRadiusFileSpecialFields::GetFieldNumber(int nIndex) const
{
    return nIndex == 0 ? SPECIALFIELD_CRANK_RADIUS : -1;
}

int CCrankRadiusFileSpecialFields::GetFieldKind(int nField) const
{
    return nField == SPECIALFIELD_CRANK_RADIUS ? SPECIALFIELDKIND_TEXT : -1;
}

CString CCrankRadiusFileSpecialFields::GetValueByIndex(int nIndex) const
{
    return nIndex == 0 ? m_strCrankRadius : CString();
}

CString CCrankRadiusFileSpecialFields::GetValueFromBlob(CByteArray* pBlob, int nField)
{
    // This is more than a lookup: the object's radius is reloaded and pBlob stays attached
    // afterwards, so the next SetValue rewrites it.
    LoadFromBlob(pBlob);
    return GetValue(nField);
}

CString CCrankRadiusFileSpecialFields::GetValue(int nField) const
{
    return nField == SPECIALFIELD_CRANK_RADIUS ? m_strCrankRadius : CString();
}

void CCrankRadiusFileSpecialFields::Clear()
{
    // Changes the member only; an attached blob keeps its bytes until the next store.
    m_strCrankRadius.Empty();
}

void CCrankRadiusFileSpecialFields::WriteFields(CArchive& ar) const
{
    // Values carry no field number, so ReadFields must read them in the order they are written
    // here.
    ar << m_strCrankRadius;
}

void CCrankRadiusFileSpecialFields::ReadFields(CArchive& ar)
{
    specialfields::ReadField(ar, m_strCrankRadius, CString(DefaultCrankRadius));
}

// --- Model classes ---------------------------------------------------------------

CFileSpecialFieldsZentRova::CFileSpecialFieldsZentRova() = default;
CFileSpecialFieldsZentRova::~CFileSpecialFieldsZentRova() = default;

CFileSpecialFieldsZentRovaB::CFileSpecialFieldsZentRovaB() = default;
CFileSpecialFieldsZentRovaB::~CFileSpecialFieldsZentRovaB() = default;
