#pragma once
// The base of every page of a person-file or race-file child frame. A page
// has a key (document kind, view type) set by its class; the key chooses
// the page's menu and toolbars in the working mode, and the view type is
// also the page's id in the frame's page splitter. Activation shows the
// key's toolbars and makes the page the frame's current one; the frame,
// the broadcast and the device traffic reach the page through the
// operations below.

#include "model/BroadcastUpdate.h"
#include "platform/afx/CView.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/CRect.h"

class CMorvexCldFrm;

// What every page draws with: the screen's resolution as the last screen
// paint of any page found it (a printer's paint leaves it).
struct CMorvexViewDrawingState {
    int nScreenWidth = 0;
    int nScreenHeight = 0;
};

class CMorvexView : public CView, public CBroadcastReceiver {
    DECLARE_DYNAMIC(CMorvexView)
    DECLARE_MESSAGE_MAP()
public:
    ~CMorvexView() override;

    static CMorvexViewDrawingState& DrawingState();

    // --- Operations of every page, in slot order ---
    virtual BOOL ReservedHook1(INT_PTR nArgument);
    virtual void ReservedHook2();
    virtual void ReservedHook3();
    virtual void ReservedHook4();
    // A live record of the device; the live pages take it.
    virtual void ProcessLiveRecord(const BYTE* pRecord, int nBytes);
    // The base re-applies the settings for UPD_APPLY_BAR_SETUP.
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    virtual void OnViewSize(UINT nType, int cx, int cy);
    // -2: only while the page is the current page of the active frame;
    // any other value: always.
    virtual void ReloadData(LONGLONG nSelector);
    virtual void ShowContextMenu(CPoint point);
    virtual void UpdateLayout();
    virtual BOOL EraseBackground(CDC* pDC);
    // The base takes the keyboard focus.
    virtual void ApplySetup();
    // The base keeps the document and the parent frame.
    virtual void BindObjects();
    virtual LRESULT OnDevicePacket(WPARAM wParam, LPARAM lParam);

    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnDraw(CDC* pDC) override;

    // From the pages' mouse-move and activation handlers: over a docking
    // bar or toolbar of the main frame the mouse is let go and the bars
    // are told (code 16).
    void TrackMouseOverBars(UINT nFlags, int x, int y);

    ULONGLONG GetDocumentKind() const { return m_nDocumentKind; }
    ULONGLONG GetViewType() const { return m_nViewType; }

    ULONGLONG m_nDocumentKind = 0;
    ULONGLONG m_nViewType = 0;
    CMorvexCldFrm* m_pParentFrame = nullptr;
    // The main frame's menu while a print preview runs.
    HMENU m_hSavedMenu = nullptr;
    UINT m_nMenuId = 0;
    UINT m_nToolbarId = 0;
    // Set: activation shows the toolbars of the key; clear: of no key.
    BOOL m_bToolbarsFollowView = FALSE;
    CRect m_rcPlot;
    CRgn m_clipRegion;
    BOOL m_bButtonDown = FALSE;
    BOOL m_bPrintPreview = FALSE;
    BOOL m_bActive = FALSE;
    BOOL m_bReloadedOnActivation = FALSE;
    BOOL m_bInitialised = FALSE;

protected:
    CMorvexView(ULONGLONG nDocumentKind = 0, ULONGLONG nViewType = 0);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
};
