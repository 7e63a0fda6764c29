#pragma once
// The transaction of a file object's save on its own open database: begun
// when made, rolled back (to the depth it found) unless committed, so a
// save that fails half-way leaves the file as it was.

#include <functional>
#include <memory>

class CDaoDatabase;
class CMorvexObj;
class CProgressBar;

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

// A file object's save: the wait cursor and a "Progress" bar (step 1) over
// the counted nodes below the file, kept in pProgress for the nodes' steps;
// the body in one transaction; after the commit the subtree is not
// modified. An error rolls the file back and reaches the caller. The
// body's answer; 0 without a database.
int SaveFileInTransaction(CMorvexObj& file, CDaoDatabase* pDatabase, std::unique_ptr<CProgressBar>& pProgress,
                          const std::function<int()>& body);
