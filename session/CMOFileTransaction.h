#pragma once
// The transaction of a file object's save on its own open database: begun
// when made, rolled back (to the depth it found) unless committed, so a
// save that fails half-way leaves the file as it was.

class CDaoDatabase;

class CMOFileTransaction {
public:
    // A null database makes a transaction that does nothing.
    explicit CMOFileTransaction(CDaoDatabase* pDatabase);
    ~CMOFileTransaction();
    CMOFileTransaction(const CMOFileTransaction&) = delete;
    CMOFileTransaction& operator=(const CMOFileTransaction&) = delete;

    // A DAO error of the commit reaches the caller; the file is then
    // rolled back by the destructor.
    void Commit();

private:
    CDaoDatabase* m_pDatabase;
    int m_nDepth = 0;
    bool m_bDone = false;
};
