/*
 * Implements the views of the race page and the lookup that picks a monitor class for a device
 * type. OnInitialUpdate runs the base first, fills the icon id, announces the page with the form's
 * own GetReadyCode, and only then marks the view initialised and shows the bars through
 * ReloadData. Broadcast codes enter at OnBroadcast and pass down the class chain to the base
 * before the window is invalidated. The monitor and recall forms share this code and hand the base
 * constructor a different document kind, 256 or 512.
 */
#include "race/CRFL_View_Race.h"

#include "model/MorvexHelpers.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/gdi/CDC.h"
#include "race/CRFL_Document.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CMorvexCldFrm.h"

// The race base is DYNAMIC and not DYNCREATE because GetReadyCode is pure virtual, so no object of
// this class can be created; the concrete forms below can be.
IMPLEMENT_DYNAMIC(CRFL_View_Race, CRFL_View)
IMPLEMENT_DYNCREATE(CRFL_View_Race_Monitor, CRFL_View_Race)
IMPLEMENT_DYNCREATE(CRFL_View_Race_Monitor_ZentRova, CRFL_View_Race_Monitor)
IMPLEMENT_DYNCREATE(CRFL_View_Race_Monitor_ZentRovaB, CRFL_View_Race_Monitor)
IMPLEMENT_DYNCREATE(CRFL_View_Race_Recall, CRFL_View_Race)

namespace {

// The bars of the race page: race tracks, both distance scales and the
// semaphore.
constexpr DWORD kRaceBarsKindMask = 0x10000000;
constexpr DWORD kRaceBarsViewMask = 12;
constexpr int kRacePictureSize = 4;

struct RaceViewClassRow {
    const char* pszModeKey;
    const char* pszViewKey;
    const char* pszDeviceType;
    CRuntimeClass* pClass;
};

const RaceViewClassRow kRaceViewClasses[] = {
    {"MO", "RAC", "DE_ZENTROVA", RUNTIME_CLASS(CRFL_View_Race_Monitor_ZentRova)},
    {"MO", "RAC", "DE_ZENTROVA_B", RUNTIME_CLASS(CRFL_View_Race_Monitor_ZentRovaB)},
};

} // namespace

CRuntimeClass* LookupRaceViewClass(LPCTSTR lpszModeKey, LPCTSTR lpszViewKey, LPCTSTR lpszDeviceType)
{
    // All three keys have to match and the first matching row wins. A new device type needs its
    // own row, since an unmatched one yields null.
    for (const RaceViewClassRow& row : kRaceViewClasses)
        if (CompareCollated(row.pszModeKey, lpszModeKey) == 0 && CompareCollated(row.pszViewKey, lpszViewKey) == 0 &&
            CompareCollated(row.pszDeviceType, lpszDeviceType) == 0)
            return row.pClass;
    return nullptr;
}

// ---- CRFL_View_Race -----------------------------------------------------------

BEGIN_MESSAGE_MAP(CRFL_View_Race, CRFL_View)
    ON_WM_SETCURSOR()
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CRFL_View_Race::OnUpdatePrint)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CRFL_View_Race::OnUpdatePrint)
END_MESSAGE_MAP()

CRFL_View_Race::CRFL_View_Race(ULONGLONG nDocumentKind) : CRFL_View(nDocumentKind, RacePageType)
{
    m_nLeftMargin = 100;
    m_nRightMargin = 310;
    m_nRowHeight = 0;
    m_nIconBitmapId = -1;
}

void CRFL_View_Race::OnInitialUpdate()
{
    CRFL_View::OnInitialUpdate();
    m_nRowHeight = 12;
    if (CRFL_Document* pDocument = GetRaceDocument())
        m_nIconBitmapId = pDocument->GetDevicePictureId(kRacePictureSize);
    // GetReadyCode is virtual, so the code sent here is the concrete form's. It goes out before
    // m_bInitialised is set.
    BroadcastUpdate(FALSE, -1, -1, GetReadyCode());
    if (m_hWnd != nullptr)
        SetFocus();
    m_bInitialised = TRUE;
    // With -1 the active-page test in ReloadData is skipped, so the bars are shown even while
    // another page is current.
    ReloadData(-1);
}

void CRFL_View_Race::ReloadData(LONGLONG nSelector)
{
    if (nSelector == -2 && GetActiveViewType() != RacePageType)
        return;
    if (m_pParentFrame != nullptr)
        m_pParentFrame->ShowBarsForView(kRaceBarsKindMask, kRaceBarsViewMask, static_cast<DWORD>(RacePageType), 0);
}

void CRFL_View_Race::OnDraw(CDC* pDC)
{
    CRFL_View::OnDraw(pDC);
    if (pDC == nullptr)
        return;
    CRect rcFill = m_rcClient;
    // FillRect leaves out the right and bottom edges, so the rectangle grows by one: a 100 x 50
    // client area is filled as 101 x 51.
    rcFill.right += 1;
    rcFill.bottom += 1;
    pDC->FillRect(&rcFill, &m_brushes[0]);
}

void CRFL_View_Race::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                                 INT_PTR nValue5)
{
    CRFL_View::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if ((nCode == UPD_SETUP_CHANGED || nCode == UPD_VIEW_RESIZED || nCode == UPD_RACE_PAGES_REPAINT) &&
        m_hWnd != nullptr)
        Invalidate(TRUE);
}

BOOL CRFL_View_Race::OnSetCursor(CWnd*, UINT, UINT)
{
    // TRUE ends the handling of the message, so neither the base class nor the default procedure
    // sets a cursor here.
    return TRUE;
}

void CRFL_View_Race::OnUpdatePrint(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

// ---- The forms ------------------------------------------------------------------

CRFL_View_Race_Monitor::CRFL_View_Race_Monitor() : CRFL_View_Race(256) {}

void CRFL_View_Race_Monitor::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                         INT_PTR nValue4, INT_PTR nValue5)
{
    CRFL_View_Race::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (nCode == UPD_SETUP_CHANGED && m_hWnd != nullptr)
        Invalidate(FALSE);
}

CRFL_View_Race_Recall::CRFL_View_Race_Recall() : CRFL_View_Race(512) {}

void CRFL_View_Race_Recall::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                        INT_PTR nValue4, INT_PTR nValue5)
{
    CRFL_View_Race::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (nCode == UPD_SETUP_CHANGED && m_hWnd != nullptr)
        Invalidate(FALSE);
}
