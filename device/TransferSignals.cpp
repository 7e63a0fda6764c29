#include "device/TransferSignals.h"

#include "device/CMorvexCommunication.h"
#include "model/MorvexHelpers.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMorvexFileSpecialFields.h"

#include <algorithm>

namespace {

constexpr double kTwoPi = 6.283185307179586476925;
constexpr int kMarkerStart = 0xF;
constexpr int kMarkerSequence = 3;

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
    const int nRecords = std::max(nWords, 0) / 2;
    nRepeat = std::max(nRepeat, 1);
    const int nSamples = nRecords * nRepeat;
    short* pOut[TransferContainerCount];
    for (int k = 0; k < TransferContainerCount; ++k) {
        containers[k]->m_Samples.SetSize(nSamples);
        pOut[k] = containers[k]->m_Samples.GetData();
    }

    int nLeft = 0;
    int bLeftArmed = 0;
    int nRight = 0;
    int bRightArmed = 0;
    int nMarker = 0;
    int nSequenceLeft = 0;
    int nSample = 0;
    for (int r = 0; r < nRecords; ++r) {
        const int b0 = pWords[2 * r];
        const int b1 = pWords[2 * r + 1];
        // The words hold bytes that may have been widened with their sign.
        const int nForce = std::max(nForceOffset, (b0 * 4 & 0x3FF) + (b1 >> 6 & 3));
        CountPedalEdge(b1 & 0x20, nLeft, bLeftArmed);
        CountPedalEdge(b1 & 0x10, nRight, bRightArmed);
        if (nSequenceLeft > 0) {
            --nSequenceLeft;
        } else if ((b1 & 0xF) == kMarkerStart && r + 2 < nRecords) {
            nMarker = (pWords[2 * r + 3] & 0xF) * 16 + (pWords[2 * r + 5] & 0xF);
            nSequenceLeft = kMarkerSequence - 1;
        }
        const short values[TransferContainerCount - 1] = {
            static_cast<short>(nForce), static_cast<short>(NonNegative(nLeft)),
            static_cast<short>(NonNegative(nRight)), static_cast<short>(nMarker)};
        for (int n = 0; n < nRepeat; ++n, ++nSample) {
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
            ForEachChild<CMOPFL_Session>(sessions, [&](CMOPFL_Session& session) { pLast = &session; });
            if (pLast == nullptr)
                return;
            pLast->m_EndDate = end;
            pLast->m_nFurtherValue = nEndFlag;
            if (CMorvexObj* pIntervals = pLast->GetIntervals()) {
                ForEachChild<CMOPFL_Interval>(*pIntervals, [&](CMOPFL_Interval& interval) {
                    if (interval.m_nID == 0)
                        interval.m_nEndSample = nEndSample;
                });
            }
        });
    });
}

void SetTransferCoefficients(const CPFLContainerLists& lists, double c0, double c1, double c2, int nCrankLength)
{
    const double dCircumference = nCrankLength / 1000.0 * kTwoPi;
    for (INT_PTR l = 0; l < lists.GetSize(); ++l) {
        const CMorvexObjArray* pList = lists[l];
        for (INT_PTR i = 0; pList != nullptr && i < pList->GetSize(); ++i) {
            auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pList->GetAt(i));
            if (pContainer == nullptr)
                continue;
            if (pContainer->m_strCDType == "CD_FORCE") {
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
        pFields->LoadFromBlob(&person.m_specialFieldsBytes);
        pFields->SetValue(SPECIALFIELD_CRANK_RADIUS, strLength);
        pFields->StoreToBlob();
    });
}
