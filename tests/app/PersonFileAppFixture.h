#pragma once
// The program started over a working directory made from the staged
// installation, in which personal files open through its own document
// templates. The page and bar classes that later parts of the program
// bring are stood in for by the test's own, chosen by name.

#include "app/CMainFrame.h"
#include "app/CMorvexDocTemplate.h"
#include "model/COpenFileHelper.h"
#include "platform/afx/CDocument.h"
#include "platform/afx/CView.h"
#include "platform/user/MessageQueue.h"
#include "tests/app/AppTestSupport.h"

#include <functional>
#include <optional>
#include <string>

// A page that draws nothing: what a template's first view is until the
// real pages are part of the program.
class CStandInPageView : public CView {
    DECLARE_DYNCREATE(CStandInPageView)
protected:
    void OnDraw(CDC*) override {}
};

class CPersonFileTestApp : public CTestMorvexApp {
public:
    // Answers first for a name; null lets the program's own class answer,
    // and a template view the program lacks becomes the stand-in page.
    std::function<CRuntimeClass*(LPCSTR)> standIns;

protected:
    CRuntimeClass* FindTemplateClass(LPCSTR lpszClassName) override
    {
        if (standIns)
            if (CRuntimeClass* pClass = standIns(lpszClassName))
                return pClass;
        if (CRuntimeClass* pClass = CMorvexApp::FindTemplateClass(lpszClassName))
            return pClass;
        return CString(lpszClassName).Find("_View_") >= 0 ? RUNTIME_CLASS(CStandInPageView) : nullptr;
    }
};

class PersonFileAppTest : public AppWorkingDirectoryTest {
protected:
    void SetUp() override
    {
        AppWorkingDirectoryTest::SetUp();
        if (HasFatalFailure())
            return;
        SetParameter("WorkingMode", "WORKINGMODE_OFW_SCIENTIFIC");
        BeforeStart();
        ASSERT_TRUE(m_app->InitInstance());
        m_app->MarkStartupComplete();
        Pump();
        m_ui.Clear();
    }
    void TearDown() override
    {
        EndStartedApp(*m_app);
        m_app.reset();
        AppWorkingDirectoryTest::TearDown();
    }
    // Set-up of a derived fixture before the program starts.
    virtual void BeforeStart() {}

    static void Pump() { user::PumpMessagesUntilIdle(); }
    CMainFrame* MainFrame() const { return dynamic_cast<CMainFrame*>(m_app->m_pMainWnd); }

    // The templates of the scientific mode.
    static constexpr int MonitorTemplate() { return 4; }
    static constexpr int RecallTemplate() { return 8; }

    // Opens the file as the open commands do: the file's [GENERAL] rider
    // is the list's entry.
    CDocument* OpenFile(int nTemplateId, const CString& strPath)
    {
        COpenFileHelper files;
        files.AddFile(strPath, "", "", "SDE_ZENTROVA");
        CDocument* pDocument = m_app->OpenFileDocument(nTemplateId, &files);
        Pump();
        return pDocument;
    }
    // Closes as the frame's close does; the document is gone after.
    static void CloseNow(CDocument* pDocument)
    {
        ASSERT_NE(pDocument, nullptr);
        pDocument->OnCloseDocument();
        Pump();
    }

    std::optional<CPersonFileTestApp> m_app{std::in_place};
};
