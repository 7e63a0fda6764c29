#pragma once
// A working directory in a temporary folder holding copies of the staged
// system databases and folders, with the program's paths pointed at it,
// the settings file in a fresh folder (so the shipped passwords apply), a
// type-id registry, and boxes and progress recorded instead of shown.

#include "db/CMOTables.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "platform/base/UiServices.h"
#include "tests/platform/base/TempConfigHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

class SystemDatabasesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string strName = std::string(info->test_suite_name()) + "_" + info->name();
        // A parameterised test's names hold slashes: one folder all the same.
        std::replace(strName.begin(), strName.end(), '/', '_');
        m_dir = std::filesystem::temp_directory_path() / ("morvex_sysdb_" + std::to_string(::getpid()) + "_" + strName);
        std::filesystem::remove_all(m_dir);
        std::filesystem::copy(MORVEX_STAGING_DIR, m_dir, std::filesystem::copy_options::recursive);
        m_previousWorkingDirectory = WorkingDirectory;
        ASSERT_TRUE(SetWorkingDirectory(m_dir.string().c_str()));
        BuildProgramPaths();
        m_previousUi = AfxSetUiServices(&m_ui);
        if (g_pMORuntimeClasses == nullptr)
            m_registry = std::make_unique<CMORuntimeClasses>();
    }
    void TearDown() override
    {
        m_registry.reset();
        AfxSetUiServices(m_previousUi);
        WorkingDirectory = m_previousWorkingDirectory;
        BuildProgramPaths();
        std::filesystem::remove_all(m_dir);
    }

    std::filesystem::path PathOf(const std::string& name) const { return m_dir / name; }

    TempConfigHome m_config;
    std::filesystem::path m_dir;
    CString m_previousWorkingDirectory;
    CRecordingUiServices m_ui;
    CUiServices* m_previousUi = nullptr;
    std::unique_ptr<CMORuntimeClasses> m_registry;
};

// The staged system databases, opened with the program's tables, as a
// member of a fixture that is some other test (a control host, say).
class StagedSystemDatabases : public SystemDatabasesTest {
public:
    void TestBody() override {}
    void Open()
    {
        SystemDatabasesTest::SetUp();
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
    }
    void Close()
    {
        m_tables.reset();
        SystemDatabasesTest::TearDown();
    }

private:
    std::unique_ptr<CMOTables> m_tables;
};
