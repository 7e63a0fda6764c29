#pragma once
// What the benchmarks of a stored file's pages share: the analysis set to
// run stroke by stroke at full speed, and the file in a recall document on
// a plain window of the headless display with its recalled signals page
// and the analysis side pane, whose active page that signals page is.

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "tools/bench/BenchInstallation.h"
#include "views/documents/CPFL_Document.h"
#include "views/pages/signals/CPFL_View_Signals_Recall.h"
#include "views/panes/analysis/CAnalysisBarView.h"

#include <memory>

namespace benchsetup {

// The pane with the bench's signals page as its active one.
class CBenchPane : public CAnalysisBarView {
public:
    CPFL_View_Signals* pPage = nullptr;

protected:
    CPFL_View_Signals* ActiveSignalsPage() const override { return pPage; }
};

// Stroke mode, full speed, analysis on.
inline void AnalyseByStroke()
{
    g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Type", 1);
    g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Speed", 0);
    g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_OnOff", 1);
}

struct RecalledPages {
    // Opens the stored file with all its module rows in the document, the
    // signals page on its first session's whole interval over rcSignals and
    // the pane over rcPane of a shown parent window of nWidth x nHeight; the
    // pane takes the page as ready.
    void Open(const CString& path, const char* pszParentClass, int nWidth, int nHeight, const CRect& rcSignals,
              const CRect& rcPane)
    {
        auto list = std::make_unique<CMOPFL_RecallFiles>();
        pFile = OpenStoredFile(*list, path, TRUE);
        document.m_bAutoDelete = FALSE;
        document.m_pObjectTree = list.release();
        document.GetAnalyseHelper().SetDocumentFile(pFile);
        WNDCLASS wc{};
        wc.lpfnWndProc = &DefWindowProc;
        wc.lpszClassName = pszParentClass;
        RegisterClass(&wc);
        hParent = CreateWindowEx(0, pszParentClass, "parent", WS_POPUP | WS_VISIBLE, 0, 0, nWidth, nHeight, nullptr,
                                 nullptr, nullptr, nullptr);
        signals = new CPFL_View_Signals_Recall;
        document.AddView(signals);
        signals->Create(nullptr, "signals", WS_CHILD | WS_VISIBLE, rcSignals, CWnd::FromHandle(hParent), 1, nullptr);
        signals->OnInitialUpdate();
        const CMOID sessionId(CMOPFL_Session::TypeId, 0);
        pSession = dynamic_cast<CMOPFL_Session*>(pFile->FindDescendant(&sessionId));
        signals->SetCurrentInterval(pSession, 0, Interval(0), 0);
        pane = new CBenchPane;
        pane->pPage = signals;
        pane->Create(nullptr, "pane", WS_CHILD | WS_VISIBLE, rcPane, CWnd::FromHandle(hParent), 3, nullptr);
        pane->OnBroadcast(UPD_SIGNAL_VIEW_READY, 0, 0, 0, 0, 0);
    }
    ~RecalledPages()
    {
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
    }
    // The first session's interval i (0 the whole session), or null.
    CMOPFL_Interval* Interval(int i) const
    {
        if (pSession == nullptr || i < 0 || i >= pSession->GetIntervals()->GetChildCount())
            return nullptr;
        return dynamic_cast<CMOPFL_Interval*>(pSession->GetIntervals()->ChildAt(i));
    }

    CPFL_Document_Recall document;
    CMOPFL_Recall* pFile = nullptr;
    CMOPFL_Session* pSession = nullptr;
    HWND hParent = nullptr;
    CPFL_View_Signals_Recall* signals = nullptr;
    CBenchPane* pane = nullptr;
};

}  // namespace benchsetup
