#pragma once
// The base of the bars around a race frame's pages. A race bar carries two
// group words (high: m_dwKindMask, low: m_dwViewMask) by which the frame
// repaints, forwards to or shows groups of bars, and the one page it
// belongs on. It draws from the race page it is bound to.

#include "views/bars/CPFL_Bar.h"

class CRFL_CldFrm;
class CRFL_View;

class CRFL_Bar : public CPFL_Bar {
    DECLARE_DYNAMIC(CRFL_Bar)
public:
    void DoPaint(CDC* pDC) override;
    // Repaints without erasing on the view activation codes.
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    // The frame and its race page.
    void BindView(CMorvexCldFrm* pFrame) override;
    BOOL IsShownForPage(ULONGLONG nPage) override;
    // The first command update after creation runs OnFirstUpdate once.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    CRFL_CldFrm* GetRaceFrame() const { return m_pRaceFrame; }
    CRFL_View* GetRaceView() const { return m_pRaceView; }
    // The race page is going: the bar outlives it in the frame's list.
    virtual void ForgetRaceView() { m_pRaceView = nullptr; }
    ULONGLONG GetAcceptedPage() const { return m_nAcceptedPage; }

protected:
    // Group words, orientation (1 horizontal) and the fixed size.
    CRFL_Bar(DWORD dwHigh, DWORD dwLow, int nOrientation, int nFixedSize, ULONGLONG nAcceptedPage = 128);

    CRFL_CldFrm* m_pRaceFrame = nullptr;
    CRFL_View* m_pRaceView = nullptr;
    ULONGLONG m_nAcceptedPage = 128;
};
