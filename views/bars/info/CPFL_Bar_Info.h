#pragma once
// The one-line info bar of a person-file frame: which session and interval
// the pages show, with start, end and length, and on the report page also
// the page line at the right. It repaints on every broadcast.

#include "controls/windows/CColorStatic.h"
#include "platform/gdi/CGdiObject.h"
#include "views/bars/CPFL_Bar.h"

class CPFL_Bar_Info : public CPFL_Bar {
    DECLARE_DYNAMIC(CPFL_Bar_Info)
public:
    static constexpr UINT kInfoTextId = 8069;
    static constexpr UINT kPageTextId = 8070;
    // Room the page line takes at the right on the report page.
    static constexpr int kPageTextRoom = 80;

    CPFL_Bar_Info();
    ~CPFL_Bar_Info() override;

    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    void DoPaint(CDC* pDC) override;
    BOOL IsShownForPage(ULONGLONG nPage) override;

    // Places and fills the two texts for the page the frame shows.
    void DrawInfo();

    CColorStatic& GetInfoText() { return m_infoText; }
    CColorStatic& GetPageText() { return m_pageText; }

    // The frame's report page (recall frames only).
    CView* m_pReportView = nullptr;

protected:
    void BindFrame(CMorvexCldFrm* pFrame, BOOL bWithReport);

    CColorStatic m_infoText;
    CColorStatic m_pageText;
    // Sized to the bar, like the intervals bar's tabs.
    CFont m_font;
};

class CPFL_Bar_Info_Monitor : public CPFL_Bar_Info {
    DECLARE_DYNCREATE(CPFL_Bar_Info_Monitor)
public:
    void BindView(CMorvexCldFrm* pFrame) override { BindFrame(pFrame, FALSE); }
};

class CPFL_Bar_Info_Recall : public CPFL_Bar_Info {
    DECLARE_DYNCREATE(CPFL_Bar_Info_Recall)
public:
    void BindView(CMorvexCldFrm* pFrame) override { BindFrame(pFrame, TRUE); }
};
