#pragma once
// Rides of model A recorded through the monitor road into files made from
// the staged template, saved and opened again as stored files, each in a
// recall document with its recalled signals page on a shown window of the
// headless display; the analysis side pane runs and fills its grid for each
// page as it does for a ready page whose interval was chosen. The pane is
// handed the page it treats as the active one.

#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/generated/ParametersSets.h"
#include "model/BroadcastUpdate.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Sessions.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/RecordedRideHour.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CPFL_Document.h"
#include "views/pages/signals/CPFL_View_Signals_Recall.h"
#include "views/panes/analysis/CAnalysisBarView.h"
#include "views/reports/CReportElement.h"
#include "views/reports/training/CMvxRep_PersonalFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace trainingreport {

class CHandedPane : public CAnalysisBarView {
public:
    CPFL_View_Signals* pPage = nullptr;

protected:
    CPFL_View_Signals* ActiveSignalsPage() const override { return pPage; }
};

// One stored file in its recall document, with its page.
struct OpenedFile {
    std::unique_ptr<CPFL_Document_Recall> document;
    CMOPFL_Recall* pFile = nullptr;
    CMOPFL_Person* pPerson = nullptr;
    CPFL_View_Signals_Recall* pPage = nullptr;
    CMOPFL_Session* pSession = nullptr;
    CMOPFL_Interval* pWhole = nullptr;
    CGrid_PFL_Analysis* pGrid = nullptr;
};

class TrainingReportTest : public PFLDatabaseTest {
protected:
    void SetUp() override
    {
        PFLDatabaseTest::SetUp();
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Type", 1);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Speed", 0);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_OnOff", 1);
        m_parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 700), nullptr,
                          0);
        m_pane = new CHandedPane;
        ASSERT_TRUE(m_pane->Create(nullptr, "pane", WS_CHILD | WS_VISIBLE, CRect(0, 400, 900, 700), &m_parent, 2,
                                   nullptr));
        SetAnalysesBarView(m_pane);
    }
    void TearDown() override
    {
        SetAnalysesBarView(nullptr);
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        m_files.clear();
        PFLDatabaseTest::TearDown();
    }

    // nSeconds of the scripted ride recorded into a new file of a rider of
    // that last name, saved; answers its path.
    static CString RecordRide(const char* name, const char* pszLastName, int nSeconds)
    {
        const CString path = testsupport::NewModelAPersonalFile(name, pszLastName);
        const int nRecords = nSeconds * testsupport::kRideRecordsPerSecond;
        testsupport::CModelARideRoad road(path, FALSE, 2 * nRecords);
        const std::string bytes = testsupport::RideBytes(nRecords);
        road.Feed(bytes.data(), bytes.size());
        road.View().Stop();
        // The monitor's rider comes from the person list, which the road
        // leaves out: the names are given here.
        const CMOID kPerson(3460, 9);
        if (auto* pPerson = dynamic_cast<CMOPFL_Person*>(road.File()->FindDescendant(&kPerson))) {
            pPerson->m_strFirstName = "Jana";
            pPerson->m_strLastName = pszLastName;
        }
        road.File()->SetModified(TRUE, TRUE, FALSE);
        road.File()->Save();
        return path;
    }

    // The stored file opened with every module row of model A, its page
    // showing the whole session, and the pane's grid filled for it.
    OpenedFile& Open(const CString& path)
    {
        auto opened = std::make_unique<OpenedFile>();
        auto list = std::make_unique<CMOPFL_RecallFiles>();
        opened->pFile = testsupport::OpenModelAStoredFile(*list, path, TRUE);
        opened->document = std::make_unique<CPFL_Document_Recall>();
        opened->document->m_bAutoDelete = FALSE;
        opened->document->m_pObjectTree = list.release();
        opened->document->GetAnalyseHelper().SetDocumentFile(opened->pFile);
        const CMOID kPerson(3460, 9);
        opened->pPerson = dynamic_cast<CMOPFL_Person*>(opened->pFile->FindDescendant(&kPerson));
        opened->pPage = new CPFL_View_Signals_Recall;
        opened->document->AddView(opened->pPage);
        opened->pPage->Create(nullptr, "signals", WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 400), &m_parent,
                              static_cast<UINT>(10 + m_files.size()), nullptr);
        opened->pPage->OnInitialUpdate();
        const CMOID kSession(CMOPFL_Session::TypeId, 0);
        opened->pSession = dynamic_cast<CMOPFL_Session*>(opened->pFile->FindDescendant(&kSession));
        if (opened->pSession != nullptr)
            opened->pWhole = dynamic_cast<CMOPFL_Interval*>(opened->pSession->GetIntervals()->ChildAt(0));
        opened->pPage->SetCurrentInterval(opened->pSession, 0, opened->pWhole, 0);
        m_pane->pPage = opened->pPage;
        m_pane->OnBroadcast(UPD_SIGNAL_VIEW_READY, 0, 0, 0, 0, 0);
        m_pane->OnBroadcast(UPD_INTERVAL_SELECTED, 1, 0, 0, 0, 0);
        user::PumpMessagesUntilIdle();
        opened->pGrid = m_pane->GetGridForFile(opened->pFile);
        m_files.push_back(std::move(opened));
        return *m_files.back();
    }

    // The component rows of model A's training report replaced by these
    // {key, level, used}, in this order.
    struct Row {
        const char* key;
        int nLevel;
        BOOL bUsed;
    };
    static void SetComponentRows(const std::vector<Row>& rows, const char* pszDeviceType = "DE_ZENTROVA")
    {
        CMPA_ReportCompsToDeviceSet* pSet = g_pMPA_ReportCompsToDeviceSet;
        ASSERT_NE(pSet, nullptr);
        ASSERT_TRUE(pSet->DeleteWhere("WHERE DEVICETYPE = ?1 AND TYPE = 'PERSONALFILE'",
                                      {COleVariant(CString(pszDeviceType))}));
        short nId = 500;
        for (const Row& row : rows) {
            pSet->AddNew();
            pSet->m_ID = nId++;
            pSet->m_DeviceType = pszDeviceType;
            pSet->m_Type = "PERSONALFILE";
            pSet->m_ComponentType = row.key;
            pSet->m_Level = static_cast<short>(row.nLevel);
            pSet->m_Visible = TRUE;
            pSet->m_Used = row.bUsed;
            pSet->Update();
        }
    }

    static std::vector<const CTextBox*> Texts(const CReport& report, int nFirst = 0, int nEnd = -1)
    {
        std::vector<const CTextBox*> texts;
        const auto& elements = report.GetElements();
        const int nLast = nEnd < 0 ? static_cast<int>(elements.size()) : nEnd;
        for (int i = nFirst; i < nLast; ++i)
            if (const auto* p = dynamic_cast<const CTextBox*>(elements[static_cast<size_t>(i)]);
                p != nullptr && dynamic_cast<const CPageNum*>(p) == nullptr)
                texts.push_back(p);
        return texts;
    }
    static std::vector<std::string> TextStrings(const CReport& report)
    {
        std::vector<std::string> strings;
        for (const CTextBox* p : Texts(report))
            strings.emplace_back(p->GetText().GetString());
        return strings;
    }
    // The first text box with that text, null without one.
    static const CTextBox* Find(const CReport& report, const char* pszText)
    {
        for (const CTextBox* p : Texts(report))
            if (p->GetText() == pszText)
                return p;
        return nullptr;
    }
    // The page holding element index n.
    static int PageOf(const CReport& report, const CReportElement* pElement)
    {
        const auto& elements = report.GetElements();
        for (int page = 0; page < report.GetPageCount(); ++page)
            for (int i = report.GetPageFirstElement(page); i < report.GetPageEndElement(page); ++i)
                if (elements[static_cast<size_t>(i)] == pElement)
                    return page;
        return -1;
    }
    static int Count(const CReport& report, const char* pszText)
    {
        int n = 0;
        for (const CTextBox* p : Texts(report))
            n += p->GetText() == pszText;
        return n;
    }

    CWnd m_parent;
    CHandedPane* m_pane = nullptr;
    std::vector<std::unique_ptr<OpenedFile>> m_files;
};

} // namespace trainingreport
