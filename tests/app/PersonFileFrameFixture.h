#pragma once
// The person-file child frames in the real main frame, with small pages and
// bars of the test standing in for the real ones, chosen by name as the
// program would find its own classes.

#include "controls/splitter/CMultiViewSplitter.h"
#include "db/CMOTables.h"
#include "platform/afx/CCmdTarget.h"
#include "model/BroadcastUpdate.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/afx/CPrintInfo.h"
#include "platform/gdi/CDC.h"
#include "tests/app/PersonFileAppFixture.h"
#include "tests/app/ShellFrameFixtures.h"
#include "views/bars/CPFL_Bar.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/documents/CPFL_Document.h"
#include "views/documents/CMorvexFormView.h"
#include "views/documents/CPFL_View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// A page that fills itself with its colour, counts its reloads and the
// keys that reach it, and prints three pages (or refuses to print).
class CTestPage : public CPFL_View {
    DECLARE_DYNAMIC(CTestPage)
public:
    void ReloadData(LONGLONG nSelector) override { reloads.push_back(nSelector); }
    CString FormatSelectionInfo() override { return "Selection: all"; }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        if (refusePrinting)
            return FALSE;
        pInfo->SetMaxPage(3);
        return DoPreparePrinting(pInfo);
    }
    // The period marks asked of the page (group, sub-group, period, flag).
    void DrawOverlay(CDC* pDC, int n1, int n2, int n3, int n4) override
    {
        overlays.push_back({n1, n2, n3, n4});
        overlayDCs += pDC != nullptr ? 1 : 0;
    }
    std::vector<LONGLONG> reloads;
    std::vector<WPARAM> keys;
    std::vector<std::vector<int>> overlays;
    int overlayDCs = 0;
    BOOL refusePrinting = FALSE;

protected:
    CTestPage(ULONGLONG nKind, ULONGLONG nType, COLORREF colour) : CPFL_View(nKind, nType), m_colour(colour) {}
    void OnDraw(CDC* pDC) override
    {
        CPFL_View::OnDraw(pDC);
        pDC->FillSolidRect(&m_rcPlot, m_colour);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN)
            keys.push_back(wParam);
        return CPFL_View::WindowProc(message, wParam, lParam);
    }
    COLORREF m_colour;
};

#define TEST_PAGE(Name, Kind, Type, Colour)                       \
    class Name : public CTestPage {                               \
        DECLARE_DYNCREATE(Name)                                   \
    public:                                                       \
        Name() : CTestPage(Kind, Type, Colour) {}                 \
    };
#include "tests/app/PersonFileTestPages.inc"
#undef TEST_PAGE

// A bar without a template (the real templates come with the real bars):
// it records the codes it hears and its paints; a page set decides where
// it may show.
class CTestBar : public CPFL_Bar {
    DECLARE_DYNAMIC(CTestBar)
public:
    BOOL Create(CWnd* pParentWnd, UINT, UINT nStyle, UINT nID) override
    {
        return CreatePlain(pParentWnd, nStyle, nID);
    }
    BOOL CreatePlain(CWnd* pParentWnd, DWORD dwStyle, UINT nID) override
    {
        return s_nFailingBit == GetBarBit() ? FALSE : CPFL_Bar::CreatePlain(pParentWnd, dwStyle, nID);
    }
    BOOL IsShownForPage(ULONGLONG nPage) override { return nPage == static_cast<ULONGLONG>(-1) || (nPage & pages); }
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override
    {
        CPFL_Bar::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
        codes.push_back(nCode);
    }
    void DoPaint(CDC* pDC) override
    {
        CPFL_Bar::DoPaint(pDC);
        ++paints;
    }
    ULONGLONG pages = 0x7F;
    std::vector<int> codes;
    int paints = 0;
    static inline ULONGLONG s_nFailingBit = 0;

protected:
    // 14 pixels across: high for a bar docked at the top or bottom, wide
    // for one at a side.
    CTestBar(ULONGLONG nBit, BOOL bHorizontal)
    {
        SetBarBit(nBit);
        m_bFixedSize = TRUE;
        m_nOrientation = bHorizontal ? 1 : 0;
        m_nFixedHeight = 14;
        m_nFixedWidth = 14;
    }
};

#define TEST_BAR(Name, Bit, Horizontal)         \
    class Name : public CTestBar {              \
        DECLARE_DYNCREATE(Name)                 \
    public:                                     \
        Name() : CTestBar(Bit, Horizontal) {}   \
    };
#include "tests/app/PersonFileTestBars.inc"
#undef TEST_BAR

// The stand-ins by the names the frames ask for.
const std::map<std::string, CRuntimeClass*>& PersonFileStandIns();

class PersonFileFrameTest : public PersonFileAppTest {
protected:
    void SetUp() override
    {
        PersonFileAppTest::SetUp();
        m_previous = SetPFLClassResolver([this](LPCSTR lpszName) -> CRuntimeClass* {
            asked.push_back(lpszName);
            // A class that cannot be made: the frame leaves the page out as
            // when the program has no such class.
            static CRuntimeClass notInTheProgram{"CNotInTheProgram", 0, 0xFFFF, nullptr, nullptr};
            if (absent.count(lpszName) != 0)
                return &notInTheProgram;
            if (missing.count(lpszName) != 0)
                return nullptr;
            const auto it = PersonFileStandIns().find(lpszName);
            return it != PersonFileStandIns().end() ? it->second : nullptr;
        });
        AddBroadcastDialog(&m_heard);
    }
    void TearDown() override
    {
        RemoveBroadcastDialog(&m_heard);
        CTestBar::s_nFailingBit = 0;
        if (!HasFailure() && std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
            shelltest::RemoveScreenshots(m_shots);
        PersonFileAppTest::TearDown();
        SetPFLClassResolver(m_previous);
    }

    // The program's own pages and bars wherever they exist.
    void UseProgramsOwnPages()
    {
        for (const auto& [name, pClass] : PersonFileStandIns())
            if (CRuntimeClass::FromName(name.c_str()) != nullptr)
                missing.insert(name);
    }
    CPFL_CldFrm* Open(int nTemplate, const char* pszName)
    {
        return OpenPath(nTemplate, MakePersonalFileIn(m_dir, pszName, "Berg"));
    }
    CPFL_CldFrm* OpenPath(int nTemplate, const CString& strPath)
    {
        asked.clear();
        CDocument* pDocument = OpenFile(nTemplate, strPath);
        if (pDocument == nullptr)
            return nullptr;
        POSITION pos = pDocument->GetFirstViewPosition();
        CView* pView = pDocument->GetNextView(pos);
        auto* pFrame = pView != nullptr ? dynamic_cast<CPFL_CldFrm*>(pView->GetParentFrame()) : nullptr;
        // The frames start minimised; the open commands show them maximised.
        if (pFrame != nullptr) {
            MainFrame()->MDIMaximize(pFrame);
            Pump();
        }
        return pFrame;
    }
    std::vector<std::string> AskedWith(const char* pszPart) const
    {
        std::vector<std::string> names;
        for (const std::string& name : asked)
            if (name.find(pszPart) != std::string::npos)
                names.push_back(name);
        return names;
    }
    std::string Shot(const char* name)
    {
        Pump();
        const std::string path = shelltest::ScreenshotPath("morvex_pfl_frame", name);
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(path.c_str())) << path;
        m_shots.push_back(path);
        return path;
    }
    // The resource ids of the main frame's toolbars on screen.
    std::vector<UINT> VisibleToolbars() const
    {
        std::vector<UINT> ids;
        CMorvexToolbars& toolbars = MainFrame()->GetToolbars();
        for (int i = 0; i < toolbars.GetCount(); ++i)
            if (toolbars.GetAt(i)->toolbar.GetSafeHwnd() != nullptr && toolbars.GetAt(i)->toolbar.IsWindowVisible())
                ids.push_back(toolbars.GetAt(i)->wResourceId);
        return ids;
    }
    bool IsToolbarShown(UINT nResourceId) const
    {
        const std::vector<UINT> ids = VisibleToolbars();
        return std::find(ids.begin(), ids.end(), nResourceId) != ids.end();
    }
    // The command's state as the target's update handler leaves it.
    static bool IsCommandEnabled(CCmdTarget* pTarget, UINT nId)
    {
        CTestCmdUI state;
        state.m_nID = nId;
        state.DoUpdate(pTarget, TRUE);
        return state.m_bEnabled != FALSE;
    }
    // A feature column of model A's [DEVICES] row.
    static void SetModelAFeature(const char* pszColumn, int nOn)
    {
        CString sql;
        sql.Format("UPDATE [DEVICES] SET %s = %d WHERE TYPE = 'DE_ZENTROVA'", pszColumn, nOn);
        g_pMOTablesMorvexParameters->GetDatabase()->Execute(sql);
    }
    static int LowerPaneHeight(CPFL_CldFrm& frame)
    {
        int cy = 0;
        int cyMin = 0;
        frame.GetPageSplitter()->GetRowInfo(1, cy, cyMin);
        return cy;
    }

    std::vector<std::string> asked;
    std::set<std::string> missing;
    // Classes the program is taken to lack.
    std::set<std::string> absent;
    CRecordingReceiver m_heard;
    std::vector<std::string> m_shots;

private:
    PFLClassResolver m_previous;
};
