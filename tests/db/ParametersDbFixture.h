#pragma once
// A parameters database in a temporary folder for the table helper tests,
// with message boxes recorded instead of shown.

#include "platform/base/UiServices.h"
#include "platform/dao/CDaoDatabase.h"
#include "tests/platform/dao/DaoTestFiles.h"

#include <string>
#include <vector>

class ParametersDbTest : public DaoTempDir {
protected:
    void SetUp() override
    {
        DaoTempDir::SetUp();
        m_previousUi = AfxSetUiServices(&m_ui);
        m_db.Create(PathOf("MorvexParameters.mvb"), CString(dbLangGeneral) + ";pwd=kettle");
    }
    void TearDown() override
    {
        m_db.Close();
        AfxSetUiServices(m_previousUi);
        DaoTempDir::TearDown();
    }

    void Exec(const char* sql, const std::vector<COleVariant>& params = {}) { m_db.Execute(sql, params); }
    size_t Boxes() const { return m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(); }

    CRecordingUiServices m_ui;
    CUiServices* m_previousUi = nullptr;
    CDaoDatabase m_db;
};
