#pragma once
// Special fields of a person: the per-model values of a rider, known by
// number. Both models have one field, 1010, the crank radius, kept as a
// double. The class follows the rider's device type
// (GetPersonSpecialFieldsClass).
//
// Blob, 12 bytes little-endian: the version (32-bit, always written as
// 100), then the crank radius (64-bit IEEE double). A blob that ends before
// the version reads version 0, one that ends before the radius 170.0.

#include "platform/base/CArray.h"
#include "platform/base/CObject.h"
#include "platform/base/CString.h"

#include "session/CMorvexFileSpecialFields.h"

class CArchive;

class CMorvexPersonSpecialFields : public CObject {
    DECLARE_DYNCREATE(CMorvexPersonSpecialFields)

public:
    // The version every store writes.
    static constexpr int BlobVersion = 100;

    CMorvexPersonSpecialFields();
    ~CMorvexPersonSpecialFields() override;

    // Stores *pValue into a field this object has (a null value changes
    // nothing); with a blob attached, the blob is rewritten whatever the field.
    virtual void SetValue(int nField, const double* pValue);
    virtual BOOL HasField(int nField) const;
    // Fields by position from 0: caption, number (-1 past the end), value.
    virtual CString GetFieldCaption(int nIndex) const;
    virtual int GetFieldNumber(int nIndex) const;
    // SPECIALFIELDKIND_*, -1 for a field this object does not have.
    virtual int GetFieldKind(int nField) const;
    // Null past the end.
    virtual const double* GetValueByIndex(int nIndex) const;
    // LoadFromBlob, then GetValue.
    virtual const double* GetValueFromBlob(CByteArray* pBlob, int nField);
    // Null for a field this object does not have.
    virtual const double* GetValue(int nField) const;
    virtual void Clear();
    // Attaches the caller's blob (it stays the caller's) and, when it holds
    // bytes, reads the version and the fields from it.
    virtual void LoadFromBlob(CByteArray* pBlob);
    // Writes the version and the fields into the attached blob; answers 1.
    virtual int StoreToBlob();

    int GetVersion() const { return m_nVersion; }
    CByteArray* GetBlob() const { return m_pBlob; }

protected:
    virtual void WriteFields(CArchive& ar) const;
    virtual void ReadFields(CArchive& ar);

    int m_nVersion = 0;
    CByteArray* m_pBlob = nullptr;
};

// The crank-radius field both models share; its objects are of the model
// classes below.
class CCrankRadiusPersonSpecialFields : public CMorvexPersonSpecialFields {
public:
    void SetValue(int nField, const double* pValue) override;
    BOOL HasField(int nField) const override;
    CString GetFieldCaption(int nIndex) const override;
    int GetFieldNumber(int nIndex) const override;
    int GetFieldKind(int nField) const override;
    const double* GetValueByIndex(int nIndex) const override;
    const double* GetValueFromBlob(CByteArray* pBlob, int nField) override;
    const double* GetValue(int nField) const override;
    void Clear() override;

    // What a blob too short for the radius reads as.
    static constexpr double DefaultCrankRadius = 170.0;

    int m_nFieldsWord = 1;
    double m_dCrankRadius = 0.0;

protected:
    CCrankRadiusPersonSpecialFields() = default;

    void WriteFields(CArchive& ar) const override;
    void ReadFields(CArchive& ar) override;
};

// Model A.
class CPersonSpecialFieldsZentRova : public CCrankRadiusPersonSpecialFields {
    DECLARE_DYNCREATE(CPersonSpecialFieldsZentRova)

public:
    CPersonSpecialFieldsZentRova();
    ~CPersonSpecialFieldsZentRova() override;
};

// Model B.
class CPersonSpecialFieldsZentRovaB : public CCrankRadiusPersonSpecialFields {
    DECLARE_DYNCREATE(CPersonSpecialFieldsZentRovaB)

public:
    CPersonSpecialFieldsZentRovaB();
    ~CPersonSpecialFieldsZentRovaB() override;
};

// The person special-fields class of a device type ("DE_ZENTROVA",
// "DE_ZENTROVA_B", compared with CompareCollated); null for any other key.
CRuntimeClass* GetPersonSpecialFieldsClass(LPCTSTR lpszDeviceType);
