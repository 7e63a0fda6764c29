#pragma once
// The month calendar window of the date dialogs: a plain child window
// drawn with GDI that shows six weeks (Sunday first) of day buttons under
// a month box and a read-only year box with its spin, with a week spin at
// the right edge. A click on a day selects it, shows its month and posts
// WM_CALWND_DATE_PICKED (wParam the window's id, lParam 0) to the parent.
// Dates run from 1 December 1900 to 31 January 2200; a pick outside is
// brought to the nearer bound, shown selected and not posted. Days with a
// per-date text get a marker frame and show the text as their tooltip.

#include "controls/windows/CCalBtn.h"
#include "controls/windows/CNoEdit.h"
#include "platform/afx/CComboBox.h"
#include "platform/afx/CSpinButtonCtrl.h"
#include "platform/afx/CWnd.h"
#include "platform/base/CMap.h"
#include "platform/base/COleDateTime.h"

#include <memory>
#include <vector>

// WM_APP + 1: wParam the window's control id, lParam 0.
inline constexpr UINT WM_CALWND_DATE_PICKED = 0x8001;

class CCalWnd : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    enum : UINT {
        kWeekSpinId = 4096,
        kMonthBoxId = 4098,
        kYearBoxId = 4099,
        kYearSpinId = 4100,
    };
    // Commands (WM_COMMAND, code 0, no control).
    enum : UINT { kShowSelectedMonth = 4096, kShowCurrentMonth = 4097, kRestoreInitialDate = 4098 };
    static constexpr int kDayButtons = 42;
    static constexpr int kTipLength = 79;

    explicit CCalWnd(BOOL bWhiteBackground);
    ~CCalWnd() override;

    // The date at 00:00 becomes the selected and initial date; its month is
    // shown. Returns 1.
    int SetSelectedDate(const COleDateTime& date);
    const COleDateTime& GetSelectedDate() const { return m_dtSelected; }
    int GetMonth() const { return m_nShownMonth; }
    // -1 while the shown date is invalid.
    int GetYear() const;
    void SetWhiteBackground(BOOL bWhite) { m_bWhiteBackground = bWhite; }
    // The day's text (empty removes it): its marker and tooltip.
    void SetDateText(const COleDateTime& date, const CString& text);
    CString GetDateText(const COleDateTime& date) const;
    // The texts in the map's archive form: the count, then per day its OLE
    // date (8 bytes) and status (4 bytes) and the text. Loading adds them.
    void SerializeDateTexts(CArchive& ar);

    // The tooltip's text for the point (client coordinates) into the
    // buffer of nSize bytes; FALSE where no day is.
    virtual BOOL GetToolText(POINT point, char* pBuffer, int nSize) const;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    // --- What tests and dialogs look at -----------------------------------------
    const CCalBtn& GetButton(int nIndex) const { return *m_buttons[static_cast<size_t>(nIndex)]; }
    const CCalBtn* GetSelectedButton() const { return m_pSelectedBtn; }
    const COleDateTime& GetShownDate() const { return m_dtShown; }
    int GetCellWidth() const { return m_nCellWidth; }
    int GetCellHeight() const { return m_nCellHeight; }
    CComboBox& GetMonthBox() { return m_monthBox; }
    CNoEdit& GetYearBox() { return m_yearBox; }
    CSpinButtonCtrl& GetYearSpin() { return m_yearSpin; }
    CSpinButtonCtrl& GetWeekSpin() { return m_weekSpin; }

protected:
    // Today at 00:00; the date dialogs' tests put their own day here.
    virtual COleDateTime GetToday() const;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);

private:
    int FillMonth(const COleDateTime& anchor, int nDay);
    void UpdateMonthYearBoxes(int nYear, int nMonth);
    // Brings the date into the bounds; FALSE when it had to.
    BOOL ClampDate(COleDateTime& date);
    void ShowMonthOf(const COleDateTime& date);
    CCalBtn* ButtonAt(POINT point) const;

    BOOL m_bWhiteBackground;
    int m_nShownMonth = 1;
    int m_nShownYear = 1900;
    CMap<DATE, DATE, CString, LPCTSTR> m_dateTexts;
    std::vector<std::unique_ptr<CCalBtn>> m_buttons;
    RECT m_rcSeparator{0, 0, 0, 0};
    BOOL m_bPressed = FALSE;
    BOOL m_bTracking = FALSE;
    int m_nBoxYear = 0;
    int m_nBoxMonth = 0;
    int m_nCellWidth = 0;
    int m_nCellHeight = 0;
    int m_nEdge = 0;
    COleDateTime m_dtSelected;
    COleDateTime m_dtShown;
    COleDateTime m_dtInitial;
    COleDateTime m_dtLatest;
    COleDateTime m_dtEarliest;
    CSpinButtonCtrl m_weekSpin;
    CSpinButtonCtrl m_yearSpin;
    CNoEdit m_yearBox;
    CComboBox m_monthBox;
    CFont m_font;
    CCalBtn* m_pPressedBtn = nullptr;
    CCalBtn* m_pSelectedBtn = nullptr;
    CCalBtn* m_pHoverBtn = nullptr;
};
