#pragma once
// The twelve left/right members as the analysis modules of one personal
// file below its person, bound the way an analysis binds them, and fed
// scripted samples of the force channel (raw values through a calibrated
// signal container) and detector flags through a test helper.

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "model/OutputFormats.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/analysis/CMOPAM_Balance.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/session/analysis/AnalyseTestHelper.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace balance {

struct Sample {
    int flags;
    double force;  // newtons
};
using Script = std::vector<Sample>;

// One revolution of n samples: its first sample carries the boundary
// flags (4 ends the stroke before it, 8 is a restart), the half stroke
// (flag 2) lies at sample nHalf (none when negative), and the force of
// sample i is force(i).
inline Script Revolution(int n, int nHalf, const std::function<double(int)>& force, int nBoundary = PERIODE_END)
{
    Script script;
    for (int i = 0; i < n; ++i) {
        int flags = i == 0 ? nBoundary : 0;
        if (i == nHalf)
            flags |= PERIODE_MIDDLE;
        script.push_back({flags, force(i)});
    }
    return script;
}

// A revolution of n samples with its half at nHalf whose legs hold the
// force sums given and peak at the indexes given (counted from the start
// of each half). The four samples after a peak lie at the margin (they
// count into the sums but are no peak), the peak holds the rest of the
// sum, and every other sample lies below the margin (counts for nothing).
// nHalf = -1: no half stroke, the whole revolution is the left leg.
inline Script Legs(int n, int nHalf, double dLeftSum, int nLeftPeak, double dRightSum, int nRightPeak,
                   int nBoundary = PERIODE_END, double dMargin = 10.0)
{
    const int nLeft = nHalf < 0 ? n : nHalf;
    const auto leg = [dMargin](int i, int nPeak, double dSum) {
        if (i == nPeak)
            return dSum - 4 * dMargin;
        return i > nPeak && i <= nPeak + 4 ? dMargin : dMargin / 2;
    };
    return Revolution(
        n, nHalf,
        [=](int i) { return i < nLeft ? leg(i, nLeftPeak, dLeftSum) : leg(i - nLeft, nRightPeak, dRightSum); },
        nBoundary);
}

inline void Append(Script& script, const Script& more)
{
    script.insert(script.end(), more.begin(), more.end());
}

// The twelve members, left and right side by side.
inline constexpr int kMembers[] = {
    CMOPAM_LeftPercentBike::TypeId,          CMOPAM_RightPercentBike::TypeId,
    CMOPAM_LeftPercentTotalBike::TypeId,     CMOPAM_RightPercentTotalBike::TypeId,
    CMOPAM_LeftAngleToForcePeakBike::TypeId, CMOPAM_RightAngleToForcePeakBike::TypeId,
    CMOPAM_LeftAngleToForcePeakTotalBike::TypeId, CMOPAM_RightAngleToForcePeakTotalBike::TypeId,
    CMOPAM_LeftTimeToForcePeakBike::TypeId,  CMOPAM_RightTimeToForcePeakBike::TypeId,
    CMOPAM_LeftTimeToForcePeakTotalBike::TypeId, CMOPAM_RightTimeToForcePeakTotalBike::TypeId,
};

// The modules' colours of the shipped bike: left green, right blue.
inline constexpr int kLeftColour = 40960;
inline constexpr int kRightColour = 16711680;

class BalanceHarness : public PFLDatabaseTest {
protected:
    // Force F is stored raw as 2F + 40 and calibrated back with the offset
    // taken off: 3 + 0.5 raw - (3 + 0.5 × 40).
    static constexpr int kRawOffset = 40;
    static SHORT RawOf(double dForce) { return static_cast<SHORT>(2.0 * dForce + kRawOffset); }

    void SetUp() override
    {
        PFLDatabaseTest::SetUp();
        if (g_pMORuntimeClasses == nullptr)
            m_registry = std::make_unique<CMORuntimeClasses>();
        m_force.m_nComponentCode = 1;
        m_force.m_Coefficients.Add(3.0);
        m_force.m_Coefficients.Add(0.5);
        m_force.m_nOffset = kRawOffset;
        m_helper.SetChannelCount(1);
        m_helper.m_containers[0] = &m_force;
    }
    void TearDown() override
    {
        m_files.reset();
        m_registry.reset();
        PFLDatabaseTest::TearDown();
    }

    // A file of the window type (16 monitor: 0.01 s a sample; 32 recall at
    // the analysis speed) and sub-device type with the twelve members; a
    // sub-device id other than -1 replaces the one the binding found.
    void Build(ULONGLONG nWindowType = WNDTYPE_PFL_MONITOR, const char* subDevice = "SDE_ZENTROVA",
               int nSubDeviceId = -1, int nSpeed = 0)
    {
        m_files = std::make_unique<CMOPFL_MonitorFiles>();
        m_files->SetWindowType(nWindowType);
        CMOPFL* pFile = nWindowType == WNDTYPE_PFL_RECALL ? static_cast<CMOPFL*>(new CMOPFL_Recall)
                                                         : new CMOPFL_Monitor;
        pFile->SetSubDeviceType(subDevice);
        m_files->InsertChild(pFile, -1, FALSE);
        auto* pPerson = new CMOPFL_MoPerson;
        pFile->InsertChild(pPerson, -1, FALSE);
        m_pList = new CMOPFL_AnalyseModules;
        pPerson->InsertChild(m_pList, -1, FALSE);
        m_members.clear();
        m_modules.clear();
        for (const int nTypeId : kMembers) {
            auto* pModule = new CMOPFL_AnalyseModule;
            auto* pMember = dynamic_cast<CMOPAM_BikeHalves*>(CreateObjectByTypeId(nTypeId));
            ASSERT_NE(pMember, nullptr) << nTypeId;
            pModule->m_strModuleName = pMember->GetName();
            pModule->m_nOutputFormat = OF_VALUE;
            pModule->m_nDecimalPlaces = 1;
            pModule->m_nColor = pMember->IsRightLeg() ? kRightColour : kLeftColour;
            m_pList->InsertChild(pModule, -1, FALSE);
            pModule->SetParameter(pMember);
            pMember->SetAnalyseModule(pModule);
            CMOII_AM info(1, 0);
            pMember->Init(&info);
            pMember->SetWindowType(-1, nWindowType);
            pMember->AddInputChannel(0);
            m_members[nTypeId] = pMember;
            m_modules[nTypeId] = pModule;
        }
        // As an analysis binds: the context first, then reset and inputs.
        for (auto& [nTypeId, pMember] : m_members)
            pMember->BindContext(&m_helper);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Speed", nSpeed);
        m_pList->ResetModules();
        m_pList->BindModules();
        if (nSubDeviceId != -1) {
            for (auto& [nTypeId, pMember] : m_members)
                pMember->SetSubDeviceId(nSubDeviceId);
        }
        m_helper.SetTimeMode(0);
    }

    void SetTimeMode(bool bTimeMode) { m_helper.SetTimeMode(bTimeMode ? 1 : 0); }

    // One analysed sample: every member steps, in the modules' order.
    void Feed(int nFlags, double dForce)
    {
        m_helper.SetDetectorFlags(nFlags);
        m_helper.m_rawValues[0] = RawOf(dForce);
        for (const int nTypeId : kMembers)
            m_members.at(nTypeId)->Step();
    }
    void Feed(const Script& script)
    {
        for (const Sample& s : script)
            Feed(s.flags, s.force);
    }

    CMOPAM_BikeHalves* Member(int nTypeId) const { return m_members.at(nTypeId); }
    CMOPFL_AnalyseModule* Module(int nTypeId) const { return m_modules.at(nTypeId); }
    std::vector<double> Values(int nTypeId) const
    {
        const CMODoubleArray& values = m_modules.at(nTypeId)->GetValues();
        return std::vector<double>(values.GetData(), values.GetData() + values.GetSize());
    }
    // The last committed value; the test fails when none was committed.
    double Last(int nTypeId) const
    {
        const std::vector<double> values = Values(nTypeId);
        EXPECT_FALSE(values.empty()) << nTypeId;
        return values.empty() ? -1.0 : values.back();
    }

    std::unique_ptr<CMORuntimeClasses> m_registry;
    CTestAnalyseHelper m_helper;
    CMOPFL_SignalContainer m_force;
    std::unique_ptr<CMOPFL_MonitorFiles> m_files;
    CMOPFL_AnalyseModules* m_pList = nullptr;
    std::map<int, CMOPAM_BikeHalves*> m_members;
    std::map<int, CMOPFL_AnalyseModule*> m_modules;
};

}  // namespace balance
