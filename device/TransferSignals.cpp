/*
 * Fills the signal containers of a downloaded session and patches the objects around them.
 * DecodeTransferRecords pulls records from a CTransferRecordReader into five parallel sample
 * arrays. The other functions share no state with it; they walk the file's tree or the container
 * lists and pass over objects of other types by dynamic_cast.
 */
#include "device/TransferSignals.h"

#include "device/TransferRecords.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMorvexFileSpecialFields.h"

#include <algorithm>

namespace {

constexpr double kTwoPi = 6.283185307179586476925;

// Visits the direct children only, in index order, and skips those that are not a T; deeper levels
// need nested calls.
template <class T, class Fn>
void ForEachChild(const CMorvexObj& parent, Fn fn)
{
    for (int i = 0; i < parent.GetChildCount(); ++i) {
        if (auto* p = dynamic_cast<T*>(parent.ChildAt(i)))
            fn(*p);
    }
}

} // namespace

int DecodeTransferRecords(const short* pWords, int nWords, int nRepeat, int nForceOffset,
                          CMOPFL_SignalContainer* const (&containers)[TransferContainerCount])
{
    CTransferRecordReader reader(pWords, std::max(nWords, 0), nForceOffset);
    nRepeat = std::max(nRepeat, 1);
    const int nSamples = reader.GetRecordCount() * nRepeat;
    short* pOut[TransferContainerCount];
    for (int k = 0; k < TransferContainerCount; ++k) {
        containers[k]->m_Samples.SetSize(nSamples);
        // Taken after SetSize, because resizing may move the array's storage.
        pOut[k] = containers[k]->m_Samples.GetData();
    }
    TransferRecord record;
    // nSample runs on across the records and is raised by the inner loop: with nRepeat 4, the
    // third record fills samples 8 to 11.
    for (int nSample = 0; reader.Read(record);) {
        const short values[TransferContainerCount - 1] = {
            static_cast<short>(record.nForce), static_cast<short>(record.nLeftPedal),
            static_cast<short>(record.nRightPedal), static_cast<short>(record.nMarker)};
        for (int n = 0; n < nRepeat; ++n, ++nSample) {
            // Sample 32768 is stored as -32768, and the count starts again from 0 at sample 65536.
            pOut[0][nSample] = static_cast<short>(nSample & 0xFFFF);
            for (int k = 1; k < TransferContainerCount; ++k)
                pOut[k][nSample] = values[k - 1];
        }
    }
    return nSamples;
}

void EndLastTransferSessions(CMOPFL& file, const COleDateTime& end, int nEndFlag, int nEndSample)
{
    ForEachChild<CMOPFL_Person>(file, [&](CMOPFL_Person& person) {
        ForEachChild<CMOPFL_Sessions>(person, [&](CMOPFL_Sessions& sessions) {
            CMOPFL_Session* pLast = nullptr;
            // Each visit overwrites pLast, so the last session in child order remains, whatever
            // its dates.
            ForEachChild<CMOPFL_Session>(sessions, [&](CMOPFL_Session& session) { pLast = &session; });
            if (pLast == nullptr)
                return;
            COleDateTime dtEnd = end;
            pLast->SetProperty(PFLSESSION_ENDDATE, &dtEnd, TRUE);
            pLast->m_nFurtherValue = nEndFlag;
            if (CMorvexObj* pIntervals = pLast->GetIntervals()) {
                ForEachChild<CMOPFL_Interval>(*pIntervals, [&](CMOPFL_Interval& interval) {
                    int nEnd = nEndSample;
                    // The interval with ID 0 is the one spanning the whole session; the others
                    // keep their end sample.
                    if (interval.m_nID == 0)
                        interval.SetValueById(PFLINTERVAL_ENDSAMPLE, &nEnd, TRUE);
                });
            }
        });
    });
}

void SetTransferCoefficients(const CPFLContainerLists& lists, double c0, double c1, double c2, int nCrankLength)
{
    // A crank length of 170 mm gives 0.17 x 2 pi, about 1.068 m.
    const double dCircumference = nCrankLength / 1000.0 * kTwoPi;
    for (INT_PTR l = 0; l < lists.GetSize(); ++l) {
        const CMorvexObjArray* pList = lists[l];
        for (INT_PTR i = 0; pList != nullptr && i < pList->GetSize(); ++i) {
            auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pList->GetAt(i));
            if (pContainer == nullptr)
                continue;
            if (pContainer->m_strCDType == "CD_FORCE") {
                // Emptied first, so that a second call replaces the coefficients instead of
                // appending to them.
                pContainer->m_Coefficients.RemoveAll();
                pContainer->m_Coefficients.Add(c0);
                pContainer->m_Coefficients.Add(c1);
                pContainer->m_Coefficients.Add(c2);
            } else if (pContainer->m_strCDType == "CD_DIST_LEFT_LEG" || pContainer->m_strCDType == "CD_DIST_RIGHT_LEG") {
                pContainer->m_Coefficients.RemoveAll();
                pContainer->m_Coefficients.Add(dCircumference);
            }
        }
    }
}

void StoreTransferCrankLength(CMOPFL& file, int nCrankLength)
{
    // The analysis reads the radius as text from the file's special fields.
    CMorvexFileSpecialFields* pFields = file.GetSpecialFields();
    if (pFields == nullptr)
        return;
    CString strLength;
    strLength.Format("%d", nCrankLength);
    ForEachChild<CMOPFL_Person>(file, [&](CMOPFL_Person& person) {
        // One fields object serves all persons in turn, so it is cleared before each load to keep
        // one rider's values out of the next rider's bytes.
        pFields->Clear();
        pFields->LoadFromBlob(&person.m_specialFieldsBytes);
        pFields->SetValue(SPECIALFIELD_CRANK_RADIUS, strLength);
        // StoreToBlob is given no target and relies on the bytes named in LoadFromBlob, so the
        // load must come first for each person.
        pFields->StoreToBlob();
    });
}
