#pragma once
// The base of every owner-drawn control. The control owns a child window
// for input, focus, capture, drag and drop, its place and the tab order,
// but never paints on WM_PAINT: whoever holds it (a dashboard item, a
// composite control, or its own paint handler in a dialog) calls Draw,
// and the control draws its layers at its place in that graphics object.
//
// Order of use: construct, CreateControlWindow, AttachConfiguration (style
// copy, settings, theme and content provider, then the design-preview
// switch), MoveToRect whenever the host lays it out, Draw whenever the host
// paints.
//
// Notifications go to the notification target (SetPopupOwner), else to the
// parent; the host (SetOwnerWindow) only hears WM_CTRL_CAPTURE_RELEASED and
// WM_CTRL_HOST_COLLAPSE.

#include "config/dashboards/CMODashboardControl.h"
#include "controls/base/CParams.h"
#include "controls/drawing/CLayerOpacity.h"
#include "platform/afx/CWnd.h"
#include "platform/gdi/Gdiplus.h"

#include <functional>
#include <memory>

class CFramedPanelParams;
class CMCSettings;
class CMCTheme;
class CMOMVX_ControlStyle;
class CMOMVX_ControlTheme;
class CMOMVX_Dashboard;
class CMOMVX_DashboardItem;
class CMOPerson;
class COleDataSource;
class COleDropSource;
class COleDataObject;

// Layer bits of Draw.
enum ControlDrawLayer : UINT {
    CTRL_LAYER_BACKGROUND = 0x01,
    CTRL_LAYER_CONTENT = 0x02,
    CTRL_LAYER_FOREGROUND = 0x04,
    CTRL_LAYER_ITEM_NUMBER = 0x08,
    CTRL_LAYER_ITEM_FRAME = 0x10,   // item frame and selection frame
    CTRL_LAYER_SELECTION = 0x20,    // selection frame only
};

// Notification codes the base reacts to.
inline constexpr int CTRL_NOTIFY_DIMENSION = 111;   // 'o': take the sender's dimensions
inline constexpr int CTRL_NOTIFY_MODULES = 109;     // 'm': the data set changed

class CMorvexControl : public CWnd, public CMODashboardControl {
    DECLARE_DYNAMIC(CMorvexControl)
    DECLARE_MESSAGE_MAP()
public:
    // Clipboard format of a control drag; the record is {handle, x, y}.
    static constexpr UINT kDragFormat = 128;

    explicit CMorvexControl(LPCTSTR lpszCaption = "");
    ~CMorvexControl() override;

    // --- Themes -----------------------------------------------------------------
    BOOL SupportsTheme(int nThemeId) override;

    // --- Window --------------------------------------------------------------------
    // Moves the window to the rectangle (parent coordinates). Kinds fit
    // their layout parameters first.
    virtual void MoveToRect(const RECT* pRect, BOOL bRepaint);
    virtual void ShowControl(int nCmdShow) override;
    virtual BOOL SetControlPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    virtual void EnableControl(BOOL bEnable) override;
    // A null rectangle makes the window hidden and empty (pop-ups are made
    // so and shown later).
    virtual BOOL CreateControlWindow(CWnd* pParent, const RECT* pRect);

    // --- Configuration ------------------------------------------------------------
    virtual void ResetContent();
    // Kinds run the base, take their style, lay themselves out and end with
    // EnableSampleContent(bSample).
    virtual void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                     LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample);
    virtual void FillSampleContent();
    // TRUE switches to design-preview content for good; FALSE does nothing.
    virtual void EnableSampleContent(BOOL bEnable);
    // The dashboard calls this only while GetNotifyFlag is set.
    BOOL OnObjectNotify(const CMODashboardMessage& message) override;

    // --- Drawing ----------------------------------------------------------------------
    // The only painting entry: draws the chosen layers at the drawn
    // rectangle and leaves the caller's transform and clip as they were.
    // Answers the graphics' last status.
    int Draw(Gdiplus::Graphics* pGraphics, BOOL bClip, UINT nLayers) override;
    // Where Draw with the same arguments will lay opaque pixels this paint,
    // in the caller's device pixels, whatever lies under them: a host need
    // not clear there first. Asked just before the paint's Draw; empty when
    // the layers leave out the ground or the kind does not know.
    Gdiplus::Rect GetOpaqueCover(BOOL bClip, UINT nLayers);
    // Clones the style (the type's default style when null); the control
    // never writes into the configured style.
    virtual void LookUpStyle(CMOMVX_ControlStyle* pStyle);
    void ApplyStyle() override;
    // Drops the background cache and posts WM_CTRL_REDRAW to the parent.
    // A dropped cache reads as null; its bitmap is kept for the next one.
    virtual void DropBackgroundCache();
    virtual void DropContentCache();

    // --- Content provider -----------------------------------------------------------
    // With bUpdate, answers UpdateData(FALSE); otherwise whether a provider
    // was made.
    virtual BOOL SetThemeId(int nThemeId, BOOL bUpdate);
    // FALSE, with the old provider kept, when the kind has no provider for
    // the theme.
    virtual BOOL CreateContentProvider(int nThemeId);
    // The provider class of the kind's theme table; none in the base.
    virtual const CRuntimeClass* GetThemeClass(int nThemeId);
    virtual BOOL UpdateData(int nArg);
    virtual void FillContent();
    virtual void OnDataChanged(CObject* pData);
    virtual void SetProviderData(void* pRecord);

    // --- Texts and picture --------------------------------------------------------------
    virtual void SetTextById(UINT nId);
    virtual void SetText(const CString& text);
    virtual void SetSubtitleById(UINT nId);
    virtual void SetSubtitle(const CString& text);
    virtual void SetPicture(Gdiplus::Bitmap* pBitmap, int nWidth, int nHeight);

    // --- Mouse capture ------------------------------------------------------------------------
    virtual BOOL IsCapturingMouse() const { return m_bCapturing; }
    virtual void SetCapturingMouse(BOOL bCapturing) { m_bCapturing = bCapturing; }
    // Answers the window that held the capture before.
    virtual CWnd* CaptureMouse();
    virtual BOOL ReleaseMouse();
    // Gives the capture back to the window that held it before.
    virtual BOOL RestoreMouse();
    virtual void NotifyCaptureReleased();

    // --- Focus, layout and selection ------------------------------------------------------------
    virtual BOOL IsFocusable() const { return m_bFocusable; }
    virtual void SetFocusable(BOOL bFocusable);
    virtual void SetKeepAspect(BOOL bKeep);
    void SetDesignSize(int nWidth, int nHeight) override;
    virtual void SetDesignSizeByRatio(int nNumerator, int nDenominator);
    virtual int GetStyleWidth() const;
    virtual int GetStyleHeight() const;
    virtual float GetStyleAspect() const;
    virtual float GetDesignWidth() const;
    virtual float GetDesignHeight() const;
    virtual float GetDesignAspect() const;
    // Points in control coordinates; edges included.
    virtual BOOL HitTest(const Gdiplus::PointF& point) const;
    virtual void GetDrawRect(Gdiplus::RectF* pRect) const;
    virtual int HitTestHandle(const Gdiplus::PointF& point, BOOL bCornersOnly) const;
    virtual BOOL IsSelected() const { return m_bSelected; }
    // TRUE when it changed.
    virtual BOOL SetSelected(BOOL bSelected);
    virtual void ToggleSelected();
    virtual float GetOpacity() const;
    virtual void SetOpacity(float fOpacity);

    // --- Pop-ups ---------------------------------------------------------------------------------
    virtual void CloseAllPopups();
    virtual void OnContextMenu(POINT point);
    virtual void ShowPopupAt(int x, int y);
    virtual void ClosePopup();
    virtual void RegisterPopups(CMorvexMenuList* pList);
    virtual void UnregisterPopups(CMorvexMenuList* pList);
    virtual void OnMouseDownElsewhere(HWND hwnd, const POINT* pPoint);
    virtual void SetOwnerWindow(CWnd* pOwner) { m_pOwner = pOwner; }
    virtual void SetPopupOwner(CWnd* pOwner) { m_pPopupOwner = pOwner; }
    CWnd* GetOwnerWindow() const { return m_pOwner; }
    CWnd* GetPopupOwner() const { return m_pPopupOwner; }

    // --- Tab order ---------------------------------------------------------------------------------
    virtual BOOL IsTabStopAllowed() const { return m_bTabStopAllowed; }
    virtual BOOL IsTabStop() const { return m_bTabStop; }
    virtual void SetTabStop(BOOL bTabStop);
    // Stores the wish without touching the window style.
    virtual void SetTabStopFlag(BOOL bTabStop) { m_bTabStop = bTabStop; }

    // --- Drag ------------------------------------------------------------------------------------------
    // The rectangle is rounded outward, then as the integer form.
    virtual BOOL StartDrag(const Gdiplus::PointF& point, COleDataSource* pDataSource, COleDropSource* pDropSource,
                           const Gdiplus::RectF& rect);
    // Offers {handle, x, y} under kDragFormat and runs a link drag from the
    // rectangle (control coordinates); TRUE when it was linked.
    virtual BOOL StartDrag(int x, int y, COleDataSource* pDataSource, COleDropSource* pDropSource, RECT rect);

    // --- Layers ------------------------------------------------------------------------------------------
    virtual void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics);
    virtual void DrawContentLayer(Gdiplus::Graphics* pGraphics);
    virtual void DrawForegroundLayer(Gdiplus::Graphics* pGraphics);
    // Background and content together, where a kind keeps its content
    // painted over its own background (one picture to lay instead of two);
    // FALSE, with nothing drawn, where it does not (the base).
    virtual BOOL DrawGroundAndContent(Gdiplus::Graphics* pGraphics);
    // GetOpaqueCover's part of the kind: where the ground this paint will
    // lay at the origin is opaque (drawn coordinates), made as the paint
    // will find it; empty in the base, whose kinds lay no known ground.
    virtual Gdiplus::Rect GetGroundCover(UINT nLayers);

    // --- Messages up -----------------------------------------------------------------------------------
    // Sends WM_CTRL_MOUSEDOWN to the parent with the point mapped to it.
    void RelayMouseDown(const MSG* pMsg);
    // Posts the message unchanged to the notification target.
    void PostMessageToOwner(const MSG* pMsg);
    // The notification target: the pop-up owner, else the parent; null
    // when neither exists (nothing is sent then).
    CWnd* GetNotifyTarget() const;
    BOOL PostToTarget(UINT nMessage, WPARAM wParam, LPARAM lParam) const;
    LRESULT SendToTarget(UINT nMessage, WPARAM wParam, LPARAM lParam) const;
    BOOL PostToParent(UINT nMessage, WPARAM wParam, LPARAM lParam) const;
    LRESULT SendToParent(UINT nMessage, WPARAM wParam, LPARAM lParam) const;

    // --- Drag handles ---------------------------------------------------------------------------------
    // Every live control has a handle of this process; a drop target
    // finds the source control by it, and a handle of a destroyed control
    // finds nothing.
    DWORD GetDragHandle() const { return m_dwHandle; }
    static CMorvexControl* FromDragHandle(DWORD dwHandle);
    // The source control and point of a control drag's data, or null when
    // the data is of another format, malformed or names no live control.
    static CMorvexControl* ReadDragRecord(COleDataObject* pData, POINT* pPoint = nullptr);

    // --- Accessors ---------------------------------------------------------------------------------------
    CParams* GetParams() const { return m_pParams; }
    const CString& GetKey() const { return m_strKey; }
    int GetControlType() const { return m_nControlType; }
    void SetControlType(int nType) { m_nControlType = nType; }
    const CString& GetCaption() const { return m_strCaption; }
    BOOL IsSample() const { return m_bSample; }
    CMCSettings* GetSettings() const { return m_pSettings; }
    CMCTheme* GetProvider() const { return m_pProvider; }
    CMOMVX_ControlTheme* GetTheme() const { return m_pTheme; }
    CMOMVX_ControlStyle* GetControlStyle() const { return m_pStyle; }
    CMOMVX_DashboardItem* GetItem() const { return m_pItem; }
    // The dashboard above the item, and the rider whose dashboard it is
    // (the nearest person above it); null when there is none.
    CMOMVX_Dashboard* GetItemDashboard() const;
    CMOPerson* GetDashboardPerson() const;
    CMorvexControl* GetPopup() const { return m_pPopup; }
    BOOL IsFocused() const { return m_bFocused; }
    BOOL HasTabStopStyle() const { return m_bTabStopStyle; }
    BOOL WasNotified() const { return m_bNotified; }
    void SetNotified(BOOL b) { m_bNotified = b; }
    Gdiplus::Bitmap* GetBackgroundCache() const { return m_pBackgroundCache.get(); }
    Gdiplus::Bitmap* GetContentCache() const { return m_pContentCache.get(); }
    const Gdiplus::ColorMatrix& GetColorMatrix() const { return m_colorMatrix; }

    // --- The dashboard's view of the control ---------------------------------------------------------
    void BringToTop() override;
    void MoveToRect(const CRect& rect, int nFlags) override;
    CMorvexObj* GetStyleObject() const override;
    void GetDesignSize(int& nWidth, int& nHeight) const override;
    void GetContentRect(float rect[4]) const override;
    BOOL HitTest(POINT pt) const override;
    int HandleTest(POINT pt, BOOL bFixedRatio) const override;
    BOOL GetHighlight() const override { return m_bHighlight; }
    BOOL SetHighlight(BOOL bHighlight) override;
    int GetMinWidth() const override { return 10; }
    int GetMinHeight() const override { return 10; }
    void RegisterMenus(CMorvexMenuList* pList) override { RegisterPopups(pList); }
    void UnregisterMenus(CMorvexMenuList* pList) override { UnregisterPopups(pList); }
    DWORD GetNotifyFlag() const override { return m_bNotify ? 1u : 0u; }
    CString GetDataName() const override;
    void GetDataNames(std::vector<CString>& names) const override;
    void ClearBoundData() override;
    BOOL BindData(CMorvexControlHelper& helper) override;

protected:
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg LRESULT OnContextMenuMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMenuNotify(WPARAM wParam, LPARAM lParam);

    // Asks for WM_MOUSELEAVE on this window; TRUE when it was granted.
    BOOL RequestMouseLeave();

    // The caches the kinds build in their layers (32-bit premultiplied
    // ARGB of the drawn size); the base deletes them.
    void SetBackgroundCache(Gdiplus::Bitmap* pBitmap)
    {
        m_pBackgroundCache.reset(pBitmap);
        m_backgroundOpacity.Reset();
    }
    // The background cache laid at the origin, its opaque pixels copied
    // rather than blended.
    void DrawBackgroundCache(Gdiplus::Graphics* pGraphics);
    // Where the background cache is opaque, found once for each cache; a
    // picture painted over the cache is opaque there too.
    const Gdiplus::Rect& GetBackgroundOpacity() { return m_backgroundOpacity.Of(m_pBackgroundCache.get()); }
    void SetContentCache(Gdiplus::Bitmap* pBitmap) { m_pContentCache.reset(pBitmap); }
    // A background layer that is only the framed panel: the cache, made of
    // the panel at the drawn size when there is none, at the origin.
    void DrawPanelBackground(Gdiplus::Graphics* pGraphics, const CFramedPanelParams& panel);
    // A background layer painted once into its cache (a clear picture of
    // the drawn size, high-quality rendering) and laid at the origin.
    void DrawCachedBackground(Gdiplus::Graphics* pGraphics, const std::function<void(Gdiplus::Graphics&)>& paint);
    // A clear picture for the cache about to be built: the dropped cache's
    // bitmap when it has the size (a live value rebuilds the content at
    // every repaint; no new pixels each time), else a new one; null when
    // none can be made.
    std::unique_ptr<Gdiplus::Bitmap> NewBackgroundBitmap(INT nWidth, INT nHeight);
    std::unique_ptr<Gdiplus::Bitmap> NewContentBitmap(INT nWidth, INT nHeight);
    // The same for a content that lays every one of its pixels: the dropped
    // cache's bitmap left as it was.
    std::unique_ptr<Gdiplus::Bitmap> NewUnclearedContentBitmap(INT nWidth, INT nHeight);

    CParams* m_pParams = nullptr;
    CString m_strKey;
    int m_nControlType = 0;
    CString m_strCaption;
    BOOL m_bSample = FALSE;
    BOOL m_bNotify = FALSE;
    CMCSettings* m_pOwnSettings = nullptr;
    CMCSettings* m_pSettings = nullptr;
    CMCTheme* m_pProvider = nullptr;
    CMOMVX_ControlTheme* m_pTheme = nullptr;
    CMOMVX_ControlStyle* m_pStyle = nullptr;
    CMOMVX_DashboardItem* m_pItem = nullptr;
    CWnd* m_pPopupOwner = nullptr;
    CMorvexControl* m_pPopup = nullptr;
    CWnd* m_pOwner = nullptr;
    BOOL m_bFocusable = TRUE;
    BOOL m_bSelected = FALSE;
    BOOL m_bCapturing = FALSE;
    BOOL m_bTabStopAllowed = TRUE;
    BOOL m_bFocused = FALSE;
    BOOL m_bTabStop = FALSE;
    BOOL m_bTabStopStyle = FALSE;
    BOOL m_bHighlight = FALSE;
    BOOL m_bNotified = FALSE;
    std::unique_ptr<Gdiplus::Bitmap> m_pContentCache;
    std::unique_ptr<Gdiplus::Bitmap> m_pBackgroundCache;
    // The window that held the capture before CaptureMouse, kept by handle
    // so that a window destroyed meanwhile is never touched.
    HWND m_hPrevCapture = nullptr;
    Gdiplus::ColorMatrix m_colorMatrix;

private:
    // The bitmaps of the last dropped caches, for NewBackgroundBitmap and
    // NewContentBitmap.
    std::unique_ptr<Gdiplus::Bitmap> m_pSpareBackground;
    std::unique_ptr<Gdiplus::Bitmap> m_pSpareContent;
    CLayerOpacity m_backgroundOpacity;
    // Stands in until a kind points m_pParams at its own layout parameters.
    CParams m_baseParams;
    DWORD m_dwHandle;
};
