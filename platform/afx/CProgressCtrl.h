#pragma once
// The progress bar's wrapper: each call is one PBM_* message.

#include "platform/afx/CWnd.h"
#include "platform/user/controls/CommCtrl.h"

class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl() = default;
    ~CProgressCtrl() override = default;

    using CWnd::Create;
    // A child "msctls_progress32"; dwStyle takes the WS_* and PBS_* styles.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int GetPos() const;
    int SetPos(int nPos);       // the previous position
    int OffsetPos(int nPos);    // the previous position
    int SetStep(int nStep);     // the previous step
    int StepIt();               // the previous position
    COLORREF SetBarColor(COLORREF clrBar);
    COLORREF SetBkColor(COLORREF clrNew);
};
