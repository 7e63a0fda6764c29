#pragma once
// The staged installation with a global error list and an errors dialog
// that records what it was shown (and, like the dialog, empties the list).

#include "db/CMorvexDB.h"
#include "model/CMOMVX_Errors.h"
#include "platform/dao/CDaoDatabase.h"
#include "tests/db/SystemDatabasesFixture.h"

#include <string>
#include <vector>

struct ErrorRecord {
    int nSourceID;
    int nCode;
    std::string message;
    std::string action;
    bool operator==(const ErrorRecord&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const ErrorRecord& r)
{
    return os << "{" << r.nSourceID << ", " << r.nCode << ", \"" << r.message << "\", \"" << r.action << "\"}";
}

class DatabaseCheckTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        m_errors = std::make_unique<CMOMVX_Errors>();
        ASSERT_EQ(g_pMOMVX_Errors, m_errors.get());
        m_previousPresenter = SetErrorsDialogPresenter([this] {
            m_dialogs.push_back(Records());
            g_pMOMVX_Errors->RemoveAll();
        });
    }
    void TearDown() override
    {
        SetErrorsDialogPresenter(m_previousPresenter);
        m_errors.reset();
        SystemDatabasesTest::TearDown();
    }

    static std::vector<ErrorRecord> Records()
    {
        std::vector<ErrorRecord> records;
        for (INT_PTR i = 0; i < g_pMOMVX_Errors->GetCount(); ++i) {
            const CMorvexError* e = g_pMOMVX_Errors->GetAt(i);
            records.push_back({e->m_nSourceID, e->m_nCode, e->m_strMessage.GetString(), e->m_strAction.GetString()});
        }
        return records;
    }
    std::vector<CString> InfoBoxes() const
    {
        std::vector<CString> texts;
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
            texts.push_back(call.text);
        return texts;
    }
    // A path of the staged installation as the program names it.
    CString Path(const std::string& name) const { return CString(PathOf(name).string().c_str()); }
    // Opens a database of the installation for the test to change.
    static void OpenForTest(CDaoDatabase& db, const CString& path, MorvexDatabaseKind kind)
    {
        db.Open(path, FALSE, FALSE, MakeDatabaseConnect(kind));
    }

    std::unique_ptr<CMOMVX_Errors> m_errors;
    std::vector<std::vector<ErrorRecord>> m_dialogs;
    std::function<void()> m_previousPresenter;
};
