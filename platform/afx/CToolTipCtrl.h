#pragma once
// The tooltip control's wrapper ("tooltips_class32"). Tools given by a
// window alone (nIDTool 0) cover that whole window (TTF_IDISHWND); tools
// with an id cover a rectangle of the window's client area. Tools added
// here watch their window's mouse themselves (TTF_SUBCLASS), so RelayEvent
// is only needed for tools added through TTM_ADDTOOL without that flag.

#include "platform/afx/CWnd.h"
#include "platform/user/controls/ToolTipTypes.h"

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl() = default;

    using CWnd::Create;
    // A top-most pop-up owned by pParentWnd; dwStyle takes TTS_* styles.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);

    // lpszText may be LPSTR_TEXTCALLBACK (TTN_GETDISPINFO asks the window).
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = nullptr,
                 UINT_PTR nIDTool = 0);
    // The text is string resource nIDText.
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);

    void RelayEvent(LPMSG lpMsg);
    void Activate(BOOL bActivate);
    // All three delays from the initial one (autopop 10x, reshow 1/5).
    void SetDelayTime(UINT nDelay);
    // One delay (TTDT_*); -1 restores its default.
    void SetDelayTime(DWORD dwDuration, int iTime);
    int GetDelayTime(DWORD dwDuration) const;
    // Text wider than this wraps; -1 keeps each tip on one line. Returns the old width.
    int SetMaxTipWidth(int iWidth);
    int GetMaxTipWidth() const;
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    BOOL GetToolInfo(TTTOOLINFO& toolInfo, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    void Pop();
    void Update();
    int GetToolCount() const;
    void SetTipBkColor(COLORREF clr);
    void SetTipTextColor(COLORREF clr);
    COLORREF GetTipBkColor() const;
    COLORREF GetTipTextColor() const;

private:
    static void FillInToolInfo(TTTOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool);
};
