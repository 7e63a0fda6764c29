#pragma once
// The track bar's wrapper: each call is one TBM_* message. Its moves reach
// the parent as WM_HSCROLL/WM_VSCROLL with this window as the scroll bar.

#include "platform/afx/CWnd.h"
#include "platform/user/controls/CommCtrl.h"

class CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    CSliderCtrl() = default;
    ~CSliderCtrl() override = default;

    using CWnd::Create;
    // A child "msctls_trackbar32"; dwStyle takes the WS_* and TBS_* styles.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetPos() const;
    void SetPos(int nPos);
    void GetRange(int& nMin, int& nMax) const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
    int GetLineSize() const;
    int SetLineSize(int nSize);
    int GetPageSize() const;
    int SetPageSize(int nSize);
    void SetTicFreq(int nFreq);
    BOOL SetTic(int nTic);
    void ClearTics(BOOL bRedraw = FALSE);
    UINT GetNumTics() const;
    int GetTic(int nTic) const;
    int GetTicPos(int nTic) const;
    void SetSelection(int nMin, int nMax);
    void GetSelection(int& nMin, int& nMax) const;
    void ClearSel(BOOL bRedraw = FALSE);
    void GetChannelRect(LPRECT lprc) const;
    void GetThumbRect(LPRECT lprc) const;
    void SetThumbLength(int nLength);
    int GetThumbLength() const;
    // fLocation TRUE: left of (above) the bar; FALSE: right of (below) it.
    CWnd* SetBuddy(CWnd* pWndBuddy, BOOL fLocation = TRUE);
    CWnd* GetBuddy(BOOL fLocation = TRUE) const;
};
