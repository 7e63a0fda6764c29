#pragma once
// The date edit: a framed face showing a date, which is always its
// drop-down calendar's selected date (the user's short date while the
// date format is empty). A press on the face opens the drop-down compact
// calendar below or above it in the same parent; the date edit holds the
// capture, draws the calendar in its foreground layer and posts it the
// mouse messages that fall on it. A picked day becomes the text and
// closes the drop-down; a press anywhere else closes it and puts the
// calendar back on its date. Closing leaves the calendar in the start
// view (twenty years) for the next opening.

#include "controls/base/CMorvexControl.h"
#include "controls/calendar/CMorvexCalendar.h"
#include "controls/dateedit/CDateEditLayoutParams.h"

#include <memory>

class CMorvexDateEdit : public CMorvexControl {
    DECLARE_DYNCREATE(CMorvexDateEdit)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13112;

    CMorvexDateEdit();
    ~CMorvexDateEdit() override;

    // Also makes the drop-down calendar, a hidden window of the same
    // parent with this control as its notification target.
    BOOL CreateControlWindow(CWnd* pParent, const RECT* pRect) override;
    using CMorvexControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void ResetContent() override {}
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override {}
    void ApplyStyle() override;
    void SetText(const CString& text) override;
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawForegroundLayer(Gdiplus::Graphics* pGraphics) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- What tests and hosts look at -------------------------------------------
    CMorvexCalendar* GetDropDown() const { return m_pDropDown.get(); }
    BOOL IsOpen() const { return m_bOpen; }
    BOOL IsHot() const { return m_bHot; }
    int GetStartView() const { return m_nStartView; }
    const CDateEditLayoutParams& GetLayoutParams() const { return m_layout; }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg LRESULT OnDatePicked(WPARAM wParam, LPARAM lParam);

private:
    void TakeStyle();
    void TrackLeave();
    void ShowDateText();
    void Close();

    CDateEditLayoutParams m_layout;
    std::unique_ptr<CMorvexCalendar> m_pDropDown;
    int m_nStartView = CMorvexCalendar::kTwentyYearsView;
    CString m_strDateFormat;
    BOOL m_bOpen = FALSE;
    BOOL m_bHot = FALSE;
    BOOL m_bTrackLeave = TRUE;
    BOOL m_bLeaveTracked = FALSE;
};
