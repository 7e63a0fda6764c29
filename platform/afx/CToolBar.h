#pragma once
// CToolBar: a row (or column) of image buttons drawn by the bar itself,
// loaded from a toolbar resource (RT_TOOLBAR: image size and command ids,
// 0 a separator) and the bitmap of the same id. Buttons are updated at
// idle through ON_UPDATE_COMMAND_UI (Enable/SetCheck), send WM_COMMAND to
// the owner when released over them, show tooltips (CBRS_TOOLTIPS) and
// flyby prompts in the status bar (CBRS_FLYBY).
//
// CTrueColorToolBar: the same bar with 24/32-bit images (normal, hot and
// disabled lists) for 16- to 36-pixel buttons.

#include "platform/afx/CControlBar.h"
#include "platform/afx/CImageList.h"

#include <vector>

class CToolTipCtrl;

// Toolbar control styles (CreateEx's dwCtrlStyle).
inline constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;
inline constexpr DWORD TBSTYLE_WRAPABLE = 0x0200;
inline constexpr DWORD TBSTYLE_ALTDRAG = 0x0400;
inline constexpr DWORD TBSTYLE_FLAT = 0x0800;
inline constexpr DWORD TBSTYLE_LIST = 0x1000;
inline constexpr DWORD TBSTYLE_TRANSPARENT = 0x8000;

// Button styles (low word) and states (high word), as GetButtonStyle.
inline constexpr UINT TBBS_BUTTON = 0x0000;
inline constexpr UINT TBBS_SEPARATOR = 0x0001;
inline constexpr UINT TBBS_CHECKBOX = 0x0002;
inline constexpr UINT TBBS_GROUP = 0x0004;
inline constexpr UINT TBBS_CHECKGROUP = TBBS_GROUP | TBBS_CHECKBOX;
inline constexpr UINT TBBS_DROPDOWN = 0x0008;
inline constexpr UINT TBBS_AUTOSIZE = 0x0010;
inline constexpr UINT TBBS_NOPREFIX = 0x0020;
inline constexpr UINT TBBS_CHECKED = 0x00010000;
inline constexpr UINT TBBS_PRESSED = 0x00020000;
inline constexpr UINT TBBS_DISABLED = 0x00040000;
inline constexpr UINT TBBS_HIDDEN = 0x00080000;
inline constexpr UINT TBBS_INDETERMINATE = 0x00100000;
inline constexpr UINT TBBS_WRAPPED = 0x00200000;
inline constexpr UINT TBBS_ELLIPSES = 0x00400000;
inline constexpr UINT TBBS_MARKED = 0x00800000;

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
    DECLARE_MESSAGE_MAP()
public:
    CToolBar();
    ~CToolBar() override;

    // dwStyle: window style plus CBRS_*; the bar aligns to the top by default.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);

    // ---- Buttons and images ----
    // The buttons of the toolbar resource and the images of the bitmap of
    // the same name; RGB(192,192,192) in the bitmap is transparent.
    BOOL LoadToolBar(LPCTSTR lpszResourceName);
    BOOL LoadToolBar(UINT nIDResource) { return LoadToolBar(MAKEINTRESOURCE(nIDResource)); }
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }
    // The images, one per non-separator button, m_sizeImage wide (the bar
    // keeps a copy; RGB(192,192,192) is transparent).
    BOOL SetBitmap(HBITMAP hbmImageWell);
    // lpIDArray null: nIDCount empty separators to fill with SetButtonInfo.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    // The button (image plus 7 x 7 of edge) and image sizes.
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    // The bar's height when horizontal (borders included).
    void SetHeight(int cyHeight);
    CSize GetButtonSize() const { return m_sizeButton; }
    CSize GetImageSize() const { return m_sizeImage; }

    // The image lists drawn (normal, hot, disabled); the bar does not own
    // lists given here. Null hot/disabled: the normal one, disabled embossed.
    void SetImageList(CImageList* pList) { m_pImages = pList; }
    void SetHotImageList(CImageList* pList) { m_pHotImages = pList; }
    void SetDisabledImageList(CImageList* pList) { m_pDisabledImages = pList; }
    CImageList* GetImageList() const { return m_pImages; }

    // ---- Per button ----
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    // In client coordinates; empty for hidden buttons.
    virtual void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    // For a separator iImage is its width.
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    CString GetButtonText(int nIndex) const;
    void GetButtonText(int nIndex, CString& rString) const;
    BOOL SetButtonText(int nIndex, LPCTSTR lpszText);
    // The button under point (client coordinates), or -1.
    int HitTest(CPoint point) const;
    // The hot (hovered) and pressed buttons, -1 when none.
    int GetHotItem() const { return m_iHot; }
    int GetPressedItem() const { return m_iPressed; }
    CToolTipCtrl* GetToolTips() const { return m_pToolTip; }

    // ---- Layout, update, paint ----
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;
    BOOL SetStatusText(INT_PTR nHit) override;
    void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle) override;

    // The control style of CreateEx (TBSTYLE_*).
    DWORD m_dwCtrlStyle = TBSTYLE_FLAT;

protected:
    struct Button {
        UINT nID = 0;
        UINT nStyle = TBBS_BUTTON;   // style and state bits
        int iImage = 0;              // image index; a separator's width
        CString strText;
        CRect rect;                  // placed by Layout
    };

    // Places the buttons (wrapping at nLength when bWrap) and returns the
    // size of the whole; bHorz: a row, else a column.
    CSize Layout(BOOL bHorz, int nLength, BOOL bWrap);
    CSize PlaceButtons(BOOL bHorz, int nLength, BOOL bWrap);
    // Draws one button in its state (flat: raised when hot, sunken when
    // pressed or checked with a dithered face, embossed when disabled).
    virtual void DrawButton(CDC* pDC, int nIndex);
    // The image of button nIndex at pt in its state.
    virtual void DrawImage(CDC* pDC, int nIndex, CPoint pt, BOOL bDisabled, BOOL bHot);
    void InvalidateButton(int nIndex);
    void SetHot(int nIndex);
    // One tip tool per placed button (text asked when it shows), moved
    // with the buttons at each layout.
    void UpdateToolTips();
    // Clicks: capture on press, WM_COMMAND to the owner on release over it.
    void FinishClick(int nIndex);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnCancelMode();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    // The tips follow the buttons' places.
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // TTN_GETDISPINFO of the bar's tips (nID: button index + 1): the part
    // after '\n' of the button command's string.
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);

    std::vector<Button> m_buttons;
    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};
    int m_cyHeight = 0;              // SetHeight: fixed row height
    CImageList m_imagesOwn;          // made from the loaded bitmap
    CImageList* m_pImages = nullptr;
    CImageList* m_pHotImages = nullptr;
    CImageList* m_pDisabledImages = nullptr;
    CToolTipCtrl* m_pToolTip = nullptr;
    int m_iHot = -1;
    int m_iPressed = -1;             // under the mouse while the button is down
    int m_iTracking = -1;            // the button pressed (capture held)
    BOOL m_bTrackingLeave = FALSE;
    BOOL m_bLaidOutHorz = TRUE;
    INT_PTR m_nFlybyHit = -1;        // the button whose prompt is shown
    CString m_strTipText;            // the text handed to the tip last
};

// The image-list kinds SetTrueColorToolBar sets.
inline constexpr UINT TB_SETIMAGELIST = 0x0400 + 48;
inline constexpr UINT TB_SETHOTIMAGELIST = 0x0400 + 52;
inline constexpr UINT TB_SETDISABLEDIMAGELIST = 0x0400 + 54;

class CTrueColorToolBar : public CToolBar {
    DECLARE_DYNAMIC(CTrueColorToolBar)
public:
    CTrueColorToolBar() = default;
    ~CTrueColorToolBar() override = default;

    // Images nBtnWidth wide from 24/32-bit bitmaps: the normal one and,
    // when not 0, the hot and disabled ones. The height is the bitmap's.
    BOOL LoadTrueColorToolBar(int nBtnWidth, UINT uToolBar, UINT uToolBarHot = 0, UINT uToolBarDisabled = 0);
    // One list: uToolBarType TB_SETIMAGELIST, TB_SETHOTIMAGELIST or
    // TB_SETDISABLEDIMAGELIST; the transparent colour is m_crMask, or the
    // bitmap's top-left pixel when m_crMask is CLR_DEFAULT.
    BOOL SetTrueColorToolBar(UINT uToolBarType, UINT uToolBar, int nBtnWidth);

    COLORREF m_crMask = CLR_DEFAULT;
    // The lists belong to the bar.
    CImageList m_ToolBarImages;
    CImageList m_ToolBarImagesHot;
    CImageList m_ToolBarImagesDisabled;

protected:
    BOOL m_bDropDown = FALSE;
};
