#pragma once
// A model-A rider's personal file made from the template, opened as the
// monitor opens it or as a stored file, with a synthetic ride of 60 s at
// 90 rpm: what the monitor view writes into the helper per record, and the
// set-up a run does before its first sample.

#include "session/analysis/CAnalyseHelper.h"

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOInitInfo.h"
#include "model/COpenFileHelper.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/PFLNodeAccess.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/DaoQueryRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace analyse_ride {

// The ride: 60 s at 90 rpm, 200 base samples per second.
constexpr int kRideSamples = 60 * CMOPFL_SignalContainer::BaseRate;
constexpr double kRevolutionsPerSample = 90.0 / 60.0 / static_cast<int>(CMOPFL_SignalContainer::BaseRate);
constexpr double kPi = 3.14159265358979323846;

// The raw value of a channel at a base sample. The pedal counters advance
// once per revolution, the left one at the start of each, the right one
// half a revolution later; each leg pushes through its half.
inline short RideSample(const CString& key, int nSample)
{
    const double dPhase = nSample * kRevolutionsPerSample;
    if (key == "CD_DIST_LEFT_LEG")
        return static_cast<short>(std::floor(dPhase));
    if (key == "CD_DIST_RIGHT_LEG")
        return static_cast<short>(std::floor(dPhase + 0.5));
    if (key == "CD_FORCE")
        return static_cast<short>(400.0 * std::fabs(std::sin(2.0 * kPi * dPhase)));
    if (key == "CD_HR")
        return 130;
    if (key == "CD_TIME")
        return static_cast<short>(nSample / CMOPFL_SignalContainer::BaseRate);
    return 0;
}

// How often a counter of the ride changes between the analysed samples
// nFirst, nFirst + nStep, ...
inline int CounterChanges(const char* key, int nFirst, int nStep)
{
    int nChanges = 0;
    for (int n = nFirst + nStep; n < kRideSamples; n += nStep)
        nChanges += RideSample(key, n) != RideSample(key, n - nStep) ? 1 : 0;
    return nChanges;
}

template <class T>
std::vector<T*> ChildrenOf(const CMorvexObj* pParent)
{
    std::vector<T*> result;
    for (int i = 0; pParent != nullptr && i < pParent->GetChildCount(); ++i) {
        if (auto* p = dynamic_cast<T*>(pParent->ChildAt(i)))
            result.push_back(p);
    }
    return result;
}

inline std::vector<CMOPFL_AnalyseModule*> ModulesOf(const CMOPFL* pFile)
{
    std::vector<CMOPFL_AnalyseModule*> modules;
    for (CMOPFL_Person* pPerson : ChildrenOf<CMOPFL_Person>(pFile))
        for (CMOPFL_AnalyseModules* pList : ChildrenOf<CMOPFL_AnalyseModules>(pPerson))
            for (CMOPFL_AnalyseModule* pModule : ChildrenOf<CMOPFL_AnalyseModule>(pList))
                modules.push_back(pModule);
    return modules;
}

// The keys of the file's modules that do not hold nValues values.
inline std::vector<std::string> ModulesWithOtherCounts(const CMOPFL* pFile, int nValues)
{
    std::vector<std::string> keys;
    for (const CMOPFL_AnalyseModule* pModule : ModulesOf(pFile)) {
        if (pModule->GetValueCount() != nValues)
            keys.push_back(pModule->m_strModuleType.str() + ": " + std::to_string(pModule->GetValueCount()));
    }
    return keys;
}

// What the step reported over a ride.
struct RideFlags {
    int nFirstEnds = 0;   // bit 8
    int nEnds = 0;        // bit 4
    int nMiddles = 0;     // bit 2
    int nTicks = 0;       // bit 16
    int nTimeFirsts = 0;  // bit 32
    // Ends and middles in the order they came: 'E' bit 4 or 8, 'M' bit 2.
    std::string order;
    // Records where a module's value count did not follow the bit-4 results.
    int nCommitMismatches = 0;
    // Records whose masks were not those of group 1, sub-group 0 on an
    // event and 0 otherwise.
    int nMaskMismatches = 0;

    void Take(int nFlags)
    {
        nFirstEnds += (nFlags & PERIODE_FIRST_END) != 0 ? 1 : 0;
        nEnds += (nFlags & PERIODE_END) != 0 ? 1 : 0;
        nMiddles += (nFlags & PERIODE_MIDDLE) != 0 ? 1 : 0;
        nTicks += (nFlags & PERIODE_TIME_TICK) != 0 ? 1 : 0;
        nTimeFirsts += (nFlags & PERIODE_TIME_FIRST) != 0 ? 1 : 0;
        if ((nFlags & (PERIODE_END | PERIODE_FIRST_END)) != 0)
            order += 'E';
        if ((nFlags & PERIODE_MIDDLE) != 0)
            order += 'M';
    }
};

} // namespace analyse_ride

using namespace analyse_ride;

class AnalyseHelperTest : public PFLDatabaseTest {
protected:
    void SetUp() override
    {
        PFLDatabaseTest::SetUp();
        m_path = MakePersonalFile("ZENTROVA_Novak_Jana.pdb", "SDE_ZENTROVA", "Novak", "Jana", 1);
    }
    void TearDown() override
    {
        m_helper.reset();
        m_recall.reset();
        m_monitor.reset();
        CMonitorPersonList::Set(nullptr);
        PFLDatabaseTest::TearDown();
    }

    CDaoDatabase* ParametersDatabase() const
    {
        return static_cast<CMOTablesDatabase*>(m_tables->ChildAt(0))->GetDatabase();
    }
    // The shipped module rows of model A's rider (group 1) with the flag set.
    size_t ShippedModules(const char* flag) const
    {
        return static_cast<size_t>(std::stoi(DaoQueryRows(*ParametersDatabase(),
                                                          std::string("SELECT COUNT(*) FROM PAMSTODEVICE WHERE "
                                                                      "SubDeviceType = 'SDE_ZENTROVA' AND ([Group] = 0 "
                                                                      "OR [Group] = 1) AND ") +
                                                              flag + " <> 0")[0]));
    }
    static void SetSetting(const char* key, int nValue) { ASSERT_TRUE(g_pMPA_ParametersSet->SetParameterInt(key, nValue)); }

    // A monitor file of model A with the rider on the file and (unless the
    // caller starts it) a live session, loaded with the shipped module
    // rows, as the monitor opens it.
    CMOPFL_Monitor* OpenMonitor(bool bWithSession = true)
    {
        m_monitor = std::make_unique<CMOPFL_MonitorFiles>();
        return OpenMonitorFile(*m_monitor, m_path, bWithSession);
    }
    // Every live container of the file filled with nSamples base samples of
    // the signal (key, sample) -> raw value.
    template <class Signal>
    static void FillLiveContainers(const CMOPFL* pFile, int nSamples, Signal signal)
    {
        CMorvexObjArray live;
        pFile->CollectLastSessionContainers(live, nullptr);
        for (INT_PTR c = 0; c < live.GetSize(); ++c) {
            auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(live[c]);
            if (pContainer == nullptr)
                continue;
            pContainer->m_Samples.SetSize(nSamples);
            for (int n = 0; n < nSamples; ++n)
                pContainer->m_Samples[n] = signal(pContainer->m_strCDType, n);
        }
    }

    // The same rider's file opened as a stored file, after a monitor
    // session was saved into it.
    CMOPFL_Recall* OpenRecall()
    {
        OpenMonitor()->Save();
        m_monitor.reset();
        return OpenStored();
    }
    // The rider's file as it is stored now.
    CMOPFL_Recall* OpenStored()
    {
        m_recall = std::make_unique<CMOPFL_RecallFiles>();
        return OpenStoredFile(*m_recall, m_path);
    }

    // The set-up of the monitor view (and of a run): channels, detection
    // settings, the parameters bound to the helper, every list reset and
    // bound. The analysis type and window are the caller's; a stored file's
    // containers are those of the session analysed.
    CAnalyseHelper& Prepare(CMOPFL* pFile, int nAnalysisType, int nWindowSeconds, int nDetectionType,
                            CMorvexObj* pSession = nullptr)
    {
        m_helper = std::make_unique<CAnalyseHelper>();
        CAnalyseHelper& helper = *m_helper;
        helper.SetDocumentFile(pFile);
        CMorvexObjArray containers;
        pFile->CollectLastSessionContainers(containers, pSession);
        m_keys.clear();
        helper.SetChannelCount(static_cast<int>(containers.GetSize()));
        for (INT_PTR c = 0; c < containers.GetSize(); ++c) {
            auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(containers[c]);
            helper.m_containers[c] = pContainer;
            m_keys.push_back(pContainer != nullptr ? pContainer->m_strCDType : CString());
        }
        CMorvexObjArray signals;
        pFile->CollectTransferSignals(signals);
        for (INT_PTR c = 0; c < signals.GetSize() && c < static_cast<INT_PTR>(m_keys.size()); ++c) {
            if (const CPFLSignalAccess* pSignal = dynamic_cast<const CPFLSignalAccess*>(signals[c]))
                m_keys[static_cast<size_t>(c)] = pSignal->GetCDType();
        }
        helper.ConfigureAnalysis(nAnalysisType, nWindowSeconds, nDetectionType);
        helper.BindParameters();
        helper.ResetAnalysis();
        // ResetAnalysis does the first list; the view does the others.
        for (INT_PTR l = 1; l < helper.GetModuleLists().GetSize(); ++l) {
            auto* pList = dynamic_cast<CMOPFL_AnalyseModules*>(helper.GetModuleLists()[l]);
            pList->ResetModules();
            pList->BindModules();
        }
        return helper;
    }

    // What the view writes into the helper for the base sample.
    void WriteSample(int nSample)
    {
        CAnalyseHelper& helper = *m_helper;
        for (size_t c = 0; c < m_keys.size(); ++c) {
            const auto i = static_cast<INT_PTR>(c);
            const short nRaw = RideSample(m_keys[c], nSample);
            const CMOPFL_SignalContainer* pContainer = helper.m_containers[i];
            helper.m_rawValues[i] = nRaw;
            helper.m_zeroedValues[i] = static_cast<SHORT>(nRaw - (pContainer != nullptr ? pContainer->m_nOffset : 0));
            helper.m_calibratedValues[i] =
                static_cast<float>(pContainer != nullptr ? pContainer->CalibrateSample(nRaw, TRUE) : nRaw);
        }
    }

    // The ride as 6000 live records of two base samples each.
    RideFlags RideLive(const CMOPFL* pFile)
    {
        RideFlags flags;
        const std::vector<CMOPFL_AnalyseModule*> modules = ModulesOf(pFile);
        int nCommits = 0;
        for (int nRecord = 0; nRecord < kRideSamples / 2; ++nRecord) {
            WriteSample(2 * nRecord + 1);
            int nGroups = -1, nSubGroups = -1;
            const int nFlags = m_helper->AnalyseSample(-1, &m_helper->GetPeriodes(), &nGroups, &nSubGroups, FALSE);
            flags.Take(nFlags);
            const BOOL bEvent = (nFlags & PeriodeActionMask) != 0;
            flags.nMaskMismatches += nGroups != (bEvent ? 1 << 1 : 0) || nSubGroups != (bEvent ? 1 << 0 : 0) ? 1 : 0;
            nCommits += (nFlags & PERIODE_END) != 0 ? 1 : 0;
            for (const CMOPFL_AnalyseModule* pModule : modules)
                flags.nCommitMismatches += pModule->GetValueCount() != nCommits ? 1 : 0;
        }
        return flags;
    }

    CString m_path;
    std::unique_ptr<CMOPFL_MonitorFiles> m_monitor;
    std::unique_ptr<CMOPFL_RecallFiles> m_recall;
    std::unique_ptr<CAnalyseHelper> m_helper;
    // The channel keys in the helper's channel order.
    std::vector<CString> m_keys;
};
