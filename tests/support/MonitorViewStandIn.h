#pragma once
// What the monitor signal view does on the live road, without its window:
// the analysis set-up when monitoring starts, and for each live record the
// containers, the helper's three arrays and the live step. The road tests
// run through the view itself; the road benchmark, which links no views,
// keeps this.

#include "device/CMorvexCommunication.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "model/MorvexGlobals.h"
#include "session/CMOFile.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPerson.h"
#include "session/CMorvexFileSpecialFields.h"
#include "session/PFLNodeAccess.h"
#include "session/analysis/CAnalyseHelper.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

class CMonitorViewStandIn {
public:
    // The record's words as the recorded signals take them. The heart rate
    // is the record's fifth word, but model A records the marker before it.
    static constexpr std::array<const char*, 5> RecordSignals = {"CD_TIME", "CD_FORCE", "CD_DIST_LEFT_LEG",
                                                                 "CD_DIST_RIGHT_LEG", "CD_HR"};

    struct Counts {
        int nRecords = 0;
        int nStrokes = 0;      // 805 broadcasts
        int nHalfStrokes = 0;  // 806 broadcasts
        int nLost = 0;         // slots the workers overran before they were read
    };

    // Monitoring starts: a live session for the file's rider at the record
    // rate, the device's crank length in the rider's special fields, then
    // the helper set up as the view sets it up. nCapacity base samples are
    // reserved in every container.
    void Start(CMOPFL* pFile, CAnalyseHelper* pHelper, CMorvexCommunication* pCommunication, double dCrankLengthMm,
               double dtStart, int nCapacity = 500000)
    {
        m_pFile = pFile;
        m_pHelper = pHelper;
        m_pCommunication = pCommunication;
        m_nRecordSamples = pCommunication != nullptr ? pCommunication->m_nBaseSamplesPerRecord : 2;
        m_counts = Counts();
        m_nSample = 0;
        m_dtStart = dtStart;
        pFile->AddMonitorSession(CMOPFL_SignalContainer::BaseRate / m_nRecordSamples, dtStart, "Ride");
        if (dCrankLengthMm > 0.0)
            WriteCrankLength(dCrankLengthMm);

        pHelper->SetDocumentFile(pFile);
        CMorvexObjArray containers;
        pFile->CollectLastSessionContainers(containers, nullptr);
        pHelper->SetChannelCount(static_cast<int>(containers.GetSize()));
        m_channelOfWord.assign(RecordSignals.size(), -1);
        for (INT_PTR c = 0; c < containers.GetSize(); ++c) {
            auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(containers[c]);
            pHelper->m_containers[c] = pContainer;
            if (pContainer == nullptr)
                continue;
            pContainer->m_Samples.SetSize(0, nCapacity);
            for (size_t w = 0; w < RecordSignals.size(); ++w) {
                if (pContainer->m_strCDType.CompareNoCase(RecordSignals[w]) == 0)
                    m_channelOfWord[w] = static_cast<int>(c);
            }
        }
        // The device's period-signal filter: the mean of the last w + 1 samples.
        m_nFilterWindow = -1;
        if (pFile->GetEnableFilterPeriodeSignalForAnalyse() == 1 && pFile->GetFilterPeriodeSignalForAnalyse() != 0 &&
            pFile->GetMaxPeriodeFreq() > 0)
            m_nFilterWindow = CMOPFL_SignalContainer::BaseRate / pFile->GetMaxPeriodeFreq() / 2;

        pHelper->ConfigureAnalysis(255, -1, pFile->GetPeriodeSearchType());
        pHelper->BindParameters();
        pHelper->ResetAnalysis();
        // ResetAnalysis resets and binds the first module list; the view the others.
        for (INT_PTR l = 1; l < pHelper->GetModuleLists().GetSize(); ++l) {
            if (auto* pList = dynamic_cast<CMOPFL_AnalyseModules*>(pHelper->GetModuleLists()[l])) {
                pList->ResetModules();
                pList->BindModules();
            }
        }
        m_bAnalyse = g_pMPA_ParametersSet == nullptr || g_pMPA_ParametersSet->GetParameterInt("Setup_Analysis_State_Monitor") != 0;
    }

    // One WM_COMM_PACKET: the slot read as the workers allow, its live
    // record taken from a live message. Answers the message id, -1 for a
    // slot the workers overran.
    int OnDevicePacket(const CommPacketSlot* pSlot)
    {
        CommPacketSlot copy;
        const std::uint32_t nSequence = m_pCommunication->BeginReadSlot(pSlot);
        if (nSequence == 0) {
            ++m_counts.nLost;
            return -1;
        }
        copy = *pSlot;
        if (!m_pCommunication->EndReadSlot(pSlot, nSequence)) {
            ++m_counts.nLost;
            return -1;
        }
        if (copy.words[2] == COMMMSG_LIVE_SAMPLES)
            ProcessLiveRecord(*copy.Record(0));
        return copy.words[2];
    }

    // One live record: its words into every base sample it stands for, the
    // current values of each, and the live step after the first.
    int ProcessLiveRecord(const LiveSampleRecord& record)
    {
        const std::int16_t words[5] = {record.nSample, record.nForce, record.nLeftPedal, record.nRightPedal,
                                       record.nHeartRate};
        int nResult = 0;
        for (int j = 0; j < m_nRecordSamples; ++j) {
            for (INT_PTR c = 0; c < m_pHelper->m_containers.GetSize(); ++c) {
                CMOPFL_SignalContainer* pContainer = m_pHelper->m_containers[c];
                if (pContainer == nullptr)
                    continue;
                // A recorded signal the record has no word for (model A's marker) keeps 0.
                const auto it = std::find(m_channelOfWord.begin(), m_channelOfWord.end(), static_cast<int>(c));
                const size_t w = static_cast<size_t>(it - m_channelOfWord.begin());
                if (j == 0 && m_pCommunication != nullptr && it != m_channelOfWord.end())
                    pContainer->m_nOffset = m_pCommunication->m_channelOffsets[w];
                pContainer->m_Samples.SetAtGrow(m_nSample, it != m_channelOfWord.end() ? words[w] : short{0});
                WriteCurrentValues(static_cast<int>(c), *pContainer);
            }
            if (j == 0 && m_bAnalyse) {
                int nGroups = 0, nSubGroups = 0;
                nResult = m_pHelper->AnalyseSample(-1, &m_pHelper->GetPeriodes(), &nGroups, &nSubGroups, FALSE);
                if ((nResult & PERIODE_MIDDLE) != 0) {
                    BroadcastUpdate(FALSE, -1, -1, UPD_HALF_STROKE, nGroups, nSubGroups);
                    ++m_counts.nHalfStrokes;
                } else if ((nResult & PERIODE_END) != 0) {
                    BroadcastUpdate(FALSE, -1, -1, UPD_STROKE_ENDED, nGroups, nSubGroups);
                    ++m_counts.nStrokes;
                    if (m_onStrokeEnded)
                        m_onStrokeEnded();   // where the read-outs of update kind 2 refresh
                }
            }
            ++m_nSample;
        }
        ++m_counts.nRecords;
        return nResult;
    }

    // Monitoring stops: the session ends at the last sample written and the
    // containers keep what was recorded.
    void Stop()
    {
        for (INT_PTR c = 0; c < m_pHelper->m_containers.GetSize(); ++c) {
            if (CMOPFL_SignalContainer* pContainer = m_pHelper->m_containers[c])
                pContainer->m_Samples.SetSize(m_nSample);
        }
        const CMOID sessionId(CMOPFL_Session::TypeId, 9);
        for (CMorvexObj* pNode = m_pFile->NextDescendant(&sessionId, -1, nullptr); pNode != nullptr;
             pNode = m_pFile->NextDescendant(&sessionId, -1, pNode)) {
            auto* pSession = dynamic_cast<CMOPFL_Session*>(pNode);
            if (pSession == nullptr)
                continue;
            pSession->m_EndDate = COleDateTime(m_dtStart + m_nSample / (static_cast<int>(CMOPFL_SignalContainer::BaseRate) * 86400.0));
            const CMOID intervalId(CMOPFL_Interval::TypeId, 0);
            for (CMorvexObj* pChild = pSession->NextDescendant(&intervalId, -1, nullptr); pChild != nullptr;
                 pChild = pSession->NextDescendant(&intervalId, -1, pChild)) {
                if (auto* pInterval = dynamic_cast<CMOPFL_Interval*>(pChild); pInterval != nullptr && pInterval->m_nID == 0)
                    pInterval->m_nEndSample = m_nSample;
            }
        }
    }

    const Counts& GetCounts() const { return m_counts; }
    // Called after each stroke end, as the display bar is told to refresh.
    void OnStrokeEnded(std::function<void()> fn) { m_onStrokeEnded = std::move(fn); }
    int GetSampleCount() const { return m_nSample; }
    int GetFilterWindow() const { return m_nFilterWindow; }

private:
    void WriteCurrentValues(int c, const CMOPFL_SignalContainer& container)
    {
        const short nRaw = container.m_Samples[m_nSample];
        if (m_nFilterWindow < 0) {
            m_pHelper->m_calibratedValues[c] = static_cast<float>(container.CalibrateSample(nRaw, TRUE));
            m_pHelper->m_zeroedValues[c] = static_cast<SHORT>(nRaw - container.m_nOffset);
        } else {
            const int a = std::min(m_nSample, m_nFilterWindow);
            long long nSum = 0;
            for (int k = m_nSample - a; k <= m_nSample; ++k)
                nSum += container.m_Samples[k];
            const double dMean = static_cast<double>(nSum) / (a + 1);
            m_pHelper->m_calibratedValues[c] = static_cast<float>(container.CalibrateSample(dMean, TRUE));
            m_pHelper->m_zeroedValues[c] = static_cast<SHORT>(std::trunc(dMean - container.m_nOffset));
        }
        m_pHelper->m_rawValues[c] = nRaw;
    }

    // As the device information does: the crank length, in whole
    // millimetres, into field 1010 of every rider of the file.
    void WriteCrankLength(double dCrankLengthMm)
    {
        auto* pFile = dynamic_cast<CMOFile*>(m_pFile);
        CMorvexFileSpecialFields* pFields = pFile != nullptr ? pFile->GetSpecialFields() : nullptr;
        if (pFields == nullptr)
            return;
        CString text;
        text.Format("%d", static_cast<int>(dCrankLengthMm));
        const CMOID personId(3460, 9);
        for (CMorvexObj* pNode = m_pFile->NextDescendant(&personId, -1, nullptr); pNode != nullptr;
             pNode = m_pFile->NextDescendant(&personId, -1, pNode)) {
            if (auto* pPerson = dynamic_cast<CMOPerson*>(pNode)) {
                pFields->LoadFromBlob(&pPerson->m_specialFieldsBytes);
                pFields->SetValue(SPECIALFIELD_CRANK_RADIUS, text);
            }
        }
    }

    CMOPFL* m_pFile = nullptr;
    CAnalyseHelper* m_pHelper = nullptr;
    CMorvexCommunication* m_pCommunication = nullptr;
    int m_nRecordSamples = 2;
    int m_nSample = 0;
    int m_nFilterWindow = -1;
    double m_dtStart = 0.0;
    bool m_bAnalyse = true;
    std::vector<int> m_channelOfWord;
    Counts m_counts;
    std::function<void()> m_onStrokeEnded;
};

} // namespace testsupport
