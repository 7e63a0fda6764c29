// Model A's end of a logger transfer: the received session decoded into the
// containers of the transfer file's new session, or into plain arrays.

#include "device/CCommunicationZentRova.h"

#include "device/TransferRecords.h"
#include "device/TransferSignals.h"
#include "platform/base/CException.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_SignalContainer.h"

#include <array>
#include <vector>

namespace {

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

    EndLastTransferSessions(*m_pTransferFile, request.m_dtEnd, request.m_nEndFlag, nSamples);
    SetTransferCoefficients(m_transferContainerLists, m_dForceCoef0, m_dForceCoef1, m_dForceCoef2,
                            m_nTransferCrankLength);
    StoreTransferCrankLength(*m_pTransferFile, m_nTransferCrankLength);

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
