#pragma once
// Special fields of a file: the values a bike model needs that the common
// tables have no column for, known by number, stored as a blob in the
// SpecialFields column of the file's [GENERAL] row (and copied into the
// personals database's file index). Both models have one field, 1010, the
// crank radius, kept as text.
//
// Blob: the crank-radius text as an archived string (a 1-byte length below
// 255, else 0xFF and a 16-bit length, else 0xFF 0xFFFF and a 32-bit
// length; then the bytes). A blob that ends before its text reads "170".

#include "model/ModuleParameterValue.h"
#include "platform/base/CArray.h"
#include "platform/base/CObject.h"
#include "platform/base/CString.h"

class CArchive;

enum : int {
    SPECIALFIELD_CRANK_RADIUS = 1010,
    // The kind of a special field: how a grid edits it.
    SPECIALFIELDKIND_TEXT = 4,
};

// The fields 1004 to 1010 are also readable as parameter fields (the
// lever lengths of the force parameters), by their text.
class CMorvexFileSpecialFields : public CObject, public CMOParameterFields {
    DECLARE_DYNCREATE(CMorvexFileSpecialFields)

public:
    CMorvexFileSpecialFields();
    ~CMorvexFileSpecialFields() override;

    // --- CMOParameterFields: a field 1004-1010 this object has ---
    BOOL HasParameterField(int nFieldId) const override;
    CString GetParameterFieldText(int nFieldId) const override;

    // Stores the value of a field this object has; with a blob attached, the
    // blob is rewritten whatever the field.
    virtual void SetValue(int nField, LPCTSTR lpszValue);
    virtual BOOL HasField(int nField) const;
    // Fields by position from 0: caption, number (-1 past the end), value.
    virtual CString GetFieldCaption(int nIndex) const;
    virtual int GetFieldNumber(int nIndex) const;
    // SPECIALFIELDKIND_*, -1 for a field this object does not have.
    virtual int GetFieldKind(int nField) const;
    virtual CString GetValueByIndex(int nIndex) const;
    // LoadFromBlob, then GetValue.
    virtual CString GetValueFromBlob(CByteArray* pBlob, int nField);
    virtual CString GetValue(int nField) const;
    virtual void Clear();
    // Attaches the caller's blob (it stays the caller's) and, when it holds
    // bytes, reads the fields from it.
    virtual void LoadFromBlob(CByteArray* pBlob);
    // Writes the fields into the attached blob; answers 1.
    virtual int StoreToBlob();

    CByteArray* GetBlob() const { return m_pBlob; }

protected:
    // The field layout of the blob; the base has no fields.
    virtual void WriteFields(CArchive& ar) const;
    // Reads every field it can; one that the blob ends before gets its default.
    virtual void ReadFields(CArchive& ar);

    CByteArray* m_pBlob = nullptr;
};

// The crank-radius field both models share. Not a class of its own to the
// framework: its objects are of the model classes below.
class CCrankRadiusFileSpecialFields : public CMorvexFileSpecialFields {
public:
    void SetValue(int nField, LPCTSTR lpszValue) override;
    BOOL HasField(int nField) const override;
    CString GetFieldCaption(int nIndex) const override;
    int GetFieldNumber(int nIndex) const override;
    int GetFieldKind(int nField) const override;
    CString GetValueByIndex(int nIndex) const override;
    CString GetValueFromBlob(CByteArray* pBlob, int nField) override;
    CString GetValue(int nField) const override;
    void Clear() override;

    // What a blob too short for the text reads as.
    static constexpr LPCTSTR DefaultCrankRadius = "170";

    int m_nFieldsWord = 1;
    CString m_strCrankRadius;

protected:
    CCrankRadiusFileSpecialFields() = default;

    void WriteFields(CArchive& ar) const override;
    void ReadFields(CArchive& ar) override;
};

// Model A.
class CFileSpecialFieldsZentRova : public CCrankRadiusFileSpecialFields {
    DECLARE_DYNCREATE(CFileSpecialFieldsZentRova)

public:
    CFileSpecialFieldsZentRova();
    ~CFileSpecialFieldsZentRova() override;
};

// Model B.
class CFileSpecialFieldsZentRovaB : public CCrankRadiusFileSpecialFields {
    DECLARE_DYNCREATE(CFileSpecialFieldsZentRovaB)

public:
    CFileSpecialFieldsZentRovaB();
    ~CFileSpecialFieldsZentRovaB() override;
};
