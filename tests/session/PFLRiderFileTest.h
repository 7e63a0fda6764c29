#pragma once
// A rider's personal file of model A (sub-device SDE_ZENTROVA) while the
// program works with model B, so a test sees which sub-device a node reads
// its definitions for; with the raw statements the tests check the file by.

#include "db/CMOTables.h"
#include "config/CurrentSubdevice.h"
#include "model/MorvexGlobals.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/CMOPFL_Directories.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/DaoQueryRows.h"

#include <memory>
#include <string>
#include <vector>

class PFLRiderFileTest : public PFLDatabaseTest {
protected:
    static constexpr int ModelBSubdeviceId = 28;

    void SetUp() override
    {
        PFLDatabaseTest::SetUp();
        m_nPreviousSubdevice = CurrentSubdeviceId;
        CurrentSubdeviceId = ModelBSubdeviceId;
        m_path = MakePersonalFile("rider.pdb", "SDE_ZENTROVA");
    }
    void TearDown() override
    {
        m_list.reset();
        CurrentSubdeviceId = m_nPreviousSubdevice;
        PFLDatabaseTest::TearDown();
    }

    CDaoDatabase* ParametersDatabase() const
    {
        return static_cast<CMOTablesDatabase*>(m_tables->ChildAt(0))->GetDatabase();
    }
    // Raw statements on the rider's file while no person holds it.
    void ExecOnFile(const std::string& sql)
    {
        CDaoDatabase db;
        db.Open(m_path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        db.Connection().Exec(sql);
    }

    CString m_path;
    // The file list the rider's file hangs in, once a test opens it.
    std::unique_ptr<CMOPFL_MonitorFiles> m_list;
    int m_nPreviousSubdevice = -1;
};
