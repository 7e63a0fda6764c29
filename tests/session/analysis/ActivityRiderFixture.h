#pragma once
// One rider of an activity file built by hand: the file of the model-B bike
// (its special fields hold the crank radius), the rider with a weight and
// the crank radius in his special-field bytes, and one module per activity
// member below him. Members are created by type id through the registry
// and bound as the module list binds them. Stroke records are hand-built.

#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOFile.h"
#include "session/CMOPerson.h"
#include "session/CMorvexFileSpecialFields.h"
#include "session/CStrokeValues.h"
#include "session/analysis/CMOAAM.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <vector>

// What a value that is none is expected as.
inline constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

class CActivityTestFile : public CMOFile {
public:
    CActivityTestFile() : CMOFile(3240) {}
    CMorvexFileSpecialFields* GetSpecialFields() override { return &m_fields; }
    CFileSpecialFieldsZentRovaB m_fields;
};

// A model-B record: F, T, FL, (unread), Fp, TL, TR, HR.
struct ModelBStroke {
    double F = 0.0, T = 0.0, FL = 0.0, Fp = 0.0, TL = 0.0, TR = 0.0, HR = 0.0;

    std::unique_ptr<CStrokeValues_ZentrovaB> Record() const
    {
        auto record = std::make_unique<CStrokeValues_ZentrovaB>();
        using R = CStrokeValues_ZentrovaB;
        record->m_dValues[R::ForceSum] = F;
        record->m_dValues[R::Duration] = T;
        record->m_dValues[R::LeftForceSum] = FL;
        record->m_dValues[R::Unused3] = 12345.0;
        record->m_dValues[R::PeakForce] = Fp;
        record->m_dValues[R::LeftPeakTime] = TL;
        record->m_dValues[R::RightPeakTime] = TR;
        record->m_dValues[R::HeartRate] = HR;
        return record;
    }
};

// F 20000 over 0.8 s; with a crank radius of 170 mm: mean force 250 N,
// W 267.0 J, P 333.8 W.
inline constexpr ModelBStroke kReferenceStroke{20000.0, 0.8, 11000.0, 400.0, 0.2, 0.6, 150.0};
// F 12000 over 1.2 s: mean force 100 N.
inline constexpr ModelBStroke kSlowStroke{12000.0, 1.2, 4800.0, 300.0, 0.3, 0.9, 120.0};

// A model-A record: the bike's own values.
inline std::unique_ptr<CStrokeValues_Zentrova> ModelARecord(double dHeartRate = 140.0)
{
    auto record = std::make_unique<CStrokeValues_Zentrova>();
    using A = CStrokeValues_Zentrova;
    const double values[A::ValueCount] = {600.0, 88.0, 85.0, 250.0, 240.0, 40.0, 39.0, 6500.0, 170.0, 144.0, 0.0};
    for (int i = 0; i < A::ValueCount; ++i)
        record->m_dValues[i] = values[i];
    record->m_dValues[A::HeartRate] = dHeartRate;
    return record;
}

class ActivityRiderTest : public ::testing::Test {
protected:
    static constexpr int kFirstMember = 11001, kLastMember = 11045;
    static constexpr int kActivityModuleTypeId = 3410;

    void SetUp() override
    {
        if (g_pMORuntimeClasses == nullptr)
            m_registry = std::make_unique<CMORuntimeClasses>();
        MakeRider("170", 80.0f);
    }

    void MakeRider(const char* crankRadius, float weight)
    {
        m_members.clear();
        m_file = std::make_unique<CActivityTestFile>();
        m_file->SetSubDeviceType("SDE_ZENTROVA_B");
        m_pPerson = new CMOPerson(3450);
        m_file->InsertChild(m_pPerson, -1, FALSE);
        m_pPerson->m_fWeight = weight;
        m_file->m_fields.LoadFromBlob(&m_pPerson->m_specialFieldsBytes);
        m_file->m_fields.SetValue(SPECIALFIELD_CRANK_RADIUS, crankRadius);
    }

    // The member of the type id in a module of its own below the rider,
    // initialised and bound (without init values unless given).
    CMOAAM* Add(int nTypeId, CInitValues* pInitValues = nullptr)
    {
        auto* pModule = new CMOAnalyseModule(kActivityModuleTypeId);
        m_pPerson->InsertChild(pModule, -1, FALSE);
        CMorvexObj* pNode = CreateObjectByTypeId(nTypeId);
        auto* pMember = dynamic_cast<CMOAAM*>(pNode);
        if (pMember == nullptr) {
            delete pNode;
            ADD_FAILURE() << nTypeId << " creates no activity member";
            return nullptr;
        }
        pModule->SetParameter(pMember);
        pMember->SetAnalyseModule(pModule);
        CMOII_AM info(-1, -1);
        pMember->Init(&info);
        pMember->BindInputs(pInitValues);
        m_members[nTypeId] = pMember;
        return pMember;
    }
    void AddAll(CInitValues* pInitValues = nullptr)
    {
        for (int nTypeId = kFirstMember; nTypeId <= kLastMember; ++nTypeId)
            Add(nTypeId, pInitValues);
    }
    CMOAAM* Member(int nTypeId) { return m_members.at(nTypeId); }

    // What the bike's delivery does: the record to every member.
    void Deliver(CObject* pRecord)
    {
        for (auto& [nTypeId, pMember] : m_members)
            pMember->TakeStrokeRecord(pRecord);
    }
    void Deliver(const ModelBStroke& stroke) { Deliver(stroke.Record().get()); }
    void DeliverModelA(double dHeartRate = 140.0) { Deliver(ModelARecord(dHeartRate).get()); }

    std::vector<double> Stored(int nTypeId)
    {
        const CMODoubleArray& values = Member(nTypeId)->GetAnalyseModule()->GetValues();
        return std::vector<double>(values.GetData(), values.GetData() + values.GetSize());
    }

    std::unique_ptr<CMORuntimeClasses> m_registry;
    std::unique_ptr<CActivityTestFile> m_file;
    CMOPerson* m_pPerson = nullptr;
    std::map<int, CMOAAM*> m_members;
};

// Within the tolerance, or both no value.
inline ::testing::AssertionResult Near(double dActual, double dExpected, double dTolerance)
{
    if (std::isnan(dExpected))
        return std::isnan(dActual) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure()
                                                                          << dActual << " where no value was expected";
    if (std::fabs(dActual - dExpected) <= dTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << dActual << " is not " << dExpected << " within " << dTolerance;
}
