#include "controls/static/CMCTheme_Static.h"

#include "config/dashboards/CMOMVX_Dashboard.h"
#include "controls/static/CMorvexStatic.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CPersonHistoryHelper.h"
#include "model/CMOID.h"
#include "model/gui/MessageBoxes.h"
#include "platform/base/Locale.h"
#include "res/resource.h"
#include "session/CMOPerson.h"
#include "session/CMOSM.h"

IMPLEMENT_DYNCREATE(CMCTheme_Static, CMCTheme)
IMPLEMENT_DYNCREATE(CMCTheme_Static_PE_Name, CMCTheme_Static)
IMPLEMENT_DYNCREATE(CMCTheme_Static_PE_NameAndTrainingDate, CMCTheme_Static)
IMPLEMENT_DYNCREATE(CMCTheme_Static_PE_NameAndHistoryInterval, CMCTheme_Static)
IMPLEMENT_DYNCREATE(CMCTheme_Static_TitleSessionSummary, CMCTheme_Static)
IMPLEMENT_DYNCREATE(CMCTheme_Static_TitleCompareSignals, CMCTheme_Static)
IMPLEMENT_DYNCREATE(CMCTheme_Static_TitleCompareZones, CMCTheme_Static)
IMPLEMENT_DYNCREATE(CMCTheme_Static_TitleCompareSummary, CMCTheme_Static)
IMPLEMENT_DYNCREATE(CMCTheme_Static_TitleCompareHistory, CMCTheme_Static)
IMPLEMENT_DYNCREATE(CMCTheme_Static_TitlePersonCompareSignals, CMCTheme_Static)
IMPLEMENT_DYNCREATE(CMCTheme_Static_TitlePersonCompareZones, CMCTheme_Static)
IMPLEMENT_DYNCREATE(CMCTheme_Static_TitleTrainingSummary, CMCTheme_Static)
IMPLEMENT_DYNCREATE(CMCTheme_Static_TitleOYTraining, CMCTheme_Static)
IMPLEMENT_DYNCREATE(CMCTheme_Static_TitleOGTraining_Recall, CMCTheme_Static)
IMPLEMENT_DYNCREATE(CMCTheme_Static_TitleTrainingDate, CMCTheme_Static)
IMPLEMENT_DYNCREATE(CMCTheme_Static_TitleOGTraining_Monitor, CMCTheme_Static)
IMPLEMENT_DYNCREATE(CMCTheme_Static_TitleInfo, CMCTheme_Static)

namespace {

// The persons a group title shows carry this state flag.
constexpr DWORD kTitlePersonFlag = 0x1000;

// A person's names, or the sample's.
struct Names {
    CString first = CMCTheme_Static::kSampleFirstName;
    CString last = CMCTheme_Static::kSampleLastName;
};

Names NamesOf(const CMOPerson* pPerson)
{
    Names names;
    if (pPerson != nullptr) {
        names.first = pPerson->m_strFirstName;
        names.last = pPerson->m_strLastName;
    }
    return names;
}

// The date and times of a session, or of the sample session.
struct SessionTimes {
    COleDateTime start = CMCTheme_Static::SampleStart();
    COleDateTime end = CMCTheme_Static::SampleEnd();
};

SessionTimes TimesOf(const CMOSession* pSession)
{
    SessionTimes times;
    if (pSession != nullptr) {
        times.start = pSession->m_StartDate;
        times.end = pSession->m_EndDate;
    }
    return times;
}

// The format's last three fields take the session's date, start time and
// end time, after the leading texts.
template <class... Lead>
CString WithTimes(LPCTSTR lpszFormat, const SessionTimes& times, const Lead&... lead)
{
    CString text;
    text.Format(lpszFormat, lead..., CMCTheme_Static::DateOf(times.start).GetString(),
                CMCTheme_Static::TimeOf(times.start).GetString(), CMCTheme_Static::TimeOf(times.end).GetString());
    return text;
}

}  // namespace

// --- The kind -----------------------------------------------------------------------------

COleDateTime CMCTheme_Static::SampleStart()
{
    return COleDateTime(2010, 10, 10, 15, 45, 0);
}

COleDateTime CMCTheme_Static::SampleEnd()
{
    return COleDateTime(2010, 10, 10, 15, 55, 0);
}

void CMCTheme_Static::AttachControl(int nThemeId, CMorvexControl* pControl)
{
    CMCTheme::AttachControl(nThemeId, pControl);
    TakeKind(pControl, m_pStatic, m_pStyle);
}

int CMCTheme_Static::UpdateData(int nFlag)
{
    const int nResult = CMCTheme::UpdateData(nFlag);
    if (m_pControl != nullptr)
        m_pControl->SetText(m_pControl->GetCaption());
    return nResult;
}

BOOL CMCTheme_Static::IsSample() const
{
    return m_pControl != nullptr && m_pControl->IsSample();
}

CMOPerson* CMCTheme_Static::Rider() const
{
    return m_pControl != nullptr ? m_pControl->GetDashboardPerson() : nullptr;
}

BOOL CMCTheme_Static::MayBuildText() const
{
    return m_pFilesObject != nullptr || IsSample();
}

void CMCTheme_Static::Show(const CString& text)
{
    if (m_pControl != nullptr)
        m_pControl->SetText(text);
}

const CMOSession* CMCTheme_Static::SessionOf(const CMOPerson* pPerson)
{
    return pPerson != nullptr ? dynamic_cast<const CMOSession*>(pPerson->GetCurrentSession()) : nullptr;
}

CString CMCTheme_Static::DateOf(const COleDateTime& time)
{
    return time.Format(VAR_DATEVALUEONLY | LOCALE_NOUSEROVERRIDE, LANG_USER_DEFAULT);
}

CString CMCTheme_Static::TimeOf(const COleDateTime& time)
{
    return time.Format(VAR_TIMEVALUEONLY | LOCALE_NOUSEROVERRIDE, LANG_USER_DEFAULT);
}

CMOPerson* CMCTheme_Static::FindMarkedPerson(bool bLast) const
{
    CMOPerson* pFound = nullptr;
    auto consider = [&](CMorvexObj* pNode) {
        auto* pPerson = dynamic_cast<CMOPerson*>(pNode);
        if (pPerson != nullptr && pPerson->TestFlags(kTitlePersonFlag) && SessionOf(pPerson) != nullptr &&
            (bLast || pFound == nullptr))
            pFound = pPerson;
    };
    if (m_pFilesObject == nullptr)
        return nullptr;
    for (int i = 0; i < m_pFilesObject->GetChildCount(); ++i) {
        CMorvexObj* pChild = m_pFilesObject->ChildAt(i);
        consider(pChild);
        for (int j = 0; j < pChild->GetChildCount(); ++j)
            consider(pChild->ChildAt(j));
    }
    return pFound;
}

// --- Names ------------------------------------------------------------------------------------

int CMCTheme_Static_PE_Name::UpdateData(int nFlag)
{
    const int nResult = CMCTheme_Static::UpdateData(nFlag);
    if (!MayBuildText())
        return nResult;
    const CMOPerson* pPerson = IsSample() ? nullptr : Rider();
    if (pPerson != nullptr && m_pStatic != nullptr)
        m_pStatic->SetOverlay(TRUE, pPerson->m_dwColor);
    const Names names = NamesOf(pPerson);
    CString text;
    text.Format("%s %s", names.first.GetString(), names.last.GetString());
    Show(text);
    return nResult;
}

int CMCTheme_Static_PE_NameAndTrainingDate::UpdateData(int nFlag)
{
    const int nResult = CMCTheme_Static::UpdateData(nFlag);
    if (!MayBuildText())
        return nResult;
    const CMOPerson* pPerson = IsSample() ? nullptr : Rider();
    const CMOSession* pSession = SessionOf(pPerson);
    if (pPerson != nullptr && pSession == nullptr)
        return nResult;
    const Names names = NamesOf(pPerson);
    const SessionTimes times = TimesOf(pSession);
    Show(WithTimes("%s %s [%s; %s - %s]", times, names.first.GetString(), names.last.GetString()));
    return nResult;
}

int CMCTheme_Static_PE_NameAndHistoryInterval::UpdateData(int nFlag)
{
    const int nResult = CMCTheme_Static::UpdateData(nFlag);
    if (!MayBuildText())
        return nResult;
    CString text;
    if (IsSample()) {
        const Names names;
        text.Format("%s %s [%s]", names.first.GetString(), names.last.GetString(), kSampleInterval);
        Show(text);
        return nResult;
    }
    const CMOPerson* pPerson = Rider();
    if (pPerson == nullptr)
        return nResult;
    const Names names = NamesOf(pPerson);
    CMPA_ParametersSet* pSettings = g_pMPA_ParametersSet;
    if (pSettings != nullptr && pSettings->GetParameterInt("PersonHistory_Filtered") != 0) {
        CPersonHistoryHelper helper(pSettings);
        helper.Load();
        text.Format("%s %s [%s]", names.first.GetString(), names.last.GetString(), helper.GetCaption().GetString());
        Show(text);
        return nResult;
    }
    // The span of the history: the first statistics module's first and last items.
    const CMOID lists(MOTYPE_SMS, 0);
    const CMorvexObj* pList = pPerson->FindDescendant(&lists);
    const CMOID modules(MOTYPE_SM, 0);
    const auto* pModule = pList != nullptr ? dynamic_cast<const CMOSM*>(pList->FindDescendant(&modules)) : nullptr;
    const int nItems = pModule != nullptr ? pModule->GetItemCount() : 0;
    const CMOSMItem* pFirst = nItems > 0 ? pModule->GetItem(0) : nullptr;
    const CMOSMItem* pLast = nItems > 0 ? pModule->GetItem(nItems - 1) : nullptr;
    if (pFirst == nullptr || pLast == nullptr)
        return nResult;
    text.Format("%s %s [%s - %s]", names.first.GetString(), names.last.GetString(),
                DateOf(pFirst->m_StartDate).GetString(), DateOf(pLast->m_StartDate).GetString());
    Show(text);
    return nResult;
}

// --- Titles -----------------------------------------------------------------------------------

int CMCTheme_Static_TitleTrainingSummary::UpdateData(int nFlag)
{
    const int nResult = CMCTheme_Static::UpdateData(nFlag);
    if (!MayBuildText())
        return nResult;
    const CMOSession* pSession = IsSample() ? nullptr : SessionOf(Rider());
    if (!IsSample() && pSession == nullptr)
        return nResult;
    const SessionTimes times = TimesOf(pSession);
    Show(WithTimes("%s [%s; %s - %s]", times, kTitlePrefix));
    return nResult;
}

int CMCTheme_Static_TitleOYTraining::UpdateData(int nFlag)
{
    const int nResult = CMCTheme_Static::UpdateData(nFlag);
    if (!MayBuildText())
        return nResult;
    const CMOPerson* pPerson = IsSample() ? nullptr : Rider();
    const CMOSession* pSession = SessionOf(pPerson);
    if (!IsSample() && pSession == nullptr)
        return nResult;
    const Names names = NamesOf(pPerson);
    const SessionTimes times = TimesOf(pSession);
    Show(WithTimes("%s [%s %s; %s; %s - %s]", times, kTitlePrefix, names.first.GetString(), names.last.GetString()));
    return nResult;
}

int CMCTheme_Static_TitleOGTraining_Recall::UpdateData(int nFlag)
{
    const int nResult = CMCTheme_Static::UpdateData(nFlag);
    if (!MayBuildText())
        return nResult;
    const SessionTimes times = TimesOf(IsSample() ? nullptr : SessionOf(FindMarkedPerson(false)));
    Show(WithTimes("%s [%s; %s - %s]", times, kTitlePrefix));
    return nResult;
}

int CMCTheme_Static_TitleTrainingDate::UpdateData(int nFlag)
{
    const int nResult = CMCTheme_Static::UpdateData(nFlag);
    if (!MayBuildText())
        return nResult;
    const SessionTimes times = TimesOf(IsSample() ? nullptr : SessionOf(FindMarkedPerson(true)));
    Show(WithTimes("%s [%s - %s]", times));
    return nResult;
}

int CMCTheme_Static_TitleOGTraining_Monitor::UpdateData(int nFlag)
{
    const int nResult = CMCTheme_Static::UpdateData(nFlag);
    Show(kTitlePrefix);
    return nResult;
}

int CMCTheme_Static_TitleInfo::UpdateData(int nFlag)
{
    const int nResult = CMCTheme_Static::UpdateData(nFlag);
    const CMOPerson* pPerson = Rider();
    if (pPerson == nullptr || m_pControl == nullptr)
        return 0;
    int nText = 0;
    if (pPerson->TestState(PERSONSTATE_DISCONNECTED))
        nText = IDS_PERSON_DISCONNECTED;
    else if (pPerson->TestState(PERSONSTATE_PAUSED))
        nText = IDS_SESSION_PAUSED;
    else if (pPerson->TestState(PERSONSTATE_ENDED))
        nText = IDS_SESSION_ENDED;
    CMOMVX_Dashboard* pDashboard = m_pControl->GetItemDashboard();
    if (nText == 0) {
        // A running session: the rider's dashboard gives way to the ride.
        if (pDashboard != nullptr)
            pDashboard->SetVisible(FALSE);
        return nResult;
    }
    Show(GetResourceStringOrLast(nText));
    if (pDashboard != nullptr)
        pDashboard->SetVisible(TRUE);
    return TRUE;
}
