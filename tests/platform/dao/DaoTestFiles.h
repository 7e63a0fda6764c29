/*
 * Gives each database test a folder of its own, with helpers that read files back, fetch one value
 * by SQL and turn a thrown exception into a code. SetUp fills m_dir before the test body and
 * TearDown deletes the folder, so a derived fixture that overrides either has to call the base
 * version too.
 */
#pragma once
// Temporary database files for the database-layer tests.

#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/DaoTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

// The error code of the CDaoException that fn throws (and its text), 0 when none.
inline long DaoErrorOf(const std::function<void()>& fn, CString* message = nullptr)
{
    try {
        fn();
    } catch (CDaoException* e) {
        // An exception without error info also yields 0, the same as no exception.
        const long code = e->m_pErrorInfo != nullptr ? e->m_pErrorInfo->m_lErrorCode : 0;
        if (message != nullptr)
            *message = e->GetErrorMessageText();
        // MFC exceptions are thrown by pointer and freed by the catcher, so the code and text are
        // taken out first.
        e->Delete();
        return code;
    }
    return 0;
}

// The first column of the first row of a query run on the file directly.
inline long long Scalar(CDaoDatabase& db, const std::string& sql)
{
    CDaoStatement st(db.Connection().Handle(), sql);
    // -1 stands for "no row", so a stored -1 looks the same.
    return st.Step() ? st.ColumnInt(0) : -1;
}

class DaoTempDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id separates parallel runs; the suite and test names separate the tests
        // within one.
        m_dir = std::filesystem::temp_directory_path() /
                ("morvex_dao_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        // Process ids are reused, so a killed run's folder may still be here.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    CString PathOf(const char* name) const { return CString((m_dir / name).string()); }

    static std::vector<char> ReadBytes(const CString& path)
    {
        std::ifstream in(path.GetString(), std::ios::binary);
        // A file that cannot be opened reads as empty, without an error.
        return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    struct Field {
        const char* name;
        short type;
        long size = 0;
        long attributes = 0;
    };
    // Creates a table in an open database with the columns' declarations.
    static void CreateTable(CDaoDatabase& db, const char* table, std::initializer_list<Field> fields)
    {
        CString sql = CString("CREATE TABLE `") + table + "` (";
        bool first = true;
        for (const Field& f : fields) {
            if (!first)
                sql += ", ";
            first = false;
            sql += AfxDaoColumnDeclaration(f.name, f.type, f.size, f.attributes, FALSE, CString());
        }
        sql += ")";
        db.Connection().Exec(sql.str());
    }

    std::filesystem::path m_dir;
};
