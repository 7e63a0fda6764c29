#pragma once
// The child frame of an opened personal file: row 0 of its page splitter
// holds the file's pages (one shown at a time, switched by command), row 1
// an empty form. The pages are made from their classes (the live pages
// and the recalled polar page by bike model); the bars from a table of 32
// rows, each naming its bar class, when the document attaches. A class
// not in the program yet is left out: its page or bar is simply missing.

#include "controls/splitter/CMultiViewSplitter.h"
#include "views/documents/CMorvexCldFrm.h"

#include <array>
#include <functional>
#include <vector>

class CCmdUI;
class CMorvexView;
class CPFL_Bar;
class CView;

// The bar rows of a person-file frame, in the order of their getters.
enum class PFLBarRow : int {
    Sessions = 1, Info, Intervals, Display, ComputerRace, Trainings, ReportPult, Periodes,
    SignalsAxisYLeft, SignalsAxisYRight, SignalsAxisX, SignalsPult, SignalsRanges, SignalsVideo,
    AMStatAxisX, AMStatAxisYLeft, AMStatAxisYRight, AMStatRanges, AMStatPult,
    AMGraphAxisX, AMGraphAxisYLeft, AMGraphAxisYRight, AMGraphPult,
    AMXYplotAxisX, AMXYplotAxisYLeft, AMXYplotAxisYRight, AMXYplotPult, PolarPult,
    XYplotAxisX, XYplotAxisYLeft, XYplotAxisYRight, XYplotPult,
};
inline constexpr int PFLBarRowCount = 32;
inline constexpr int PFLPeriodesBarCount = 8;

struct PFLBarRowInfo {
    PFLBarRow row;
    const char* pszClass;      // without the frame kind's "_Monitor" / "_Recall"
    UINT nId;
    UINT nTemplate;            // 0: made without a template
    DWORD dwMonitorStyle;
    DWORD dwRecallStyle;
    int nMonitorOrder;         // 0: not made in that frame kind
    BOOL bMonitorOn;
    int nRecallOrder;
    BOOL bRecallOn;
};
const PFLBarRowInfo& GetPFLBarRowInfo(PFLBarRow row);

// The page class of a bike model: document code "MO" or "RE", page code
// ("SIG", "AMG", "AMX", "POL", "XYP") and device type, any letter case.
// Null when no row matches.
const char* LookupPerModelPageClass(LPCTSTR lpszDocument, LPCTSTR lpszPage, LPCTSTR lpszDeviceType);

// The classes of the pages and bars by name. Tests put stand-ins in place
// of classes the program lacks; the answer of the function goes first.
using PFLClassResolver = std::function<CRuntimeClass*(LPCSTR)>;
PFLClassResolver SetPFLClassResolver(PFLClassResolver resolver);
CRuntimeClass* FindPFLClass(LPCSTR lpszClassName);

class CPFL_CldFrm : public CMorvexCldFrm {
    DECLARE_DYNAMIC(CPFL_CldFrm)
    DECLARE_MESSAGE_MAP()
public:
    ~CPFL_CldFrm() override;

    // 16 monitor, 32 recall.
    virtual ULONGLONG GetDocumentKind() const = 0;

    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // Keeps the document, then creates the bars.
    void AttachDocument(CDocument* pDocument) override;
    // The file's first rider becomes the frame's current person, the
    // rider its pages and bars show; none without a file.
    void SetFileObject(CMorvexObj* pFileObject) override;
    // The page switch: menu and toolbars of the page's key follow.
    void SwitchView(ULONGLONG nViewType, BOOL bForce, BOOL bNotify) override;
    // The two splitter rows: the lower one 125 pixels while the display
    // bar is on, else 0.
    void RelayoutViews(int nWhich) override;
    CMultiViewSplitter* GetPageSplitter() const override;

    BOOL HasPageViews() const override;
    void CollectPageViews(std::vector<CBroadcastReceiver*>& views) override;

    // --- Pages ---
    CView* GetPageView(ULONGLONG nPageId) const;
    CView* GetSignalsView() const { return GetPageView(1); }
    CView* GetReportView() const { return GetPageView(2); }
    CView* GetAMStatView() const { return GetPageView(4); }
    CView* GetAMGraphView() const { return GetPageView(8); }
    CView* GetAMXYplotView() const { return GetPageView(16); }
    CView* GetPolarView() const { return GetPageView(32); }
    CView* GetXYplotView() const { return GetPageView(64); }
    // The id of the page row 0 shows; 0 when none.
    ULONGLONG GetShownPageId() const;

    // --- Bars: getter, switched-on query and show per row ---
    CPFL_Bar* GetBar(PFLBarRow row, int nIndex = 0) const;
    BOOL IsBarOn(PFLBarRow row) const;
    // The periodes row shows or hides all eight.
    void ShowRowBar(PFLBarRow row, BOOL bToggle, BOOL bShow);

#define PFL_BAR_ROW(Row)                                                                  \
    CPFL_Bar* Get##Row##Bar() const { return GetBar(PFLBarRow::Row); }                    \
    BOOL Is##Row##BarOn() const { return IsBarOn(PFLBarRow::Row); }                       \
    void Show##Row##Bar(BOOL bToggle, BOOL bShow) { ShowRowBar(PFLBarRow::Row, bToggle, bShow); }
    PFL_BAR_ROW(Sessions)
    PFL_BAR_ROW(Info)
    PFL_BAR_ROW(Intervals)
    PFL_BAR_ROW(Display)
    PFL_BAR_ROW(ComputerRace)
    PFL_BAR_ROW(Trainings)
    PFL_BAR_ROW(ReportPult)
    PFL_BAR_ROW(SignalsAxisYLeft)
    PFL_BAR_ROW(SignalsAxisYRight)
    PFL_BAR_ROW(SignalsAxisX)
    PFL_BAR_ROW(SignalsPult)
    PFL_BAR_ROW(SignalsRanges)
    PFL_BAR_ROW(SignalsVideo)
    PFL_BAR_ROW(AMStatAxisX)
    PFL_BAR_ROW(AMStatAxisYLeft)
    PFL_BAR_ROW(AMStatAxisYRight)
    PFL_BAR_ROW(AMStatRanges)
    PFL_BAR_ROW(AMStatPult)
    PFL_BAR_ROW(AMGraphAxisX)
    PFL_BAR_ROW(AMGraphAxisYLeft)
    PFL_BAR_ROW(AMGraphAxisYRight)
    PFL_BAR_ROW(AMGraphPult)
    PFL_BAR_ROW(AMXYplotAxisX)
    PFL_BAR_ROW(AMXYplotAxisYLeft)
    PFL_BAR_ROW(AMXYplotAxisYRight)
    PFL_BAR_ROW(AMXYplotPult)
    PFL_BAR_ROW(PolarPult)
    PFL_BAR_ROW(XYplotAxisX)
    PFL_BAR_ROW(XYplotAxisYLeft)
    PFL_BAR_ROW(XYplotAxisYRight)
    PFL_BAR_ROW(XYplotPult)
#undef PFL_BAR_ROW
    CPFL_Bar* GetPeriodesBar(int nIndex) const { return GetBar(PFLBarRow::Periodes, nIndex); }
    BOOL IsPeriodesBarOn() const { return IsBarOn(PFLBarRow::Periodes); }
    void ShowPeriodesBar(BOOL bToggle, BOOL bShow) { ShowRowBar(PFLBarRow::Periodes, bToggle, bShow); }

protected:
    CPFL_CldFrm();

    // The pages of the frame kind in the order they are added.
    struct PageEntry {
        ULONGLONG nPageId;
        const char* pszClass;      // null: from the per-model table
        const char* pszPageCode;
    };
    virtual std::vector<PageEntry> GetPageEntries() const = 0;
    const char* DocumentCode() const { return GetDocumentKind() == 16 ? "MO" : "RE"; }
    void CreateBars();
    void ReleaseObjectFromFrame(CObject* pObject) override;

    afx_msg void OnSwitchPage(UINT nId);
    afx_msg void OnUpdateSwitchPage(CCmdUI* pCmdUI);
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

    CMultiViewSplitter m_splitter;
    // Per row (index row - 1) the bars made; the periodes row holds eight.
    std::array<std::vector<CPFL_Bar*>, PFLBarRowCount> m_rowBars;
};

class CPFL_CldFrm_Monitor : public CPFL_CldFrm {
    DECLARE_DYNCREATE(CPFL_CldFrm_Monitor)
public:
    CPFL_CldFrm_Monitor();
    ~CPFL_CldFrm_Monitor() override;
    ULONGLONG GetDocumentKind() const override { return 16; }

protected:
    std::vector<PageEntry> GetPageEntries() const override;
};

class CPFL_CldFrm_Recall : public CPFL_CldFrm {
    DECLARE_DYNCREATE(CPFL_CldFrm_Recall)
public:
    CPFL_CldFrm_Recall();
    ~CPFL_CldFrm_Recall() override;
    ULONGLONG GetDocumentKind() const override { return 32; }

protected:
    std::vector<PageEntry> GetPageEntries() const override;
};
