// Model A's end of a logger transfer: the received session decoded into the
// containers of the transfer file's new session, or into plain arrays.

#include "device/CCommunicationZentRova.h"

#include "device/TransferRecords.h"
#include "platform/base/CException.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMorvexFileSpecialFields.h"

#include <array>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Containers 1 to 5 of the transfer: the component lists in the order of
// the device's component keys.
enum TransferChannel : int {
    ChannelTime,
    ChannelForce,
    ChannelLeftPedal,
    ChannelRightPedal,
    ChannelMarker,
    ChannelCount
};

using ChannelContainers = std::array<std::vector<CMOPFL_SignalContainer*>, ChannelCount>;

// The containers of the first five lists; throws when one is missing.
ChannelContainers TransferChannels(const CPFLContainerLists& lists)
{
    if (lists.GetSize() < ChannelCount)
        AfxThrowInvalidArgException();
    ChannelContainers channels;
    for (int k = 0; k < ChannelCount; ++k) {
        const CMorvexObjArray* pList = lists[k];
        if (pList == nullptr || pList->GetSize() == 0)
            AfxThrowInvalidArgException();
        for (INT_PTR i = 0; i < pList->GetSize(); ++i) {
            auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pList->GetAt(i));
            if (pContainer == nullptr)
                AfxThrowInvalidArgException();
            channels[static_cast<size_t>(k)].push_back(pContainer);
        }
    }
    return channels;
}

// The session added last to each sessions list of each person.
std::vector<CMOPFL_Session*> LastSessions(const CMOPFL& file)
{
    std::vector<CMOPFL_Session*> sessions;
    for (int p = 0; p < file.GetChildCount(); ++p) {
        const CMorvexObj* pPerson = dynamic_cast<const CMOPFL_Person*>(file.ChildAt(p));
        for (int l = 0; pPerson != nullptr && l < pPerson->GetChildCount(); ++l) {
            const auto* pList = dynamic_cast<const CMOPFL_Sessions*>(pPerson->ChildAt(l));
            for (int s = pList != nullptr ? pList->GetChildCount() - 1 : -1; s >= 0; --s) {
                if (auto* pSession = dynamic_cast<CMOPFL_Session*>(pList->ChildAt(s))) {
                    sessions.push_back(pSession);
                    break;
                }
            }
        }
    }
    return sessions;
}

// The interval of the whole session (ID 0), or null.
CMOPFL_Interval* WholeSessionInterval(const CMOPFL_Session& session)
{
    const CMorvexObj* pIntervals = session.GetIntervals();
    for (int i = 0; pIntervals != nullptr && i < pIntervals->GetChildCount(); ++i) {
        auto* pInterval = dynamic_cast<CMOPFL_Interval*>(pIntervals->ChildAt(i));
        if (pInterval != nullptr && pInterval->m_nID == 0)
            return pInterval;
    }
    return nullptr;
}

void SetCoefficients(CMOPFL_SignalContainer& container, std::initializer_list<double> values)
{
    container.m_Coefficients.RemoveAll();
    for (double dValue : values)
        container.m_Coefficients.Add(dValue);
}

} // namespace

void CCommunicationZentRova::StoreTransferSignals(const CTransferHelper& request)
{
    // Everything is checked before the first container changes.
    if (m_pTransferFile == nullptr || m_nTransferSampleRate <= 0 || request.m_arrSensorIds.GetSize() == 0)
        AfxThrowInvalidArgException();
    const ChannelContainers channels = TransferChannels(m_transferContainerLists);

    const int nForceOffset = m_channelOffsets[1];
    const int nRepeat = CMOPFL_SignalContainer::BaseRate / m_nTransferSampleRate;
    CTransferRecordReader reader(m_transferSamples.GetData(), m_transferSamples.GetSize(), nForceOffset);
    const int nSamples = nRepeat * reader.GetRecordCount();
    for (int k = 0; k < ChannelCount; ++k) {
        for (CMOPFL_SignalContainer* pContainer : channels[static_cast<size_t>(k)]) {
            // The rate as the session keeps it: a stored rate above the base
            // rate would be read back as damage.
            pContainer->m_nSampleRate = m_nTransferSampleRate;
            pContainer->m_nMemoryMode = request.m_nMemoryMode;
            pContainer->m_nDeviceID = request.m_nDeviceId;
            if (k != ChannelTime)
                pContainer->m_nSensorID = request.m_arrSensorIds[0];
            if (k == ChannelForce)
                pContainer->m_nOffset = nForceOffset;
            pContainer->m_Samples.SetSize(nSamples);
        }
    }

    TransferRecord record;
    for (int nSample = 0; reader.Read(record);) {
        const std::array<int, ChannelCount> values = {0, record.nForce, record.nLeftPedal, record.nRightPedal,
                                                     record.nMarker};
        for (int j = 0; j < nRepeat; ++j, ++nSample) {
            for (int k = 0; k < ChannelCount; ++k) {
                // The time channel counts the samples, in 16 bits as the live record does.
                const short nValue = static_cast<short>(k == ChannelTime ? nSample : values[static_cast<size_t>(k)]);
                for (CMOPFL_SignalContainer* pContainer : channels[static_cast<size_t>(k)])
                    pContainer->m_Samples[nSample] = nValue;
            }
        }
    }

    for (CMOPFL_Session* pSession : LastSessions(*m_pTransferFile)) {
        COleDateTime dtEnd = request.m_dtEnd;
        pSession->SetProperty(PFLSESSION_ENDDATE, &dtEnd, TRUE);
        pSession->m_nFurtherValue = request.m_nEndFlag;
        if (CMOPFL_Interval* pInterval = WholeSessionInterval(*pSession)) {
            int nEnd = nSamples;
            pInterval->SetValueById(PFLINTERVAL_ENDSAMPLE, &nEnd, TRUE);
        }
    }

    const double dPedalCircumference = m_nTransferCrankLength / 1000.0 * 2.0 * kPi;
    for (INT_PTR l = 0; l < m_transferContainerLists.GetSize(); ++l) {
        const CMorvexObjArray* pList = m_transferContainerLists[l];
        for (INT_PTR i = 0; pList != nullptr && i < pList->GetSize(); ++i) {
            auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pList->GetAt(i));
            if (pContainer == nullptr)
                continue;
            if (pContainer->m_strCDType == "CD_FORCE")
                SetCoefficients(*pContainer, {m_dForceCoef0, m_dForceCoef1, m_dForceCoef2});
            else if (pContainer->m_strCDType == "CD_DIST_LEFT_LEG" || pContainer->m_strCDType == "CD_DIST_RIGHT_LEG")
                SetCoefficients(*pContainer, {dPedalCircumference});
        }
    }

    if (CMorvexFileSpecialFields* pFields = m_pTransferFile->GetSpecialFields()) {
        CString strCrank;
        strCrank.Format("%d", m_nTransferCrankLength);
        for (int p = 0; p < m_pTransferFile->GetChildCount(); ++p) {
            auto* pPerson = dynamic_cast<CMOPFL_Person*>(m_pTransferFile->ChildAt(p));
            if (pPerson == nullptr)
                continue;
            pFields->Clear();
            pFields->LoadFromBlob(&pPerson->m_specialFieldsBytes);
            pFields->SetValue(SPECIALFIELD_CRANK_RADIUS, strCrank);
            pFields->StoreToBlob();
        }
    }

    m_pTransferFile->Save();
}

void CCommunicationZentRova::DecodeBulk(CObject* pArchive)
{
    constexpr int kRepeat = CMOPFL_SignalContainer::BaseRate / 100;
    CTransferRecordReader reader(m_transferSamples.GetData(), m_transferSamples.GetSize(), m_channelOffsets[1]);
    const int nValues = kRepeat * reader.GetRecordCount();
    for (CArray<double, double>* pArray : {&m_bulkForce, &m_bulkLeftPedal, &m_bulkRightPedal, &m_bulkMarker})
        pArray->SetSize(nValues);
    TransferRecord record;
    for (int n = 0; reader.Read(record);) {
        const double x = record.nForce;
        const double dForce = m_dForceCoef0 + m_dForceCoef1 * x + m_dForceCoef2 * x * x;
        for (int j = 0; j < kRepeat; ++j, ++n) {
            m_bulkForce[n] = dForce;
            m_bulkLeftPedal[n] = record.nLeftPedal;
            m_bulkRightPedal[n] = record.nRightPedal;
            m_bulkMarker[n] = record.nMarker;
        }
    }
    AfterBulkDecode(pArchive, 0, 0);
}
