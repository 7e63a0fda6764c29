#include "config/CMOMVX_Setup.h"

#include "model/CMORuntimeClasses.h"
#include "model/CMainFrameAccess.h"

IMPLEMENT_DYNCREATE(CMOMVX_Setup, CMorvexObj)

CMOMVX_Setup* g_pMOMVX_Setup = nullptr;

#define MORVEX_IMPLEMENT_SETUP_PAGE(class_name)                  \
    IMPLEMENT_DYNCREATE(class_name, CMorvexObj)                 \
    class_name::class_name()                                    \
        : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)          \
    {                                                           \
        SetImages(4, 5);                                        \
    }                                                           \
    void class_name::Init(CMOInitInfo* pInfo)                   \
    {                                                           \
        m_dwFlags |= MOFLAG_FROZEN;                             \
        CMorvexObj::Init(pInfo);                                \
    }                                                           \
    void class_name::Load(int) { SetModified(FALSE, TRUE, FALSE); }

MORVEX_IMPLEMENT_SETUP_PAGE(CMOMVX_Setup_MonitorSignals)
MORVEX_IMPLEMENT_SETUP_PAGE(CMOMVX_Setup_RecallSignals)
MORVEX_IMPLEMENT_SETUP_PAGE(CMOMVX_Setup_Parameters)
MORVEX_IMPLEMENT_SETUP_PAGE(CMOMVX_Setup_Signals_Parameters)
MORVEX_IMPLEMENT_SETUP_PAGE(CMOMVX_Setup_Report_Parameters)
MORVEX_IMPLEMENT_SETUP_PAGE(CMOMVX_Setup_AMGraph_Parameters)
MORVEX_IMPLEMENT_SETUP_PAGE(CMOMVX_Setup_AMXYplot_Parameters)
MORVEX_IMPLEMENT_SETUP_PAGE(CMOMVX_Setup_AMStat_Parameters)
MORVEX_IMPLEMENT_SETUP_PAGE(CMOMVX_Setup_Polar_Parameters)
MORVEX_IMPLEMENT_SETUP_PAGE(CMOMVX_Setup_XYplot_Parameters)
MORVEX_IMPLEMENT_SETUP_PAGE(CMOMVX_Setup_Units)
MORVEX_IMPLEMENT_SETUP_PAGE(CMOMVX_Setup_Calibration)
MORVEX_IMPLEMENT_SETUP_PAGE(CMOMVX_Setup_Race)
MORVEX_IMPLEMENT_SETUP_PAGE(CMOMVX_Setup_Analysis)
MORVEX_IMPLEMENT_SETUP_PAGE(CMOMVX_Setup_Languages)
MORVEX_IMPLEMENT_SETUP_PAGE(CMOMVX_Setup_WorkingMode)

#undef MORVEX_IMPLEMENT_SETUP_PAGE

namespace {

struct PageDef {
    int nTypeId;
    LPCSTR lpszName;
};

const PageDef TopPages[] = {
    {CMOMVX_Setup_MonitorSignals::TypeId, "Monitor signals"},
    {CMOMVX_Setup_RecallSignals::TypeId, "Recall signals"},
    {CMOMVX_Setup_Parameters::TypeId, "Parameters"},
    {CMOMVX_Setup_Units::TypeId, "Units"},
    {CMOMVX_Setup_Calibration::TypeId, "Calibration"},
    {CMOMVX_Setup_Race::TypeId, "Race"},
    {CMOMVX_Setup_Analysis::TypeId, "Analysis"},
    {CMOMVX_Setup_Languages::TypeId, "Languages"},
    {CMOMVX_Setup_WorkingMode::TypeId, "Working mode"},
};

const PageDef ParameterPages[] = {
    {CMOMVX_Setup_Signals_Parameters::TypeId, "Signals view"},
    {CMOMVX_Setup_Report_Parameters::TypeId, "Report view"},
    {CMOMVX_Setup_AMGraph_Parameters::TypeId, "AMGraph view"},
    {CMOMVX_Setup_AMXYplot_Parameters::TypeId, "AMXYplot view"},
    {CMOMVX_Setup_AMStat_Parameters::TypeId, "AMStat view"},
    {CMOMVX_Setup_Polar_Parameters::TypeId, "Polar view"},
    {CMOMVX_Setup_XYplot_Parameters::TypeId, "XYplot view"},
};

BOOL NeedsNoOpenFrame(int nTypeId)
{
    return nTypeId == CMOMVX_Setup_Languages::TypeId || nTypeId == CMOMVX_Setup_WorkingMode::TypeId;
}

CMorvexObj* NewPage(const PageDef& def)
{
    CMorvexObj* pPage = CreateObjectByTypeId(def.nTypeId, def.lpszName);
    if (pPage != nullptr) {
        pPage->Init(nullptr);
        pPage->Load(-1);
    }
    return pPage;
}

} // namespace

CMOMVX_Setup::CMOMVX_Setup()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(2, 3);
    g_pMOMVX_Setup = this;
}

CMOMVX_Setup::~CMOMVX_Setup()
{
    if (g_pMOMVX_Setup == this)
        g_pMOMVX_Setup = nullptr;
}

void CMOMVX_Setup::Init(CMOInitInfo* pInfo)
{
    m_dwFlags |= MOFLAG_FROZEN;
    CMorvexObj::Init(pInfo);
}

void CMOMVX_Setup::Load(int)
{
    const CMainFrameAccess* pFrame = CMainFrameAccess::Get();
    const BOOL bFramesOpen = pFrame != nullptr && pFrame->GetChildFrameCount() > 0;
    int nIndex = 0;
    for (const PageDef& def : TopPages) {
        if (bFramesOpen && NeedsNoOpenFrame(def.nTypeId))
            continue;
        CMorvexObj* pPage = NewPage(def);
        if (pPage == nullptr)
            continue;
        InsertChild(pPage, nIndex++, TRUE);
        if (def.nTypeId != CMOMVX_Setup_Parameters::TypeId)
            continue;
        for (const PageDef& childDef : ParameterPages) {
            if (CMorvexObj* pChild = NewPage(childDef))
                pPage->InsertChild(pChild, -1, TRUE);
        }
    }
    SetModified(FALSE, TRUE, FALSE);
}
