/*
 * Holds a list of SQL writes with their values and later replays them, in the order added, over a
 * separate connection in one transaction, so the file gets all of them or none. It also keeps
 * track of emptied tables and of the recordsets involved.
 */
#include "platform/dao/CDaoCapturedSave.h"

#include "platform/base/CException.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string text)
{
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

CDaoCapturedSave::CDaoCapturedSave(const CString& path, const CString& password)
    : m_strPath(path), m_strPassword(password)
{
}

void CDaoCapturedSave::Add(Write write)
{
    m_writes.push_back(std::move(write));
}

void CDaoCapturedSave::NoteEmptied(const std::string& table)
{
    // Stored in lower case, and looked up the same way, so "Orders" and "ORDERS" are one table.
    m_emptied.insert(Lower(table));
}

bool CDaoCapturedSave::IsEmptied(const std::string& table) const
{
    return m_emptied.count(Lower(table)) != 0;
}

void CDaoCapturedSave::NoteRecordset(CDaoRecordset* pSet)
{
    // Compared by address; a recordset noted twice is kept once, at its first place.
    if (std::find(m_recordsets.begin(), m_recordsets.end(), pSet) == m_recordsets.end())
        m_recordsets.push_back(pSet);
}

void CDaoCapturedSave::WriteToFile() const
{
    // Opened and begun outside the try block: if either fails, the exception goes straight to the
    // caller and there is no transaction to undo.
    const std::unique_ptr<CDaoConnection> pConnection = CDaoConnection::OpenBeside(m_strPath, m_strPassword);
    pConnection->BeginTrans();
    try {
        std::vector<unsigned char> bytes;
        for (const Write& write : m_writes) {
            CDaoStatement statement(pConnection->Handle(), write.sql);
            if (write.bColumnValues) {
                // Parameters are numbered from 1, the values from 0.
                for (std::size_t i = 0; i < write.values.size(); ++i)
                    AfxDaoBindColumnValue(statement, static_cast<int>(i) + 1, write.values[i]);
            } else {
                AfxDaoBindParams(statement, write.values);
            }
            // These blobs are built only now, at replay, into one buffer that is reused.
            for (const auto& [nIndex, pBlob] : write.lateBlobs) {
                bytes.clear();
                pBlob->Build(bytes);
                statement.BindBlob(nIndex, bytes.data(), bytes.size());
            }
            statement.Step();
        }
        pConnection->CommitTrans();
    } catch (...) {
        // A failed commit has undone everything already.
        if (pConnection->TransactionDepth() > 0) {
            // An exception from the rollback is deleted here, so that the throw below passes on
            // the original error and not this one.
            try {
                pConnection->Rollback();
            } catch (CException* e) {
                e->Delete();
            }
        }
        throw;
    }
}
