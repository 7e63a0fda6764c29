#pragma once
// The writes a save made on a database while they were captured: kept,
// not done, so that another thread can do them later on a connection of
// its own, in one transaction. The database's file keeps its content
// until then. A blob a write needs can come late, built only when the
// write is done, so the thread that captures does not pay for it.

#include "platform/base/CString.h"
#include "platform/dao/COleVariant.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class CDaoRecordset;
class CDaoStatement;

class CDaoLateBlob {
public:
    virtual ~CDaoLateBlob() = default;
    // Called on the thread that does the write; it must read nothing that
    // thread does not own.
    virtual void Build(std::vector<unsigned char>& bytes) const = 0;
};

class CDaoCapturedSave {
public:
    struct Write {
        std::string sql;
        std::vector<COleVariant> values;
        // A recordset's values keep the bits of a NaN; an Execute's go as numbers.
        bool bColumnValues = false;
        // Positions (from 1) bound with a late blob instead of their value.
        std::vector<std::pair<int, std::shared_ptr<const CDaoLateBlob>>> lateBlobs;
    };

    CDaoCapturedSave(const CString& path, const CString& password);

    // Opens the file on a connection of this thread beside the one that
    // captured (whose lock keeps other openers out) and does every write in
    // one transaction. On any failure nothing of it is kept and the error
    // is thrown as CDaoException*.
    void WriteToFile() const;

    const CString& Path() const { return m_strPath; }
    std::size_t WriteCount() const { return m_writes.size(); }

    // --- For the connection and the recordsets while the capture runs ----
    void Add(Write write);
    // A "DELETE FROM table" of the whole table: what the save reads of it
    // afterwards is empty, as after the delete.
    void NoteEmptied(const std::string& table);
    bool IsEmptied(const std::string& table) const;
    // Sets opened or written during the capture stand on rows of the
    // capture, not of the file: they are closed when it ends.
    void NoteRecordset(CDaoRecordset* pSet);
    const std::vector<CDaoRecordset*>& Recordsets() const { return m_recordsets; }
    int m_nDepth = 0;
    // A rollback during the capture voids it: the save failed.
    bool m_bVoid = false;

private:
    CString m_strPath;
    CString m_strPassword;
    std::vector<Write> m_writes;
    std::set<std::string> m_emptied;
    std::vector<CDaoRecordset*> m_recordsets;
};
