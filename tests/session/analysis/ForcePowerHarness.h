#pragma once
// One rider's personal file built by hand below a file list of the window
// type: the file of the sub-device, the rider (weight, special-field
// bytes with the crank radius) and the module list with the members a test
// asks for. The members are bound as an analysis binds them (context, then
// reset and binding through the module list) to a helper whose detector
// word the test scripts; input 0 is a force signal and input 1 a second
// signal, both written as raw samples and read through real signal
// containers with a calibration of their own.

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/analysis/CMOPAM_ForcePower.h"
#include "session/analysis/CMOPAM_SpeedEnergy.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/session/analysis/AnalyseTestHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The file and rider of a case.
struct StrokeFileSetup {
    ULONGLONG windowType = WNDTYPE_PFL_MONITOR;  // Δt 0.01 s
    const char* subDeviceType = "SDE_ZENTROVA";  // 3; "SDE_ZENTROVA_B" is 28
    // Another sub-device id, set after the binding (0: the file's own).
    int subDeviceId = 0;
    const char* crankRadius = "170";
    float weight = 80.0f;
    double forceMargin = 50.0;
    int subGroup = 0;
    int analysisSpeed = 0;
    BOOL timeMode = FALSE;
    // Newtons per raw step of the force signal.
    double forceGain = 0.1;
    // Input 1's calibration gain and sensor kind of input 0.
    double secondGain = 1.0;
    int forceSensorType = 4;
    // Lever lengths as special-field texts (1005 outer, 1008 inner); with
    // either set the file is one whose special fields carry them.
    const char* leverOuter = nullptr;
    const char* leverInner = nullptr;
};

// One analysed sample: the force in newtons, the detector word and the
// second input's value.
struct ScriptSample {
    double force = 0.0;
    int flags = 0;
    double second = 0.0;
};
using StrokeScript = std::vector<ScriptSample>;

// nSamples samples of one force (and second input), the first with nFirstFlags.
inline StrokeScript Samples(int nSamples, double dForce, int nFirstFlags = 0, double dSecond = 0.0)
{
    StrokeScript script(static_cast<size_t>(nSamples), ScriptSample{dForce, 0, dSecond});
    if (!script.empty())
        script.front().flags = nFirstFlags;
    return script;
}

inline StrokeScript operator+(StrokeScript a, const StrokeScript& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The sample that ends the last stroke (flag 4) and begins no counted one.
inline StrokeScript EndStroke(int nFlags = PERIODE_END)
{
    return {ScriptSample{0.0, nFlags, 0.0}};
}

// The force chain: 100 N on 20 of 40 samples, the others below the margin.
inline StrokeScript ForceChainStroke()
{
    return Samples(20, 100.0, PERIODE_FIRST_END) + Samples(20, 30.0) + EndStroke();
}

// Special fields with the lever lengths beside the crank radius.
class CLeverSpecialFields : public CMorvexFileSpecialFields {
public:
    BOOL HasField(int nField) const override { return m_fields.count(nField) != 0; }
    CString GetValue(int nField) const override
    {
        const auto it = m_fields.find(nField);
        return it != m_fields.end() ? it->second : CString();
    }
    CString GetValueFromBlob(CByteArray* pBlob, int nField) override
    {
        LoadFromBlob(pBlob);
        return GetValue(nField);
    }
    std::map<int, CString> m_fields;
};

class CLeverMonitorFile : public CMOPFL_Monitor {
public:
    CMorvexFileSpecialFields* GetSpecialFields() override { return &m_fields; }
    CLeverSpecialFields m_fields;
};

class ForcePowerHarness : public PFLDatabaseTest {
protected:
    void MakeFile(const StrokeFileSetup& setup)
    {
        m_setup = setup;
        m_members.clear();
        m_files = std::make_unique<CMOPFL_MonitorFiles>();
        m_files->SetWindowType(setup.windowType);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Speed", setup.analysisSpeed);
        ParametersDatabase()->Execute("UPDATE [PAMSPARAMETERS] SET [Value] = ?1 WHERE [Type] = 'AMP_FORCE_MARGINE'",
                                      {COleVariant(setup.forceMargin)});

        const bool bModelB = std::string(setup.subDeviceType) == "SDE_ZENTROVA_B";
        CMOPFL* pFile = nullptr;
        if (setup.leverOuter != nullptr || setup.leverInner != nullptr) {
            auto* pLeverFile = new CLeverMonitorFile;
            pLeverFile->m_fields.m_fields[1010] = setup.crankRadius;
            if (setup.leverOuter != nullptr)
                pLeverFile->m_fields.m_fields[1005] = setup.leverOuter;
            if (setup.leverInner != nullptr)
                pLeverFile->m_fields.m_fields[1008] = setup.leverInner;
            pFile = pLeverFile;
        } else if (setup.windowType == WNDTYPE_PFL_RECALL) {
            pFile = bModelB ? static_cast<CMOPFL*>(new CMOPFL_RecallZentRovaB) : new CMOPFL_RecallZentRova;
        } else {
            pFile = bModelB ? static_cast<CMOPFL*>(new CMOPFL_MonitorZentRovaB) : new CMOPFL_MonitorZentRova;
        }
        pFile->SetSubDeviceType(setup.subDeviceType);
        m_files->InsertChild(pFile, -1, FALSE);
        m_pPerson = new CMOPFL_MoPerson;
        pFile->InsertChild(m_pPerson, -1, FALSE);
        m_pPerson->m_fWeight = setup.weight;
        // The crank radius goes into the rider's bytes as the file's fields write it.
        CMorvexFileSpecialFields* pFields = pFile->GetSpecialFields();
        pFields->LoadFromBlob(&m_pPerson->m_specialFieldsBytes);
        pFields->SetValue(SPECIALFIELD_CRANK_RADIUS, setup.crankRadius);
        m_pList = new CMOPFL_AnalyseModules;
        m_pPerson->InsertChild(m_pList, -1, FALSE);

        m_force = std::make_unique<CMOPFL_SignalContainer>();
        m_force->m_nComponentCode = 1;
        // A constant term and a raw zero, both taken off again.
        m_force->m_Coefficients.Add(5.0);
        m_force->m_Coefficients.Add(setup.forceGain);
        m_force->m_nOffset = kForceOffset;
        m_force->m_nSensorType = setup.forceSensorType;
        m_second = std::make_unique<CMOPFL_SignalContainer>();
        m_second->m_nComponentCode = 6;
        m_second->m_Coefficients.Add(setup.secondGain);
        m_helper.SetChannelCount(2);
        m_helper.m_containers[0] = m_force.get();
        m_helper.m_containers[1] = m_second.get();
        m_helper.SetTimeMode(setup.timeMode);
    }

    // A module of the member below the rider; its inputs are the channels
    // from nFirstChannel on (1: the second signal as input 0).
    CMOPAM* AddMember(int nTypeId, int nFirstChannel = 0)
    {
        auto* pModule = new CMOPFL_AnalyseModule;
        pModule->m_nGroup = 1;
        pModule->m_nSubGroup = m_setup.subGroup;
        m_pList->InsertChild(pModule, -1, FALSE);
        auto* pMember = dynamic_cast<CMOPAM*>(CreateObjectByTypeId(nTypeId));
        EXPECT_NE(pMember, nullptr) << nTypeId;
        pModule->m_strModuleName = pMember->GetName();
        pModule->SetParameter(pMember);
        pMember->SetAnalyseModule(pModule);
        CMOII_AM info(1, m_setup.subGroup);
        pMember->Init(&info);
        pMember->SetWindowType(-1, m_setup.windowType);
        for (int i = 0; i < pMember->GetExpectedInputCount(); ++i)
            pMember->AddInputChannel(nFirstChannel + i);
        m_members[nTypeId] = pMember;
        return pMember;
    }
    template <class T> T* Add() { return static_cast<T*>(AddMember(T::TypeId)); }
    CMOPAM* Member(int nTypeId) { return m_members.at(nTypeId); }

    // Context first, then the module list resets and binds every member.
    void Bind()
    {
        for (auto& [nTypeId, pMember] : m_members)
            pMember->BindContext(&m_helper);
        m_pList->ResetModules();
        m_pList->BindModules();
        if (m_setup.subDeviceId != 0) {
            for (auto& [nTypeId, pMember] : m_members)
                pMember->SetSubDeviceId(m_setup.subDeviceId);
        }
    }

    // Every member steps once per sample, as the helper steps its modules.
    void Run(const StrokeScript& script)
    {
        for (const ScriptSample& sample : script) {
            m_helper.m_rawValues[0] = static_cast<SHORT>(std::lround(sample.force / m_setup.forceGain) + kForceOffset);
            m_helper.m_rawValues[1] = static_cast<SHORT>(std::lround(sample.second / m_setup.secondGain));
            m_helper.SetDetectorFlags(sample.flags);
            for (auto& [nTypeId, pMember] : m_members)
                pMember->Step();
        }
    }

    // The values the member's module stored.
    std::vector<double> Values(int nTypeId)
    {
        const CMODoubleArray& values = Member(nTypeId)->GetAnalyseModule()->GetValues();
        return std::vector<double>(values.GetData(), values.GetData() + values.GetSize());
    }
    double LastValue(int nTypeId) { return Member(nTypeId)->GetValue(AMV_LAST_STORED); }
    CString PlainText(int nTypeId, double dValue)
    {
        CString text;
        Member(nTypeId)->FormatPlainValue(text, dValue);
        return text;
    }

    CDaoDatabase* ParametersDatabase() const
    {
        return static_cast<CMOTablesDatabase*>(m_tables->ChildAt(0))->GetDatabase();
    }

    static constexpr int kForceOffset = 100;

    StrokeFileSetup m_setup;
    CTestAnalyseHelper m_helper;
    std::unique_ptr<CMOPFL_MonitorFiles> m_files;
    CMOPFL_MoPerson* m_pPerson = nullptr;
    CMOPFL_AnalyseModules* m_pList = nullptr;
    std::unique_ptr<CMOPFL_SignalContainer> m_force;
    std::unique_ptr<CMOPFL_SignalContainer> m_second;
    std::map<int, CMOPAM*> m_members;
};

// Values equal when both are no value, or within 0.01 % or the tolerance.
inline ::testing::AssertionResult NearValue(double dActual, double dExpected, double dTolerance = 0.0)
{
    if (std::isnan(dExpected))
        return std::isfinite(dActual) ? ::testing::AssertionFailure() << dActual << " where no value was expected"
                                       : ::testing::AssertionSuccess();
    const double dAllowed = std::max(std::fabs(dExpected) * 1e-4, dTolerance);
    if (std::isfinite(dActual) && std::fabs(dActual - dExpected) <= dAllowed)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << dActual << " where " << dExpected << " was expected";
}

inline ::testing::AssertionResult NearValues(const std::vector<double>& actual, const std::vector<double>& expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " values where " << expected.size()
                                             << " were expected";
    for (size_t i = 0; i < actual.size(); ++i) {
        ::testing::AssertionResult result = NearValue(actual[i], expected[i]);
        if (!result)
            return result << " (stroke " << i + 1 << ")";
    }
    return ::testing::AssertionSuccess();
}

// 2π times the crank radius of "170" millimetres.
inline double Circumference170()
{
    return 0.17 * 6.283185307179586;
}
