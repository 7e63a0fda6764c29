#pragma once
// The base of the person-file and race child frames: the frame's dialog
// bars with their masks, the client size the panes are laid out in, the
// document's file object. The broadcast reaches the bars (and the page
// views the derived frames collect) through CBroadcastFrame: the frame
// registers itself when created, leaves when destroyed and becomes the
// broadcast's active frame when it is activated.

#include "controls/base/ControlMessages.h"
#include "model/BroadcastUpdate.h"
#include "platform/afx/CMDIFrameWnd.h"

#include <vector>

class CDocument;
class CMorvexControlBar;
class CMorvexObj;
class CMultiViewSplitter;


// Creation style of the frames in the working modes 1, 2 and 4.
inline constexpr DWORD MORVEX_CHILD_FRAME_STYLE = 0x70CF8000;

class CMorvexCldFrm : public CMDIChildWnd, public CBroadcastFrame {
    DECLARE_DYNCREATE(CMorvexCldFrm)
    DECLARE_MESSAGE_MAP()
public:
    CMorvexCldFrm();
    ~CMorvexCldFrm() override;

    virtual void SetFileObject(CMorvexObj* pFileObject);
    // The document that opened into the frame; the person-file frames
    // create their bars here.
    virtual void AttachDocument(CDocument* pDocument);
    CDocument* GetAttachedDocument() const { return m_pAttachedDocument; }
    // The splitter that holds the frame's pages; none in the base.
    virtual CMultiViewSplitter* GetPageSplitter() const;
    // Empty in the base; the person-file and race frames switch the page.
    virtual void SwitchView(ULONGLONG nViewType, BOOL bForce, BOOL bNotify);
    // Lays out the panes; -1 all. Empty in the base.
    virtual void RelayoutViews(int nWhich);

    // Shows the bars whose masks meet the arguments, that admit the view
    // and are enabled; hides the others.
    void ShowBarsForView(DWORD dwKindMask, DWORD dwViewMask, DWORD dwValue1, DWORD dwValue2);
    // The broadcast to the bars: both masks 0 reach none, -1, -1 every bar.
    void BroadcastToBars(DWORD dwKindMask, DWORD dwViewMask, int nCode, INT_PTR nValue1 = 0, INT_PTR nValue2 = 0,
                         INT_PTR nValue3 = 0, INT_PTR nValue4 = 0, INT_PTR nValue5 = 0);
    // Repaints the visible bars whose masks meet (-1, -1: every visible bar).
    void InvalidateBars(DWORD dwKindMask, DWORD dwViewMask);
    // bToggle flips the bar, else bShow applies; the new state becomes the
    // bar's enabled flag.
    void ShowBar(CMorvexControlBar* pBar, BOOL bToggle, BOOL bShow);

    // Appends a bar (not owned) to the bar list.
    void AddBar(CMorvexControlBar* pBar);
    const std::vector<CMorvexControlBar*>& GetBars() const { return m_bars; }
    CMorvexObj* GetFileObject() const { return m_pFileObject; }
    // The person the frame shows, null when none (not owned).
    CMorvexObj* GetCurrentPerson() const { return m_pCurrentPerson; }
    void SetCurrentPerson(CMorvexObj* pPerson) { m_pCurrentPerson = pPerson; }

    // ---- CBroadcastFrame ----
    // The base has no page views; the derived frames answer their own.
    BOOL HasPageViews() const override;
    void CollectPageViews(std::vector<CBroadcastReceiver*>& views) override;
    void CollectBars(std::vector<Bar>& bars) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    HICON m_hIcon = nullptr;
    // The frame's dialog bars in creation order; the bars are the derived
    // frames' members.
    std::vector<CMorvexControlBar*> m_bars;
    // Owned, deleted with the frame.
    CObject* m_pOwnedBarObjects[3] = {nullptr, nullptr, nullptr};
    CObject* m_pOwnedObjects[3] = {nullptr, nullptr, nullptr};
    BOOL m_bFirstActivation = TRUE;
    BOOL m_bClientCreated = FALSE;
    BOOL m_bFlag3 = FALSE;
    // Set by the main frame when it shows hidden child frames.
    BOOL m_bShown = FALSE;
    int m_nLowerPaneHeight = 125;
    int m_nClientWidth = 0;
    int m_nClientHeight = 0;
    CMorvexObj* m_pFileObject = nullptr;
    CMorvexObj* m_pCurrentPerson = nullptr;
    CDocument* m_pAttachedDocument = nullptr;

protected:
    // Tells the current pane, the bar objects and the file's persons of a
    // derived frame that the object goes; the base has none of them.
    virtual void ReleaseObjectFromFrame(CObject* pObject);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg LRESULT OnReleaseObject(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
};
