#pragma once
// The resizable docking bar that hosts one window made from a view class
// (the main tree bar, the properties bar, the analyses bar). Each bar says
// for which document kind and view type it may show; the user's close
// button clears its enabled flag, so state changes keep it hidden until a
// bar command shows it again.

#include "platform/afx/CCreateContext.h"
#include "platform/afx/CSizingControlBar.h"
#include "platform/base/CString.h"

#include <vector>

struct ViewBarVisibility {
    ULONGLONG nDocumentKind = 0;
    ULONGLONG nViewType = 0;
    DWORD dwVisible = 0;
    DWORD dwReserved = 0;
};

class CViewBar : public CSizingControlBarG {
    DECLARE_DYNAMIC(CViewBar)
    DECLARE_MESSAGE_MAP()
public:
    CViewBar();
    ~CViewBar() override;

    // Keeps the view class and context (without a context the
    // application's main window is the current frame) and creates the bar.
    // The hosted window is made from pViewClass when the bar is created; a
    // null class hosts nothing (its view is not part of the program yet).
    virtual BOOL Create(CWnd* pParentWnd, CRuntimeClass* pViewClass, CCreateContext* pContext,
                        LPCTSTR lpszCaption, DWORD dwStyle, UINT nID);

    // TRUE when an entry of the visibility list has that kind and type and
    // its visible flag set.
    BOOL IsShownFor(ULONGLONG nDocumentKind, ULONGLONG nViewType) const;

    CWnd* GetHostedWindow() const { return m_pHostedWnd; }
    BOOL IsBarEnabled() const { return m_bEnabled; }
    void SetBarEnabled(BOOL bEnabled) { m_bEnabled = bEnabled; }

    void OnCloseButton() override;
    // A drag that resized the bar keeps the new sizes of all named bars of
    // its frame in the profile at once, so that they outlive a kill.
    void OnTrackEnd() override;

    // The sizes of the frame's bars that have a profile name, read from
    // or written to the profile (a bar missing there keeps its sizes).
    static void LoadBarSizes(CFrameWnd* pFrame);
    static void SaveBarSizes(CFrameWnd* pFrame);
    // A docking-bar code from the main frame (UpdateAllBars); the base
    // handles none.
    virtual void OnBarUpdate(int nCode);

    CString m_strCaption;
    CWnd* m_pHostedWnd = nullptr;
    CCreateContext m_context;
    UINT m_nBarId = 0;
    // Filled by the concrete bar's constructor.
    std::vector<ViewBarVisibility> m_visibility;
    BOOL m_bEnabled = TRUE;
    HRGN m_hRegion = nullptr;
    // The bar's own name in the profile, where its sizes are kept; empty:
    // not kept. Bars may share an id, so the id cannot name them.
    CString m_strProfileName;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
};
