#pragma once
// A stored personal file opened for analysis. Its Init builds the file's
// tree from the file's database: one person with signals, sessions,
// analysis modules and group periods. The model classes carry the file's
// special fields.

#include "session/CMOPFL.h"
#include "session/CMorvexFileSpecialFields.h"

class CMOPFL_Recall : public CMOPFL {
    DECLARE_DYNCREATE(CMOPFL_Recall)

public:
    enum : int { TypeId = 3120 };

    CMOPFL_Recall();
    ~CMOPFL_Recall() override;

    // CMOII_PFL: the sub-device type from the open-file entry, then the
    // person's subtree, then CMOPFL::Init.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // The device settings, then the subtree not modified.
    void Load(int nFlags) override;
    // The object-model base test only: a recall file does not answer to its path.
    BOOL Matches(const CMOID* pId) const override;
    CMorvexFileSpecialFields* GetSpecialFields() override;
};

class CMOPFL_RecallZentRova : public CMOPFL_Recall {
    DECLARE_DYNCREATE(CMOPFL_RecallZentRova)

public:
    CMorvexFileSpecialFields* GetSpecialFields() override { return &m_SpecialFields; }

private:
    CFileSpecialFieldsZentRova m_SpecialFields;
};

class CMOPFL_RecallZentRovaB : public CMOPFL_Recall {
    DECLARE_DYNCREATE(CMOPFL_RecallZentRovaB)

public:
    CMorvexFileSpecialFields* GetSpecialFields() override { return &m_SpecialFields; }

private:
    CFileSpecialFieldsZentRovaB m_SpecialFields;
};

// The registry type id of the recall file class of a device-type key
// (collated comparison); -1 for an unknown key.
int GetRecallFileTypeId(LPCTSTR lpszDeviceType);
