#pragma once
// The root of the model tree (type id 100). It owns the three file
// directories, the table objects and the configuration root, and is the
// program's one tree root while it exists.

#include "model/CMorvexObj.h"

class CMORoot : public CMorvexObj {
    DECLARE_DYNCREATE(CMORoot)

public:
    enum : LONG { TypeId = 100 };

    // Child positions, in the order Init creates them.
    enum ChildIndex : int {
        PersonalDirectories = 0,
        RaceDirectories = 1,
        ActivityDirectories = 2,
        Tables = 3,
        Morvex = 4,
        ChildCount = 5,
    };
    // Type id of the child at each ChildIndex.
    static const LONG ChildTypeIds[ChildCount];

    // Becomes the program's tree root when there is none yet.
    CMORoot();
    ~CMORoot() override;

    // Creates the five children by type id, each initialised before it is
    // inserted; a child whose class is not built is left out. The root
    // itself is initialised last, so the insertions leave it unmodified.
    void Init(CMOInitInfo* pInfo = nullptr) override;

    // Loads the children in index order, then clears the modified marks of
    // the whole tree.
    virtual void LoadAll();

    void Broadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                   INT_PTR nValue5) override;
};
