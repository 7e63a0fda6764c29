#include "db/CCalibrationCoefs.h"

#include "model/SerializedBlob.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"

#include <cmath>
#include <limits>

IMPLEMENT_DYNAMIC(CCalibrationValueList, CObject)
IMPLEMENT_DYNCREATE(CCalibrationCoefs, CCalibrationValueList)
IMPLEMENT_DYNCREATE(CCalibrationDefs, CCalibrationValueList)

void CCalibrationValueList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        const INT_PTR count = m_Values.GetSize();
        if (count > std::numeric_limits<int>::max())
            AfxThrowArchiveException(CArchiveException::bufferFull);
        ar << static_cast<int>(count);
        for (INT_PTR i = 0; i < count; ++i)
            ar << m_Values[i];
        return;
    }
    int count = 0;
    ar >> count;
    // A damaged count must neither allocate nor half-fill the list.
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    ar.CheckAvailable(static_cast<ULONGLONG>(count) * sizeof(double));
    const INT_PTR first = m_Values.GetSize();
    m_Values.SetSize(first + count);
    for (int i = 0; i < count; ++i)
        ar >> m_Values[first + i];
}

BOOL CCalibrationValueList::SaveToBlob(CByteArray& blob, const CCalibrationValues* pSource)
{
    if (pSource != nullptr && pSource != &m_Values)
        m_Values.Copy(*pSource);
    StoreSerializedBlob(*this, blob);
    return TRUE;
}

void CCalibrationValueList::ReadBlob(const CByteArray& blob)
{
    m_Values.RemoveAll();
    LoadSerializedBlob(*this, blob);
}

BOOL CCalibrationCoefs::LoadFromBlob(const CByteArray& blob, CCalibrationValues* pOutput)
{
    ReadBlob(blob);
    if (pOutput != nullptr) {
        for (INT_PTR i = 0; i < m_Values.GetSize(); ++i)
            pOutput->Add(std::isfinite(m_Values[i]) ? m_Values[i] : 1.0);
    }
    return TRUE;
}

BOOL CCalibrationDefs::LoadFromBlob(const CByteArray& blob, CCalibrationValues* pOutput)
{
    ReadBlob(blob);
    if (pOutput != nullptr)
        pOutput->Append(m_Values);
    return TRUE;
}
