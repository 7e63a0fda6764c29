#pragma once
// The statistics types and sub-types that the parameter-statistics page
// groups its values by: a two-level mirror of the AMSTATTYPE and
// AMSTATSUBTYPE tables, each level in the order of its Sort column.

#include "model/CMorvexObj.h"

class CMOMVX_AMStat_Types : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_AMStat_Types)

public:
    enum : int { TypeId = 2205 };

    CMOMVX_AMStat_Types();
    ~CMOMVX_AMStat_Types() override;

    // Frozen (the collection is never marked modified), then initialised.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Appends one type per AMSTATTYPE row, each with its sub-types. Fills an
    // empty collection: what is there already stays.
    void Load(int nFlags) override;
};

// Set by every construction, cleared when that instance goes.
extern CMOMVX_AMStat_Types* g_pMOMVX_AMStat_Types;

class CMOMVX_AMStat_Type : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_AMStat_Type)

public:
    enum : int { TypeId = 2206 };

    CMOMVX_AMStat_Type();

    // Takes the id of a CMOII_MVX_AMStatType.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Takes the row the program's AMSTATTYPE set stands on, then appends one
    // sub-type per AMSTATSUBTYPE row of its Type, of every sub-device.
    void Load(int nFlags) override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    int m_nId = -1;
    // The row's Name column; the object name is only the tree caption.
    CString m_strRecordName;
    CString m_strType;
    int m_nSort = 0;
    CString m_strComment;
};

class CMOMVX_AMStat_SubType : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_AMStat_SubType)

public:
    enum : int { TypeId = 2207 };

    CMOMVX_AMStat_SubType();

    // Takes the id of a CMOII_MVX_AMStatSubType.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Takes the row the program's AMSTATSUBTYPE set stands on.
    void Load(int nFlags) override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    int m_nId = -1;
    CString m_strRecordName;
    CString m_strType;
    CString m_strSubType;
    int m_nSort = 0;
    // Only stored: the sub-types of every sub-device stand under their type.
    CString m_strSubDeviceType;
    CString m_strComment;
    BOOL m_bActive = FALSE;
};
