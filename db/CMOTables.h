#pragma once
// The branch of the object tree that holds the two system databases open,
// exclusively, for the whole session, with one table node per table.

#include "model/CMorvexObj.h"

#include <vector>

class CDaoDatabase;

class CMOTables : public CMorvexObj {
    DECLARE_DYNCREATE(CMOTables)

public:
    enum : int { TypeId = 8000 };

    CMOTables();
    ~CMOTables() override;

    // Creates the parameters and then the personals collection. An open
    // that fails throws its CDaoException to the caller.
    void Init(CMOInitInfo* pInfo = nullptr) override;
};

// One system database with its table nodes.
class CMOTablesDatabase : public CMorvexObj {
    DECLARE_DYNAMIC(CMOTablesDatabase)

public:
    ~CMOTablesDatabase() override;

    // Null before Init.
    CDaoDatabase* GetDatabase() const { return m_pDatabase; }

protected:
    explicit CMOTablesDatabase(int nTypeId);

    // Opens the file exclusively, read-write, and creates the members in
    // order, reporting "Load <caption> table" for each. A member whose
    // creation throws ends the Init; the members made so far stay.
    void OpenAndCreateMembers(const CString& path, const CString& connect, const std::vector<int>& memberIds,
                              BOOL bLoadMembers);

    CDaoDatabase* m_pDatabase = nullptr;
};

class CMOTablesMorvexParameters : public CMOTablesDatabase {
    DECLARE_DYNCREATE(CMOTablesMorvexParameters)

public:
    enum : int { TypeId = 8001 };

    CMOTablesMorvexParameters();
    ~CMOTablesMorvexParameters() override;
    void Init(CMOInitInfo* pInfo = nullptr) override;

    // The member type ids in creation order.
    static const std::vector<int>& MemberTypeIds();
};

class CMOTablesMorvexPersonals : public CMOTablesDatabase {
    DECLARE_DYNCREATE(CMOTablesMorvexPersonals)

public:
    enum : int { TypeId = 8002 };

    CMOTablesMorvexPersonals();
    ~CMOTablesMorvexPersonals() override;
    void Init(CMOInitInfo* pInfo = nullptr) override;

    static const std::vector<int>& MemberTypeIds();
};

// The program's table branch and its two database collections; each is set
// by the constructor and cleared by the destructor.
extern CMOTables* g_pMOTables;
extern CMOTablesMorvexParameters* g_pMOTablesMorvexParameters;
extern CMOTablesMorvexPersonals* g_pMOTablesMorvexPersonals;
