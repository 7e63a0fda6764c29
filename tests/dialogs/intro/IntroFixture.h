#pragma once
// The start-up intros over a copy of the staged installation, on a stage
// whose window stands in for the main frame they open over; the setting
// "Show next time..." stores read back from the real parameters database.

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_ParametersSet.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/dialogs/BoxScript.h"

#include <gtest/gtest.h>

#include <memory>

class IntroTest : public SystemDatabasesTest, protected boxtest::CBoxStage {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        OpenStage(CRect(100, 60, 1100, 760));
        // Start-up shows the intro over the main frame.
        m_app->m_pMainWnd = &m_owner;
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        ASSERT_NE(g_pMPA_ParametersSet, nullptr);
    }
    void TearDown() override
    {
        CloseStage();
        m_tables.reset();
        SystemDatabasesTest::TearDown();
    }

    CString Stored() { return g_pMPA_ParametersSet->GetParameter("Setup_IntroDialog"); }

    std::unique_ptr<CMOTables> m_tables;
};
