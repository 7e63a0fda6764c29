#pragma once
// The move-track bar at the left of the race page: collapsed to one pixel
// it shows only its toggle; opened (50 pixels) it shows the four move
// buttons, and the race tracks take left clicks as racer selections.

#include "controls/windows/CMorvexBitmapButton.h"
#include "platform/afx/CMFCButton.h"
#include "race/CRFL_Bar.h"

class CRFL_Bar_Race_MoveTrack : public CRFL_Bar {
    DECLARE_DYNAMIC(CRFL_Bar_Race_MoveTrack)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int ToggleId = 5263;
    static constexpr int CollapsedWidth = 1;
    static constexpr int ExpandedWidth = 50;

    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;
    void DoPaint(CDC* pDC) override;

    BOOL IsCollapsed() const { return m_bCollapsed; }
    int GetBarWidth() const { return m_nFixedWidth; }

protected:
    CRFL_Bar_Race_MoveTrack();

    // The toggle at the right edge, vertically centred; the move buttons
    // only while the bar is open.
    void LayOutButtons();
    afx_msg void OnToggle();
    // Up, Down, Home and End move nothing yet.
    afx_msg void OnMove();

    CMorvexBitmapButton m_toggle;
    CMFCButton m_up;
    CMFCButton m_down;
    CMFCButton m_home;
    CMFCButton m_end;
    BOOL m_bCollapsed = TRUE;
};

class CRFL_Bar_Race_MoveTrack_Monitor : public CRFL_Bar_Race_MoveTrack {
    DECLARE_DYNCREATE(CRFL_Bar_Race_MoveTrack_Monitor)
};

class CRFL_Bar_Race_MoveTrack_Recall : public CRFL_Bar_Race_MoveTrack {
    DECLARE_DYNCREATE(CRFL_Bar_Race_MoveTrack_Recall)
};
