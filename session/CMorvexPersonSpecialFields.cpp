/*
 * Holds the special fields of a person as doubles, mirrors them to a caller's blob that starts
 * with a version number, and picks the class for a device type. LoadFromBlob reads the version and
 * then lets ReadFields take the rest; StoreToBlob writes in the same order. The base class has no
 * fields, and the crank-radius class adds the single one that both model classes share. Values are
 * handed out as pointers, with null meaning that there is no such field.
 */
#include "session/CMorvexPersonSpecialFields.h"

#include "model/MorvexHelpers.h"
#include "platform/base/CArchive.h"
#include "session/SpecialFieldsBlob.h"

IMPLEMENT_DYNCREATE(CMorvexPersonSpecialFields, CObject)
IMPLEMENT_DYNCREATE(CPersonSpecialFieldsZentRova, CMorvexPersonSpecialFields)
IMPLEMENT_DYNCREATE(CPersonSpecialFieldsZentRovaB, CMorvexPersonSpecialFields)

// --- CMorvexPersonSpecialFields -----------------------------------------------

CMorvexPersonSpecialFields::CMorvexPersonSpecialFields() = default;
CMorvexPersonSpecialFields::~CMorvexPersonSpecialFields() = default;

void CMorvexPersonSpecialFields::SetValue(int nField, const double* pValue)
{
    // Reached for any field number, so an override must have stored its value by now or the blob
    // gets the old one.
    if (m_pBlob != nullptr)
        StoreToBlob();
}

BOOL CMorvexPersonSpecialFields::HasField(int nField) const
{
    return FALSE;
}

CString CMorvexPersonSpecialFields::GetFieldCaption(int nIndex) const
{
    return CString();
}

int CMorvexPersonSpecialFields::GetFieldNumber(int nIndex) const
{
    return -1;
}

int CMorvexPersonSpecialFields::GetFieldKind(int nField) const
{
    return -1;
}

const double* CMorvexPersonSpecialFields::GetValueByIndex(int nIndex) const
{
    return nullptr;
}

const double* CMorvexPersonSpecialFields::GetValueFromBlob(CByteArray* pBlob, int nField)
{
    // The base neither reads nor attaches pBlob; the crank-radius override does both.
    return nullptr;
}

const double* CMorvexPersonSpecialFields::GetValue(int nField) const
{
    return nullptr;
}

void CMorvexPersonSpecialFields::Clear() {}

void CMorvexPersonSpecialFields::LoadFromBlob(CByteArray* pBlob)
{
    m_pBlob = pBlob;
    specialfields::ReadBlob(pBlob, [this](CArchive& ar) {
        // The version must be taken off first, or ReadFields would start four bytes early. It is
        // only kept for GetVersion and does not change how the fields are read.
        specialfields::ReadField(ar, m_nVersion, 0);
        ReadFields(ar);
    });
}

int CMorvexPersonSpecialFields::StoreToBlob()
{
    specialfields::WriteBlob(m_pBlob, [this](CArchive& ar) {
        // Writes the constant, not m_nVersion. An object that read version 0 thus stores 100,
        // while GetVersion goes on answering 0 until the next load.
        ar << static_cast<int>(BlobVersion);
        WriteFields(ar);
    });
    return 1;
}

void CMorvexPersonSpecialFields::WriteFields(CArchive& ar) const {}

void CMorvexPersonSpecialFields::ReadFields(CArchive& ar) {}

// --- CCrankRadiusPersonSpecialFields -------------------------------------------

void CCrankRadiusPersonSpecialFields::SetValue(int nField, const double* pValue)
{
    // Null keeps the present radius, unlike the file fields, where null empties the text.
    if (nField == SPECIALFIELD_CRANK_RADIUS && pValue != nullptr)
        m_dCrankRadius = *pValue;
    CMorvexPersonSpecialFields::SetValue(nField, pValue);
}

BOOL CCrankRadiusPersonSpecialFields::HasField(int nField) const
{
    return nField == SPECIALFIELD_CRANK_RADIUS;
}

CString CCrankRadiusPersonSpecialFields::GetFieldCaption(int nIndex) const
{
    return nIndex == 0 ? CString("Crank radius") : CString();
}

int CCrankRadiusPersonSpecialFields::GetFieldNumber(int nIndex) const
{
    return nIndex == 0 ? SPECIALFIELD_CRANK_RADIUS : -1;
}

int CCrankRadiusPersonSpecialFields::GetFieldKind(int nField) const
{
    return nField == SPECIALFIELD_CRANK_RADIUS ? SPECIALFIELDKIND_TEXT : -1;
}

const double* CCrankRadiusPersonSpecialFields::GetValueByIndex(int nIndex) const
{
    return nIndex == 0 ? &m_dCrankRadius : nullptr;
}

const double* CCrankRadiusPersonSpecialFields::GetValueFromBlob(CByteArray* pBlob, int nField)
{
    LoadFromBlob(pBlob);
    return GetValue(nField);
}

const double* CCrankRadiusPersonSpecialFields::GetValue(int nField) const
{
    // Points into this object, not at a copy: the caller sees later changes by SetValue, Clear or
    // a load, and must not use the pointer once the object is gone.
    return nField == SPECIALFIELD_CRANK_RADIUS ? &m_dCrankRadius : nullptr;
}

void CCrankRadiusPersonSpecialFields::Clear()
{
    // Zero is not the default for short blobs: storing after Clear writes 0.0 as a real value, not
    // 170.0.
    m_dCrankRadius = 0.0;
}

void CCrankRadiusPersonSpecialFields::WriteFields(CArchive& ar) const
{
    ar << m_dCrankRadius;
}

void CCrankRadiusPersonSpecialFields::ReadFields(CArchive& ar)
{
    // A blob of 4 bytes holds just the version, so the radius becomes 170.0; one of 12 bytes
    // supplies its own radius.
    specialfields::ReadField(ar, m_dCrankRadius, DefaultCrankRadius);
}

// --- Model classes ---------------------------------------------------------------

CPersonSpecialFieldsZentRova::CPersonSpecialFieldsZentRova() = default;
CPersonSpecialFieldsZentRova::~CPersonSpecialFieldsZentRova() = default;

CPersonSpecialFieldsZentRovaB::CPersonSpecialFieldsZentRovaB() = default;
CPersonSpecialFieldsZentRovaB::~CPersonSpecialFieldsZentRovaB() = default;

// --- Class by device type ----------------------------------------------------------

namespace {

// The key is stored inside the row, so it can have at most 47 characters plus the terminating
// zero.
struct PersonSpecialFieldsRow {
    char Key[48];
    CRuntimeClass* pClass;
};

// A new model needs a row here, otherwise its device type yields null.
const PersonSpecialFieldsRow PersonSpecialFieldsRows[] = {
    {"DE_ZENTROVA", RUNTIME_CLASS(CPersonSpecialFieldsZentRova)},
    {"DE_ZENTROVA_B", RUNTIME_CLASS(CPersonSpecialFieldsZentRovaB)},
};

} // namespace

CRuntimeClass* GetPersonSpecialFieldsClass(LPCTSTR lpszDeviceType)
{
    // The first equal key wins, and the whole key has to match, so the order of the two present
    // rows does not matter although one key begins with the other.
    for (const auto& row : PersonSpecialFieldsRows) {
        if (CompareCollated(row.Key, lpszDeviceType) == 0)
            return row.pClass;
    }
    return nullptr;
}
