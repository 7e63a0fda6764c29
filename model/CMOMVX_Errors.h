#pragma once
// The program-wide list in which checks collect their findings. It exists
// before the object tree (the database checks use it first) and becomes a
// child of the configuration root later. A check empties it, adds one
// record per finding, and passes when no finding is blocking.

#include "model/CMorvexError.h"
#include "model/CMorvexObj.h"

#include <memory>
#include <vector>

class CMOMVX_Errors : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Errors)
public:
    static constexpr int kTypeId = 2450;

    // The first list constructed becomes g_pMOMVX_Errors.
    CMOMVX_Errors();
    ~CMOMVX_Errors() override;

    // Frozen (the list is never marked modified), then initialised.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Only clears the modified marks.
    void Load(int nFlags) override;
    // The base values, then copies of the source's records in place of
    // this list's own.
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    void AddError(int nSourceID, int nCode, LPCTSTR lpszMessage, LPCTSTR lpszAction);
    void RemoveAll();
    BOOL IsEmpty() const { return m_errors.empty(); }
    // A record with code 1001.
    BOOL HasBlockingError() const;

    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_errors.size()); }
    // Null outside [0, GetCount()).
    const CMorvexError* GetAt(INT_PTR nIndex) const;

private:
    std::vector<std::unique_ptr<CMorvexError>> m_errors;
};

// The program's error list, null while there is none.
extern CMOMVX_Errors* g_pMOMVX_Errors;

// Adds a finding to the program's error list when there is one; code that
// runs outside any check (and in tests without a list) loses nothing else.
void MorvexReportError(int nSourceID, int nCode, LPCTSTR lpszMessage, LPCTSTR lpszAction);
