#pragma once
// A sensor's calibration: its coefficients and the definition points they
// were fitted from. Both are kept in the CalibrationCoefs and
// CalibrationDefs columns as blobs of one form: a 32-bit count n, then n
// 64-bit doubles, little-endian, with no header and no padding.

#include "platform/base/CArray.h"
#include "platform/base/CObject.h"

class CArchive;

// The coefficient and definition arrays the callers hand in and get back.
using CCalibrationValues = CArray<double, double>;

// What the two kinds share: the values and their blob form.
class CCalibrationValueList : public CObject {
    DECLARE_DYNAMIC(CCalibrationValueList)

public:
    CCalibrationValueList() = default;
    ~CCalibrationValueList() override = default;

    // Loading appends to the values (the loaders empty them first); a count
    // that is negative or larger than the bytes left throws
    // CArchiveException* before anything is appended.
    void Serialize(CArchive& ar) override;

    // With pSource the values become a copy of it first. Then the blob
    // replaces the contents of the byte array. Answers TRUE.
    BOOL SaveToBlob(CByteArray& blob, const CCalibrationValues* pSource = nullptr);

    INT_PTR GetCount() const { return m_Values.GetSize(); }
    // Outside 0..count-1 throws CInvalidArgException*.
    double GetAt(INT_PTR nIndex) const { return m_Values.GetAt(nIndex); }
    void RemoveAll() { m_Values.RemoveAll(); }
    const CCalibrationValues& GetValues() const { return m_Values; }

protected:
    // Empties the values and reads the blob (an empty one reads nothing).
    // A damaged blob throws CArchiveException* to the caller.
    void ReadBlob(const CByteArray& blob);

    CCalibrationValues m_Values;
};

class CCalibrationCoefs : public CCalibrationValueList {
    DECLARE_DYNCREATE(CCalibrationCoefs)

public:
    // Reads the blob, then appends the coefficients to pOutput (after what
    // it holds), a coefficient that is not finite as 1.0; the object keeps
    // the value as read. Answers TRUE.
    BOOL LoadFromBlob(const CByteArray& blob, CCalibrationValues* pOutput = nullptr);
};

class CCalibrationDefs : public CCalibrationValueList {
    DECLARE_DYNCREATE(CCalibrationDefs)

public:
    // As the coefficients' loader, but every value is handed on as read.
    BOOL LoadFromBlob(const CByteArray& blob, CCalibrationValues* pOutput = nullptr);
};
