#pragma once
// Levels: a collection of the configuration root that nothing fills yet
// (its reload has no work). A level has the shape of a unit system.

#include "config/CMOMVX_Units.h"

class CMOMVX_Level : public CMOMVX_TableRow {
    DECLARE_DYNCREATE(CMOMVX_Level)
public:
    static constexpr int kTypeId = 2511;

    CMOMVX_Level();

    // Number and key of the row; null leaves the object as it is.
    virtual void LoadFromRecord(const KeyNumberNameRow* pRow);
    BOOL Matches(const CMOID* pId) const override;
};

class CMOMVX_Levels : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Levels)
public:
    static constexpr int kTypeId = 2510;

    // The first collection constructed becomes g_pMOMVX_Levels.
    CMOMVX_Levels();
    ~CMOMVX_Levels() override;

    // Only clears the modified marks.
    void Load(int nFlags) override;
};

extern CMOMVX_Levels* g_pMOMVX_Levels;
