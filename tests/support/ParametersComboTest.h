#pragma once
// Fillers over the parameters database: a copy of the staged one, with its
// table objects open, whose tables a test fills with its own rows, and a
// real combo box to fill.

#include "db/CMOTables.h"
#include "platform/dao/CDaoDatabase.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/ComboTestWindow.h"

#include <memory>
#include <vector>

namespace testsupport {

template <class Combo = CComboBox>
class ParametersComboTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        ASSERT_NE(g_pMOTablesMorvexParameters, nullptr);
    }
    void TearDown() override
    {
        m_window.reset();
        m_tables.reset();
        SystemDatabasesTest::TearDown();
    }

    void Exec(const char* sql, const std::vector<COleVariant>& params = {})
    {
        g_pMOTablesMorvexParameters->GetDatabase()->Execute(sql, params);
    }

    std::unique_ptr<CMOTables> m_tables;
    std::unique_ptr<ComboTestWindow<Combo>> m_window = std::make_unique<ComboTestWindow<Combo>>();
    Combo& m_combo = m_window->combo;
};

}  // namespace testsupport
