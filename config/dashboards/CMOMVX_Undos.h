#pragma once
// The snapshot lists of a dashboard: each snapshot is the dashboard's whole
// archive form, taken before a design change (undo) or before taking one
// back (redo). The lists belong to their dashboard, not to the tree, and
// have no depth limit.

#include "model/CMorvexObj.h"
#include "platform/base/CArray.h"

class CMOMVX_Undo : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Undo)
public:
    static constexpr int kTypeId = 1107;

    CMOMVX_Undo();

    // Snapshots have no record of their own.
    virtual void LoadFromRecord(const void* pRecord);

    CByteArray m_bytes;

protected:
    CMOMVX_Undo(int nTypeId, int nImage, int nSelectedImage);
};

class CMOMVX_Redo : public CMOMVX_Undo {
    DECLARE_DYNCREATE(CMOMVX_Redo)
public:
    static constexpr int kTypeId = 1109;

    CMOMVX_Redo();
};

class CMOMVX_Undos : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Undos)
public:
    static constexpr int kTypeId = 1106;

    CMOMVX_Undos();

    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Only resets the modified state.
    void Load(int nFlags) override;
    int Save() override;

    // The newest snapshot, or null.
    CMOMVX_Undo* Newest() const;

protected:
    CMOMVX_Undos(int nTypeId, int nImage, int nSelectedImage);
};

class CMOMVX_Redos : public CMOMVX_Undos {
    DECLARE_DYNCREATE(CMOMVX_Redos)
public:
    static constexpr int kTypeId = 1108;

    CMOMVX_Redos();
};
