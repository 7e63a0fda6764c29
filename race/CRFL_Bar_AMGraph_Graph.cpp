/*
 * Fills a combo box with a racer's graph parameters once the bar gets its first update, and frames
 * the client area in black at each paint. SetRacer has to come before that update, because the
 * list is not built again here.
 */
#include "race/CRFL_Bar_AMGraph_Graph.h"

#include "config/CMOMVX_Devices.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRect.h"
#include "session/race/CMORFL_AnalyseModules.h"
#include "session/race/CMORFL_Person.h"

IMPLEMENT_DYNAMIC(CRFL_Bar_AMGraph_Graph, CRFL_Bar)
IMPLEMENT_DYNCREATE(CRFL_Bar_AMGraph_Graph_Monitor, CRFL_Bar_AMGraph_Graph)
IMPLEMENT_DYNCREATE(CRFL_Bar_AMGraph_Graph_Recall, CRFL_Bar_AMGraph_Graph)

CRFL_Bar_AMGraph_Graph::CRFL_Bar_AMGraph_Graph() : CRFL_Bar(0, 32, 1, 40, 512) {}

void CRFL_Bar_AMGraph_Graph::SetRacer(CMORFL* pRaceFile, CMORFL_Person* pRacer, CMOMVX_Device* pDevice, int)
{
    // A graph bar keeps no bike.
    delete pDevice;
    m_pRaceFile = pRaceFile;
    m_pRacer = pRacer;
}

BOOL CRFL_Bar_AMGraph_Graph::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    if (!CRFL_Bar::Create(pParentWnd, nIDTemplate, nStyle, nID))
        return FALSE;
    return m_chooser.SubclassDlgItem(ChooserId, this);
}

void CRFL_Bar_AMGraph_Graph::OnFirstUpdate()
{
    if (m_chooser.GetSafeHwnd() == nullptr)
        return;
    m_chooser.ResetContent();
    if (m_pRacer != nullptr) {
        m_pRacer->CollectModules();
        const auto& modules = m_pRacer->GetAllModules();
        for (INT_PTR i = 0; i < modules.GetSize(); ++i) {
            CMORFL_AnalyseModule* pModule = modules[i];
            // Type ids 3430 to 3439 are listed, both ends included; 3429 and 3440 are skipped.
            if (pModule->GetTypeId() < 3430 || pModule->GetTypeId() > 3439)
                continue;
            const int nItem = m_chooser.AddString(pModule->GetNotifyName());
            // The item holds the module's bare pointer, so it may be used only while the module
            // lives. The index comes from AddString, since skipped modules make it differ from i.
            m_chooser.SetItemDataPtr(nItem, pModule);
        }
    }
    GetClientRect(&m_rcClient);
    // 150 pixels from the right at a width of 130 leaves a gap of 20.
    m_chooser.SetWindowPos(nullptr, m_rcClient.right - 150, 10, 130, 20, SWP_NOZORDER | SWP_SHOWWINDOW);
}

void CRFL_Bar_AMGraph_Graph::DoPaint(CDC* pDC)
{
    CRFL_Bar::DoPaint(pDC);
    CBrush black;
    black.CreateSolidBrush(RGB(0, 0, 0));
    pDC->FrameRect(&m_rcClient, &black);
}
