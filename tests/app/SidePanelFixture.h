#pragma once
// The side-panel pages in the real main frame on the recorded hour: until
// the control-panel bars come, a stand-in bar in the frame's bar row holds
// the roll-up container with the program's own pages, given the bar and
// the page's view, and forwards the view's list link to them as the bars
// will.

#include "controls/dialogbase/CRollupCtrl.h"
#include "dialogs/panels/CDlgPFL_Pult3DColors.h"
#include "dialogs/panels/CDlgPFL_Pult3DProperties.h"
#include "dialogs/panels/CDlgPFL_PultAMGraph.h"
#include "dialogs/panels/CDlgPFL_PultAMStat.h"
#include "dialogs/panels/CDlgPFL_PultAMXYplot.h"
#include "dialogs/panels/CDlgPFL_PultPolar.h"
#include "dialogs/panels/CDlgPFL_PultPolarPAM.h"
#include "dialogs/panels/CDlgPFL_PultSignals.h"
#include "dialogs/panels/CDlgPFL_PultXYplots.h"
#include "dialogs/panels/CDlgPFL_ReportPult.h"
#include "plot3d/CPlotData.h"
#include "views/bars/CAMStatPultBarLink.h"
#include "views/bars/CReportPultBarLink.h"
#include "views/bars/CSignalsPultBarLink.h"
#include "platform/afx/CMenu.h"
#include "tests/app/DefinitionEditorsFixture.h"
#include "views/bars/CPFL_Bar.h"
#include "views/pages/amgraph/CPFL_View_AMGraph.h"
#include "views/pages/amxyplot/CPFL_View_AMXYplot.h"
#include "views/pages/polar/CPFL_View_Polar.h"
#include "views/pages/xyplot/CPFL_View_XYplot.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace sidepaneltest {

// One page of the roll-up. The caption is also the key by which the page is found again, so it
// must differ from the others in its bar and match the literal used in the accessor.
struct PageSpec {
    const char* pszCaption;
    UINT nTemplate;
    CRuntimeClass* pClass;
    // A page with false here is inserted all the same, only left collapsed.
    bool bExpanded;
    // The page is given the plot's settings record, else the bar.
    bool bPlotSettings = false;
};

// One class answers all the links, whichever pages it holds. The three list links need their page
// to be in this bar; the signals, polar, statistics and report calls test for it first and
// otherwise do nothing or return null.
class CStandInPanelBar : public CPFL_Bar,
                         public CAMGraphListLink,
                         public CAMXYplotListLink,
                         public CXYplotListLink,
                         public CSignalsPultBarLink,
                         public CPolarPultLink,
                         public CAMStatPultBarLink,
                         public CReportPultBarLink {
public:
    // The unnamed second argument is ignored, so both ways of creating the bar build the same
    // plain one.
    BOOL Create(CWnd* pParentWnd, UINT, UINT nStyle, UINT nID) override { return CreatePlain(pParentWnd, nStyle, nID); }
    BOOL CreatePlain(CWnd* pParentWnd, DWORD dwStyle, UINT nID) override
    {
        if (!CPFL_Bar::CreatePlain(pParentWnd, dwStyle, nID))
            return FALSE;
        // The empty rectangle is enough here, since WindowProc gives the container its size on the
        // next WM_SIZE.
        if (!rollup.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(-1)))
            return FALSE;
        // For the signals bar this inserts Signals, Properties and Colors in that order. The
        // reverse loop then skips the collapsed Colors and expands Properties, then Signals, so
        // the top page is the last one scrolled into view.
        for (const PageSpec& spec : m_specs) {
            // The cast on one arm gives the conditional the type CObject*, to which the bar itself
            // then converts.
            CObject* pContext = spec.bPlotSettings ? static_cast<CObject*>(&plotData) : this;
            rollup.InsertPage(spec.pszCaption, spec.nTemplate, spec.pClass, pContext, m_pageView, -1);
        }
        // Expanded bottom up, as the bars do, each scrolled into view.
        for (auto it = m_specs.rbegin(); it != m_specs.rend(); ++it)
            if (it->bExpanded)
                rollup.ExpandPage(rollup.FindPage(it->pszCaption), TRUE, TRUE);
        return TRUE;
    }
    // A frame of another class makes the cast null, and both view pointers are then cleared
    // instead of keeping those of an earlier frame.
    void BindView(CMorvexCldFrm* pFrame) override
    {
        m_frame = dynamic_cast<CPFL_CldFrm*>(pFrame);
        m_pageView = m_frame != nullptr ? m_frame->GetPageView(m_nPage) : nullptr;
        m_signalsView = m_frame != nullptr ? m_frame->GetSignalsView() : nullptr;
    }
    // The argument is a mask: a bar with page bit 32 answers true for 32 and for 33, but not for
    // 16. All bits set stands for every page.
    BOOL IsShownForPage(ULONGLONG nPage) override
    {
        return nPage == static_cast<ULONGLONG>(-1) || (nPage & m_nPage) != 0;
    }
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override
    {
        // The base handles the code before it is recorded, so a broadcast that reaches this bar
        // during that handling is listed ahead of the one that caused it.
        CPFL_Bar::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
        codes.push_back(nCode);
    }

    // The cast also checks the class: a page of another type under the caption gives null, not a
    // wrongly typed pointer.
    template <class Page>
    Page* PageOf(const char* pszCaption) const
    {
        return dynamic_cast<Page*>(rollup.FindPageDlg(pszCaption));
    }

    // ---- The views' links, forwarded ----
    CDlgPFL_PultAMGraph* Graphs() const { return PageOf<CDlgPFL_PultAMGraph>("AMGraph"); }
    // The page is looked up afresh on each call, so no page pointer has to be kept in step with
    // the container.
    int GetGraphRowCount() const override { return Graphs()->GetRowCount(); }
    int GetSelectedGraphCount() const override { return Graphs()->GetSelectedCount(); }
    void FillGraphList() override { Graphs()->FillGraphList(); }
    void AddGraph() override { Graphs()->AddGraph(); }
    void EditSelectedGraph() override { Graphs()->EditSelectedGraph(); }
    void DeleteSelectedGraph() override { Graphs()->DeleteSelectedGraph(); }
    void DeleteAllGraphs() override { Graphs()->DeleteAllGraphs(); }
    void EditGraphComment() override { Graphs()->EditGraphComment(); }

    CDlgPFL_PultAMXYplot* AMPlots() const { return PageOf<CDlgPFL_PultAMXYplot>("AMXYplot"); }
    // These names say Plot where the next group says XYplot; the difference is what lets one class
    // override both list links.
    int GetPlotRowCount() const override { return AMPlots()->GetRowCount(); }
    int GetSelectedPlotCount() const override { return AMPlots()->GetSelectedCount(); }
    void FillPlotList() override { AMPlots()->FillPlotList(); }
    void AddPlot() override { AMPlots()->AddPlot(); }
    void EditSelectedPlot() override { AMPlots()->EditSelectedPlot(); }
    void DeleteSelectedPlot() override { AMPlots()->DeleteSelectedPlot(); }
    void DeleteAllPlots() override { AMPlots()->DeleteAllPlots(); }
    void EditPlotComment() override { AMPlots()->EditPlotComment(); }

    CDlgPFL_PultXYplots* XYPlots() const { return PageOf<CDlgPFL_PultXYplots>("XYplots"); }
    int GetXYplotRowCount() const override { return XYPlots()->GetRowCount(); }
    int GetSelectedXYplotCount() const override { return XYPlots()->GetSelectedCount(); }
    void FillXYplotList() override { XYPlots()->FillXYplotList(); }
    void AddXYplot() override { XYPlots()->AddXYplot(); }
    void EditSelectedXYplot() override { XYPlots()->EditSelectedXYplot(); }
    void DeleteSelectedXYplot() override { XYPlots()->DeleteSelectedXYplot(); }
    void DeleteAllXYplots() override { XYPlots()->DeleteAllXYplots(); }
    void EditXYplotFromView() override { XYPlots()->EditXYplotFromView(); }

    // A bar without the Signals page, such as the polar one, answers null.
    CMOPFL_Signal* GetSelectedSignal() const override
    {
        const auto* pPage = PageOf<CDlgPFL_PultSignals>("Signals");
        return pPage != nullptr ? pPage->GetSelectedSignal() : nullptr;
    }

    // Refills whichever of the two pages this bar holds, the signal grid before the module
    // properties.
    void RefillPages() override
    {
        if (auto* pPage = PageOf<CDlgPFL_PultPolar>("Polar"))
            pPage->FillGrid();
        if (auto* pPage = PageOf<CDlgPFL_PultPolarPAM>("Analysis modules"))
            pPage->FillModuleProperties();
    }

    // Null on every bar but the statistics one, which is why both callers test it.
    CDlgPFL_PultAMStat* Statistics() const { return PageOf<CDlgPFL_PultAMStat>("AMStat"); }
    void RefreshFilterAndModules() override
    {
        if (auto* pPage = Statistics())
            pPage->RefreshFilterAndModules();
    }
    void FocusModuleList() override
    {
        if (auto* pPage = Statistics())
            pPage->FocusModuleList();
    }

    void RefillReportComponents() override
    {
        if (auto* pPage = PageOf<CDlgPFL_ReportPult>("Report"))
            pPage->FillReportProperties();
    }

    // Public, because tests refresh the pages through it after opening a file.
    CRollupCtrl rollup;
    // The settings the 3-D pages are given, until the plot has its own.
    CPlotData plotData;
    // Broadcast codes in the order their handling ended. Nothing here clears the list, so a count
    // covers the whole life of the bar.
    std::vector<int> codes;

protected:
    // The two bits are separate numberings: nBit goes to SetBarBit, while nPage picks the page's
    // view and decides when the bar is shown.
    CStandInPanelBar(ULONGLONG nBit, ULONGLONG nPage, std::vector<PageSpec> specs)
        : m_nPage(nPage), m_specs(std::move(specs))
    {
        SetBarBit(nBit);
        m_bFixedSize = TRUE;
        m_nOrientation = 0;
        m_nFixedWidth = 180;
    }
    // The container fills the bar, less a pixel at each side and two at the top.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT result = CPFL_Bar::WindowProc(message, wParam, lParam);
        // A WM_SIZE can arrive while the base bar is being created, before the roll-up has a
        // window; it is passed over then.
        if (message == WM_SIZE && rollup.GetSafeHwnd() != nullptr) {
            CRect client;
            GetClientRect(&client);
            // A client area of 180 by 500 gives a container at (1, 2) of 178 by 498, which reaches
            // the bottom edge.
            rollup.MoveWindow(client.left + 1, client.top + 2, client.Width() - 2, client.Height() - 2, TRUE);
        }
        return result;
    }

    ULONGLONG m_nPage;
    // Kept from construction because the pages are built only later, in CreatePlain. The captions
    // are bare pointers, so they must be literals or outlive the bar.
    std::vector<PageSpec> m_specs;
};

// Dynamic creation can pass no arguments, so each concrete bar has a default constructor that
// holds everything in which it differs from the others.
class CStandInAMGraphBar : public CStandInPanelBar {
    DECLARE_DYNCREATE(CStandInAMGraphBar)
public:
    CStandInAMGraphBar()
        : CStandInPanelBar(0x40000, 8, {{"AMGraph", IDD_PFL_PULT_AMGRAPH, RUNTIME_CLASS(CDlgPFL_PultAMGraph), true}})
    {
    }
};

class CStandInAMXYplotBar : public CStandInPanelBar {
    DECLARE_DYNCREATE(CStandInAMXYplotBar)
public:
    CStandInAMXYplotBar()
        : CStandInPanelBar(0x200000, 16,
                           {{"AMXYplot", IDD_PFL_PULT_AMXYPLOT, RUNTIME_CLASS(CDlgPFL_PultAMXYplot), true}})
    {
    }
};

// The caption is plural, unlike AMXYplot, and XYPlots() searches for exactly this spelling.
class CStandInXYplotBar : public CStandInPanelBar {
    DECLARE_DYNCREATE(CStandInXYplotBar)
public:
    CStandInXYplotBar()
        : CStandInPanelBar(0x2000000, 64, {{"XYplots", IDD_PFL_PULT_XYPLOTS, RUNTIME_CLASS(CDlgPFL_PultXYplots), true}})
    {
    }
};

// The fourth value of a spec is bExpanded and the fifth bPlotSettings: Colors, with false and
// true, starts collapsed and is given plotData, while Signals leaves the fifth out and is given
// the bar.
class CStandInSignalsBar : public CStandInPanelBar {
    DECLARE_DYNCREATE(CStandInSignalsBar)
public:
    CStandInSignalsBar()
        : CStandInPanelBar(0x800, 1,
                           {{"Signals", IDD_PFL_PULT_SIGNALS, RUNTIME_CLASS(CDlgPFL_PultSignals), true},
                            {"Properties", IDD_PFL_PULT_3D_PROPERTIES, RUNTIME_CLASS(CDlgPFL_Pult3DProperties), true, true},
                            {"Colors", IDD_PFL_PULT_3D_COLORS, RUNTIME_CLASS(CDlgPFL_Pult3DColors), false, true}})
    {
    }
};

// Holds both pages that RefillPages looks for.
class CStandInPolarBar : public CStandInPanelBar {
    DECLARE_DYNCREATE(CStandInPolarBar)
public:
    CStandInPolarBar()
        : CStandInPanelBar(0x1000000, 32,
                           {{"Polar", IDD_PFL_PULT_POLAR, RUNTIME_CLASS(CDlgPFL_PultPolar), true},
                            {"Analysis modules", IDD_PFL_PULT_POLAR_PAM, RUNTIME_CLASS(CDlgPFL_PultPolarPAM), true}})
    {
    }
};

class CStandInAMStatBar : public CStandInPanelBar {
    DECLARE_DYNCREATE(CStandInAMStatBar)
public:
    CStandInAMStatBar()
        : CStandInPanelBar(0x10000, 4, {{"AMStat", IDD_PFL_PULT_AMSTAT, RUNTIME_CLASS(CDlgPFL_PultAMStat), true}})
    {
    }
};

// Its bar bit 0x8 equals the graph bar's page bit 8 without conflict, since the two kinds of bit
// are never compared with each other here.
class CStandInReportBar : public CStandInPanelBar {
    DECLARE_DYNCREATE(CStandInReportBar)
public:
    CStandInReportBar()
        : CStandInPanelBar(0x8, 2, {{"Report", IDD_PFL_PULT_REPORT, RUNTIME_CLASS(CDlgPFL_ReportPult), true}})
    {
    }
};

// The menu the main frame tracks, read when its loop first idles (the
// frame hears WM_ENTERIDLE), then the loop ended.
class CMenuProbe {
public:
    // Takes over the frame's window procedure for the life of the probe. The static pointer is set
    // first because Proc reads it from the first message on. It holds one probe, so two must not
    // live at the same time.
    explicit CMenuProbe(HWND hFrame) : m_hFrame(hFrame)
    {
        s_pProbe = this;
        m_previous = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtr(hFrame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CMenuProbe::Proc)));
    }
    // The old procedure goes back before the pointer is cleared, as Proc needs the pointer for
    // every message it gets.
    ~CMenuProbe()
    {
        ::SetWindowLongPtr(m_hFrame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
        s_pProbe = nullptr;
    }
    // A copy would put the old procedure back a second time.
    CMenuProbe(const CMenuProbe&) = delete;
    CMenuProbe& operator=(const CMenuProbe&) = delete;

    // Command ids from top to bottom, at the same indexes as enabled. An item that opens a submenu
    // appears as -1.
    std::vector<int> shown;
    // Whether the update handlers left each item enabled.
    std::vector<bool> enabled;
    bool probed = false;

private:
    // A window procedure has no this, so the probe is reached through the static pointer.
    static LRESULT Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        CMenuProbe* pProbe = s_pProbe;
        if (message == WM_ENTERIDLE && pProbe != nullptr && !pProbe->probed) {
            // Modal dialogs send WM_ENTERIDLE too. Without a tracked menu, probed stays false and
            // a later idle message tries again.
            if (HMENU hMenu = AfxGetTrackingMenu(hWnd)) {
                pProbe->probed = true;
                for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
                    pProbe->shown.push_back(static_cast<int>(::GetMenuItemID(hMenu, i)));
                    // Asked by position, because separators have no id of their own to ask by.
                    const UINT state = ::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
                    pProbe->enabled.push_back((state & (MF_GRAYED | MF_DISABLED)) == 0);
                }
                ::EndMenu();
            }
        }
        // The frame still gets every message, including the idle one that was just used.
        return ::CallWindowProc(pProbe->m_previous, hWnd, message, wParam, lParam);
    }

    HWND m_hFrame;
    WNDPROC m_previous = nullptr;
    static inline CMenuProbe* s_pProbe = nullptr;
};

class SidePanelTest : public defeditortest::DefinitionEditorTest {
protected:
    void SetUp() override
    {
        DefinitionEditorTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so it has to be tested
        // for here.
        if (HasFatalFailure())
            return;
        // The lambda captures the fixture and so must not outlive it. It reads m_previousResolver
        // when called, by which time the assignment has been made.
        m_previousResolver = SetPFLClassResolver([this](LPCSTR lpszName) -> CRuntimeClass* {
            const std::string name = lpszName;
            if (name == "CPFL_Bar_AMGraph_Pult_Recall")
                return RUNTIME_CLASS(CStandInAMGraphBar);
            if (name == "CPFL_Bar_AMXYplot_Pult_Recall")
                return RUNTIME_CLASS(CStandInAMXYplotBar);
            if (name == "CPFL_Bar_XYplot_Pult_Recall")
                return RUNTIME_CLASS(CStandInXYplotBar);
            if (name == "CPFL_Bar_Polar_Pult_Recall")
                return RUNTIME_CLASS(CStandInPolarBar);
            if (name == "CPFL_Bar_AMStat_Pult_Recall")
                return RUNTIME_CLASS(CStandInAMStatBar);
            if (name == "CPFL_Bar_Report_Pult_Recall")
                return RUNTIME_CLASS(CStandInReportBar);
            if (name == "CPFL_Bar_Signals_Pult_Recall")
                return RUNTIME_CLASS(CStandInSignalsBar);
            // Every other class name goes to the resolver that was there before, if there was one.
            return m_previousResolver ? m_previousResolver(lpszName) : nullptr;
        });
    }
    void TearDown() override
    {
        // Put back first, so that the base teardown already runs without the lambda.
        SetPFLClassResolver(m_previousResolver);
        DefinitionEditorTest::TearDown();
    }

    template <class Bar>
    static Bar* BarOf(CPFL_CldFrm* pFrame, PFLBarRow row)
    {
        return dynamic_cast<Bar*>(pFrame->GetBar(row));
    }
    // The index in the result is the row number, which lets a test search for a name and use its
    // position as the row.
    static std::vector<std::string> Column(CMorvexUCGrid& grid, int col)
    {
        std::vector<std::string> texts;
        for (long row = 0; row < grid.GetNumberRows(); ++row)
            texts.push_back(CString(grid.QuickGetText(col, row)).GetString());
        return texts;
    }
    static long CountOf(const std::vector<int>& codes, int code)
    {
        return static_cast<long>(std::count(codes.begin(), codes.end(), code));
    }
    // The menu a right press on the list's row opens, by its ids.
    std::vector<int> RightPressMenu(CMorvexUCGrid& grid, long row)
    {
        // Must stand before the click: the menu runs a modal loop, and the probe is what ends it.
        CMenuProbe probe(MainFrame()->GetSafeHwnd());
        CRect cell;
        EXPECT_TRUE(grid.GetCellRect(0, row, &cell));
        // The middle of the row's first cell, turned from client to screen coordinates for the
        // click.
        POINT at = cell.CenterPoint();
        ::ClientToScreen(grid.m_hWnd, &at);
        CHeadlessDisplay::ClickAt(at, VK_RBUTTON);
        Pump();
        // A press that opens no menu fails here and returns an empty list.
        EXPECT_TRUE(probe.probed);
        return probe.shown;
    }
    // The key as the list hears it let go (the grid's own tests press
    // them through the display; here a dialog the key opens must find its
    // driver waiting).
    void KeyUpOn(CMorvexUCGrid& grid, UINT key)
    {
        // The handler takes a pointer to the key, so it is given a local copy.
        UINT vcKey = key;
        grid.OnKeyUp(&vcKey, FALSE);
        Pump();
    }

    PFLClassResolver m_previousResolver;
};

}  // namespace sidepaneltest
