#include "session/CMOPFL_Videos.h"

#include "db/generated/PersonalFileSets.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "config/properties/ConfigurationGridRows.h"
#include "model/OutputFormats.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/CMOPFL.h"
#include "session/CMOPerson.h"
#include "session/PFLNodeHelpers.h"

IMPLEMENT_DYNCREATE(CMOPFL_Video, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOPFL_MoVideo, CMOPFL_Video)
IMPLEMENT_DYNCREATE(CMOPFL_ReVideo, CMOPFL_Video)
IMPLEMENT_DYNCREATE(CMOPFL_Videos, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOPFL_MoVideos, CMOPFL_Videos)
IMPLEMENT_DYNCREATE(CMOPFL_ReVideos, CMOPFL_Videos)

namespace {

constexpr int ReVideoClassId = 5082;

// The person's videos set; null without a person, a file or the table.
CPFL_VideoSet* VideoSetOf(const CMorvexObj* pNode)
{
    const CMOPFL_Person* pPerson = CMOPFL_Person::FromNode(pNode);
    return pPerson != nullptr && pPerson->GetDatabase() != nullptr ? pPerson->GetVideoSet() : nullptr;
}

} // namespace

// --- CMOPFL_Video -------------------------------------------------------------------

CMOPFL_Video::CMOPFL_Video() : CMOPFL_Video(TypeId, 0) {}

CMOPFL_Video::CMOPFL_Video(int nTypeId, WORD wStyle) : CMorvexObj(nTypeId, nullptr, wStyle) {}

CString CMOPFL_Video::MakeCaption(LPCTSTR lpszName, LPCTSTR lpszVideoFileName)
{
    CString caption;
    caption.Format("%s (%s)", lpszName != nullptr ? lpszName : "",
                   lpszVideoFileName != nullptr ? lpszVideoFileName : "");
    return caption;
}

void CMOPFL_Video::Load(int)
{
    SetModified(FALSE, TRUE, TRUE);
}

BOOL CMOPFL_Video::Matches(const CMOID* pId) const
{
    if (const auto* pKey = CMOID::As<CMOID_PFL_Video>(pId))
        return pKey->m_nId == m_nID;
    return CMorvexObj::Matches(pId);
}

int CMOPFL_Video::SetProperty(int nId, const void* pValue, BOOL bNotify)
{
    if (pValue == nullptr)
        return 0;
    BOOL bChanged = FALSE;
    switch (nId) {
    case PFLVIDEO_ID:
        bChanged = TakePFLShort(m_nID, pValue);
        break;
    case PFLVIDEO_NAME:
        bChanged = TakePFLText(m_strVideoName, pValue);
        break;
    case PFLVIDEO_VIDEOFILENAME:
        bChanged = TakePFLText(m_strVideoFileName, pValue);
        break;
    case PFLVIDEO_SESSIONID:
        bChanged = TakePFLShort(m_nSessionID, pValue);
        break;
    case PFLVIDEO_STARTDATETIME:
        bChanged = TakePFLDate(m_StartDateTime, pValue);
        break;
    case PFLVIDEO_STARTTIMEMILISECONDS:
        bChanged = TakePFLShort(m_nStartTimeMiliseconds, pValue);
        break;
    case PFLVIDEO_COMMENT:
        bChanged = TakePFLText(m_strComment, pValue);
        break;
    default:
        return 0;
    }
    if (bChanged && bNotify)
        SetModified(TRUE, FALSE, TRUE);
    return bChanged ? 1 : 0;
}

BOOL CMOPFL_Video::SetValueByKey(int nKey, const void* pValue, BOOL bNotify)
{
    return SetProperty(nKey, pValue, bNotify);
}

BOOL CMOPFL_Video::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationNumberRow(pGrid, "ID", m_nID);
    AddConfigurationTextRow(pGrid, "Name", m_strVideoName);
    AddConfigurationTextRow(pGrid, "Video File Name", m_strVideoFileName);
    AddConfigurationNumberRow(pGrid, "Session ID", m_nSessionID);
    AddConfigurationTextRow(pGrid, "Start date", FormatDateTimeValue(m_StartDateTime.m_dt, 2));
    CString startTime;
    startTime.Format("%s:%03d", m_StartDateTime.Format(VAR_TIMEVALUEONLY).GetString(),
                     static_cast<int>(m_nStartTimeMiliseconds));
    AddConfigurationTextRow(pGrid, "Start time", startTime);
    AddConfigurationTextRow(pGrid, "Comment", m_strComment);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOPFL_Video::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (const auto* pVideo = dynamic_cast<const CMOPFL_Video*>(pSource)) {
        m_nID = pVideo->m_nID;
        m_strVideoName = pVideo->m_strVideoName;
        m_strVideoFileName = pVideo->m_strVideoFileName;
        m_nSessionID = pVideo->m_nSessionID;
        m_StartDateTime = pVideo->m_StartDateTime;
        m_nStartTimeMiliseconds = pVideo->m_nStartTimeMiliseconds;
        m_strComment = pVideo->m_strComment;
    }
    return CMorvexObj::CopyValues(pSource, nIgnored);
}

CMOPFL_MoVideo::CMOPFL_MoVideo() : CMOPFL_Video(TypeId, MOSTYLE_COUNTED) {}

CMOPFL_ReVideo::CMOPFL_ReVideo() : CMOPFL_Video(TypeId, MOSTYLE_COUNTED) {}

void CMOPFL_ReVideo::Load(int nFlags)
{
    CMOPFL_Video::Load(nFlags);
    const CPFL_VideoSet* pSet = VideoSetOf(this);
    if (pSet == nullptr || !pSet->IsOpen() || pSet->IsEOF() || pSet->IsBOF())
        return;
    m_nID = pSet->m_ID;
    m_strVideoName = pSet->m_Name;
    m_strVideoFileName = pSet->m_VideoFileName;
    m_nSessionID = pSet->m_SessionID;
    m_StartDateTime = pSet->m_StartDateTime;
    m_nStartTimeMiliseconds = pSet->m_StartTimeMiliseconds;
    m_strComment = pSet->m_Comment;
}

int CMOPFL_ReVideo::Save()
{
    if (m_wStyle & MOSTYLE_NOSAVE)
        return 0;
    CString progress;
    progress.Format("Save Video: %s", m_strVideoName.GetString());
    StepPFLSaveProgress(this, progress);
    CPFL_VideoSet* pSet = VideoSetOf(this);
    if (pSet == nullptr)
        return CMOPFL_Video::Save();
    CPFL_SaveTransaction transaction(this);
    pSet->AddNew();
    pSet->SetFieldIfExists("ID", IntToStr(m_nID, 10), FALSE);
    pSet->SetFieldIfExists("Name", m_strVideoName, FALSE);
    pSet->SetFieldIfExists("VideoFileName", m_strVideoFileName, FALSE);
    // The video's own session number: a video moved under another session
    // keeps it until it is changed.
    pSet->SetFieldIfExists("SessionID", IntToStr(m_nSessionID, 10), FALSE);
    pSet->m_StartDateTime = m_StartDateTime;
    pSet->SetFieldIfExists("StartTimeMiliseconds", IntToStr(m_nStartTimeMiliseconds, 10), FALSE);
    pSet->SetFieldIfExists("Comment", m_strComment, FALSE);
    pSet->Update();
    const int nResult = CMOPFL_Video::Save();
    transaction.Commit();
    return nResult;
}

// --- CMOPFL_Videos -------------------------------------------------------------------

CMOPFL_Videos::CMOPFL_Videos() : CMOPFL_Videos(TypeId, 0) {}

CMOPFL_Videos::CMOPFL_Videos(int nTypeId, WORD wStyle) : CMOPFL_GroupList(nTypeId, nullptr, wStyle) {}

void CMOPFL_Videos::Load(int)
{
    SetModified(FALSE, TRUE, TRUE);
}

CMOPFL_Video* CMOPFL_Videos::FindVideo(int nId) const
{
    const CMOID_PFL_Video id(nId);
    for (int i = 0; i < GetChildCount(); ++i) {
        auto* pVideo = dynamic_cast<CMOPFL_Video*>(ChildAt(i));
        if (pVideo != nullptr && pVideo->Matches(&id))
            return pVideo;
    }
    return nullptr;
}

CMOPFL_MoVideos::CMOPFL_MoVideos() : CMOPFL_Videos(TypeId, 0) {}

CMOPFL_ReVideos::CMOPFL_ReVideos() : CMOPFL_Videos(TypeId, 0) {}

void CMOPFL_ReVideos::Load(int nFlags)
{
    CPFL_VideoSet* pSet = VideoSetOf(this);
    const CMOSession* pSession = PFLSessionOf(this);
    if (pSet == nullptr || pSession == nullptr)
        return;
    CString sql;
    sql.Format("SELECT * FROM [VIDEOS] WHERE SESSIONID = %d", pSession->m_nID);
    if (pSet->OpenSql(sql) > 0) {
        for (; !pSet->IsEOF(); pSet->MoveNext()) {
            const CString caption = CMOPFL_Video::MakeCaption(pSet->m_Name, pSet->m_VideoFileName);
            CMorvexObj* pVideo = AppendPFLChild(*this, ReVideoClassId, caption, nullptr);
            if (pVideo == nullptr)
                break;
            pVideo->Load(nFlags);
        }
    }
    SetModified(FALSE, TRUE, TRUE);
}

int CMOPFL_ReVideos::Save()
{
    if (m_wStyle & MOSTYLE_NOSAVE)
        return 0;
    CMOPFL_Person* pPerson = CMOPFL_Person::FromNode(this);
    CPFL_VideoSet* pSet = VideoSetOf(this);
    const CMOSession* pSession = PFLSessionOf(this);
    if (pSet == nullptr || pSession == nullptr)
        return CMOPFL_Videos::Save();
    CString sql;
    sql.Format("DELETE FROM [VIDEOS] WHERE SESSIONID = %d", pSession->m_nID);
    return SaveReplacingRows(*pPerson->GetDatabase(), {pSet}, {sql});
}

CMorvexObj* VideoCollectionOf(const CMorvexObj* pSession)
{
    static const CMOID videosId(CMOPFL_Videos::TypeId, 9);
    return pSession != nullptr ? pSession->FindDescendant(&videosId) : nullptr;
}

std::vector<CMOPFL_Video*> VideosOfSession(const CMorvexObj* pSession)
{
    static const CMOID videoId(CMOPFL_Video::TypeId, 9);
    std::vector<CMOPFL_Video*> videos;
    CMorvexObjArray matches;
    if (pSession != nullptr)
        pSession->CollectMatches(&videoId, matches, -1, FALSE);
    for (INT_PTR i = 0; i < matches.GetSize(); ++i)
        if (auto* pVideo = dynamic_cast<CMOPFL_Video*>(matches[i]))
            videos.push_back(pVideo);
    return videos;
}
