#pragma once
// Personal, race and calibration files made from the staged templates in a
// temporary installation, with the program-wide sets of its system
// databases open, an error list, and the errors dialog recorded: each time
// it is shown it keeps the messages and empties the list, as the real one
// does when it closes.

#include "db/CMOTables.h"
#include "db/CMorvexDB.h"
#include "model/CMOMVX_Errors.h"
#include "model/MorvexGlobals.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/base/CException.h"
#include "platform/dao/CDaoRecordset.h"
#include "tests/db/SystemDatabasesFixture.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class FileCheckTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        if (g_pMOMVX_Errors == nullptr)
            m_errors = std::make_unique<CMOMVX_Errors>();
        m_previousPresenter = SetErrorsDialogPresenter([this] {
            m_dialogs.push_back(Messages());
            g_pMOMVX_Errors->RemoveAll();
        });
    }
    void TearDown() override
    {
        SetErrorsDialogPresenter(m_previousPresenter);
        m_errors.reset();
        m_tables.reset();
        SystemDatabasesTest::TearDown();
    }

    // A copy of the template under a new name in the template's folder.
    CString CopyTemplate(const char* templatePath, const std::string& name)
    {
        const std::filesystem::path target = PathOf(templatePath).parent_path().parent_path() / name;
        std::filesystem::copy_file(PathOf(templatePath), target, std::filesystem::copy_options::overwrite_existing);
        return CString(target.string().c_str());
    }
    CString PersonalFile(const std::string& name = "Anna.pdb")
    {
        return CopyTemplate("PersonalFiles/Template/PersonalFileTemplate.pdb", name);
    }
    CString RaceFile(const std::string& name = "Race.rdb")
    {
        return CopyTemplate("RaceFiles/Template/RaceFileTemplate.rdb", name);
    }
    CString CalibrationFile(const std::string& name = "Bike.cdb")
    {
        return CopyTemplate("PersonalFiles/Template/CalibrationFileTemplate.cdb", name);
    }

    // Runs one statement on the file in an open of its own.
    void Exec(const CString& path, MorvexDatabaseKind kind, const char* sql,
              const std::vector<COleVariant>& params = {})
    {
        CDaoDatabase db;
        db.Open(path, FALSE, FALSE, MakeDatabaseConnect(kind));
        db.Execute(sql, params);
        db.Close();
    }
    // Removes the table when the file has it.
    void DropTable(const CString& path, MorvexDatabaseKind kind, const char* table)
    {
        CDaoDatabase db;
        db.Open(path, FALSE, FALSE, MakeDatabaseConnect(kind));
        try {
            db.DeleteTableDef(table);
        } catch (CException* e) {
            e->Delete();
        }
        db.Close();
    }
    // The first column of the first row of a query on the file.
    CString Query(const CString& path, MorvexDatabaseKind kind, const char* sql)
    {
        CDaoDatabase db;
        db.Open(path, FALSE, TRUE, MakeDatabaseConnect(kind));
        CDaoRecordset set(&db);
        set.Open(dbOpenDynaset, sql);
        CString value;
        if (!set.IsEOF()) {
            COleVariant v;
            set.GetFieldValue(0, v);
            value = v.AsString();
        }
        set.Close();
        db.Close();
        return value;
    }

    static std::vector<std::string> Messages()
    {
        std::vector<std::string> messages;
        for (INT_PTR i = 0; g_pMOMVX_Errors != nullptr && i < g_pMOMVX_Errors->GetCount(); ++i)
            messages.emplace_back(g_pMOMVX_Errors->GetAt(i)->m_strMessage.GetString());
        return messages;
    }
    static int CountOf(int nCode)
    {
        int n = 0;
        for (INT_PTR i = 0; g_pMOMVX_Errors != nullptr && i < g_pMOMVX_Errors->GetCount(); ++i)
            n += g_pMOMVX_Errors->GetAt(i)->m_nCode == nCode;
        return n;
    }
    static const CMorvexError* Find(const std::string& message)
    {
        for (INT_PTR i = 0; g_pMOMVX_Errors != nullptr && i < g_pMOMVX_Errors->GetCount(); ++i) {
            if (message == g_pMOMVX_Errors->GetAt(i)->m_strMessage.GetString())
                return g_pMOMVX_Errors->GetAt(i);
        }
        return nullptr;
    }
    size_t InfoBoxes() const { return m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox).size(); }

    std::unique_ptr<CMOTables> m_tables;
    std::unique_ptr<CMOMVX_Errors> m_errors;
    std::function<void()> m_previousPresenter;
    std::vector<std::vector<std::string>> m_dialogs;
};
