#pragma once
// Stand-ins for the personal-file nodes whose classes come with later
// issues (signals, sessions, analysis modules): just
// enough state behind the access interfaces the file object reads, so its
// own algorithms run on a real tree. The session classes are creatable, so
// tests can bind the registry row of the live session to them.

#include "db/CMOTables.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORuntimeClasses.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPerson.h"
#include "session/PFLNodeAccess.h"
#include "tests/db/SystemDatabasesFixture.h"

#include <filesystem>
#include <memory>

struct TestSignalSpec {
    const char* key;
    int periodeKind = 0;
    int group = 0;
    int subGroup = 0;
    const char* searchType = "";
    int componentId = -1;
    BOOL visible = TRUE;
    BOOL symetrical = FALSE;
    int visualization = 1;
};

class CPFLTestSignal : public CMorvexObj, public CPFLSignalAccess {
public:
    explicit CPFLTestSignal(const TestSignalSpec& spec) : CMorvexObj(5030, spec.key), m_spec(spec) {}

    CString GetCDType() const override { return m_spec.key; }
    int GetPeriodeSignal() const override { return m_spec.periodeKind; }
    int GetGroup() const override { return m_spec.group; }
    int GetSubGroup() const override { return m_spec.subGroup; }
    CString GetPeriodeSearchType() const override { return m_spec.searchType; }
    int GetComponentId() const override { return m_spec.componentId; }
    BOOL IsVisibleInWindow(ULONGLONG nWindowType, int nSubType) const override
    {
        return (nWindowType == 16 || nWindowType == 32) && nSubType == 0 ? m_spec.visible : FALSE;
    }
    BOOL IsSymetrical() const override { return m_spec.symetrical; }
    int GetVisualization() const override { return m_spec.visualization; }

    TestSignalSpec m_spec;
};

class CPFLTestLiveSession : public CMOSession, public CPFLSessionAccess {
    DECLARE_DYNCREATE(CPFLTestLiveSession)

public:
    CPFLTestLiveSession() : CMOSession(3660) {}
    void Init(CMOInitInfo* pInfo = nullptr) override
    {
        if (const auto* pRecord = dynamic_cast<const CMOII_PFL_Session*>(pInfo)) {
            m_nGroup = pRecord->m_nGroup;
            m_nID = pRecord->m_nSessionId;
        }
        CMOSession::Init(pInfo);
    }
    void SetSampleRate(int nSampleRate) override { m_nSampleRate = nSampleRate; }

    int m_nGroup = -1;
    int m_nSampleRate = 200;
};

class CPFLTestModule : public CMorvexObj, public CPFLAnalyseModuleAccess {
public:
    CPFLTestModule(BOOL bAnalysed, int nValues) : CMorvexObj(3420), m_bAnalysed(bAnalysed), m_nValues(nValues) {}
    BOOL IsAnalysed() const override { return m_bAnalysed; }
    int GetValuesCount() const override { return m_nValues; }
    BOOL m_bAnalysed;
    int m_nValues;
};

// Stands in for the lists a file object creates below a person (signals,
// sessions, analysis modules, group periods): records the number its init
// record carried and how often it was loaded.
class CPFLTestListNode : public CMorvexObj {
    DECLARE_DYNCREATE(CPFLTestListNode)

public:
    CPFLTestListNode() = default;
    void Init(CMOInitInfo* pInfo = nullptr) override
    {
        if (const auto* p = dynamic_cast<const CMOII_PFL_Signals*>(pInfo))
            m_nInitNumber = p->m_nGroup;
        else if (const auto* p2 = dynamic_cast<const CMOII_PFL_Sessions*>(pInfo))
            m_nInitNumber = p2->m_nGroup;
        else if (const auto* p3 = dynamic_cast<const CMOII_PFL_GroupPeriodes*>(pInfo))
            m_nInitNumber = p3->m_nGroup;
        else if (const auto* p4 = dynamic_cast<const CMOII_AnalyseModules*>(pInfo))
            m_nInitNumber = p4->m_nNumber;
        CMorvexObj::Init(pInfo);
    }
    // Counts only: its children are loaded by whoever made them.
    void Load(int) override { ++m_nLoads; }
    int m_nInitNumber = -100;
    int m_nLoads = 0;
};

// A copy of the staged personal-file template below root in the personal-files
// directory, its [GENERAL] row naming the rider and sub-device.
CString MakePersonalFileFromTemplate(const std::filesystem::path& root, const char* name, const char* subDeviceType,
                                     const char* lastName = "Smith", const char* firstName = "Anna", int nGroup = 3);

// The system databases open with their program-wide recordsets, and a
// program-wide error list.
class PFLDatabaseTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        m_errors = std::make_unique<CMOMVX_Errors>();
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        // Only what the test itself causes.
        m_ui.Clear();
    }
    void TearDown() override
    {
        m_tables.reset();
        m_errors.reset();
        SystemDatabasesTest::TearDown();
    }

    // A copy of the personal-file template whose [GENERAL] row names the rider and sub-device.
    CString MakePersonalFile(const char* name, const char* subDeviceType, const char* lastName = "Smith",
                             const char* firstName = "Anna", int nGroup = 3);
    // The model-A file as it is stored now, opened as a stored file below the list.
    static CMOPFL_Recall* OpenStoredFile(CMOPFL_RecallFiles& list, const CString& path);
    // The rider of a new model-A file of that name made from the template
    // and opened as a stored file below the list; null when either fails.
    CMOPFL_Person* OpenStoredRider(CMOPFL_RecallFiles& list, const char* name, const char* lastName,
                                   const char* firstName);
    // The model-A file opened as the monitor opens it below the list, with
    // its rider (a new person) and, with bWithSession, a live session at
    // 200 samples per second.
    static CMOPFL_Monitor* OpenMonitorFile(CMOPFL_MonitorFiles& list, const CString& path, bool bWithSession);

    std::unique_ptr<CMOMVX_Errors> m_errors;
    std::unique_ptr<CMOTables> m_tables;
};

// The same databases for a test of another fixture (a control host): set
// up and torn down inside that test.
class PFLDatabases : public PFLDatabaseTest {
public:
    void Open() { SetUp(); }
    void Close() { TearDown(); }
    void TestBody() override {}
    using PFLDatabaseTest::MakePersonalFile;
    using PFLDatabaseTest::OpenMonitorFile;
    using PFLDatabaseTest::OpenStoredFile;
    using PFLDatabaseTest::OpenStoredRider;
};
