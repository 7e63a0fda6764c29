#pragma once
// The videos of a stored personal-file session: each names a video file and
// the time its first frame was taken, so the player beside the signal view
// can show the picture of a sample. Rows live in the file's [VIDEOS] table,
// which older files lack; without it a session loads no videos and a save
// leaves videos alone.

#include "model/CMorvexObj.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"
#include "session/CMOPFL_GroupList.h"
#include "session/CMOPFL_Person.h"

#include <vector>

// Property ids of CMOPFL_Video::SetProperty.
enum : int {
    PFLVIDEO_ID = 50,
    PFLVIDEO_NAME = 51,
    PFLVIDEO_VIDEOFILENAME = 52,
    PFLVIDEO_SESSIONID = 53,
    PFLVIDEO_STARTDATETIME = 54,
    PFLVIDEO_STARTTIMEMILISECONDS = 55,
    PFLVIDEO_COMMENT = 56,
};

class CMOPFL_Video : public CMorvexObj, public CPFLVideoIdAccess {
    DECLARE_DYNCREATE(CMOPFL_Video)

public:
    enum : int { TypeId = 5080 };

    CMOPFL_Video();

    // Only clears the modified state; the stored video reads its row.
    void Load(int nFlags) override;
    // A CMOID_PFL_Video whose key is the ID.
    BOOL Matches(const CMOID* pId) const override;
    // The grid's setter forwards to SetProperty.
    BOOL SetValueByKey(int nKey, const void* pValue, BOOL bNotify) override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // 1 when the value changed, else 0. Value pointers: const CString* for
    // 51, 52 and 56, const int* for 50, 53 and 55 (taken as 16-bit values),
    // const COleDateTime* for 54. Texts are compared exactly, so a change of
    // letter case is taken.
    int SetProperty(int nId, const void* pValue, BOOL bNotify);

    // "Name (VideoFileName)", the video's node name.
    static CString MakeCaption(LPCTSTR lpszName, LPCTSTR lpszVideoFileName);

    // CPFLVideoIdAccess
    int GetVideoId() const override { return m_nID; }

    // --- Members, named after the [VIDEOS] columns ---
    short m_nID = 0;
    CString m_strVideoName;
    CString m_strVideoFileName;
    short m_nSessionID = 0;
    COleDateTime m_StartDateTime{0.0};
    short m_nStartTimeMiliseconds = 0;
    CString m_strComment;

protected:
    CMOPFL_Video(int nTypeId, WORD wStyle);
};

class CMOPFL_MoVideo : public CMOPFL_Video {
    DECLARE_DYNCREATE(CMOPFL_MoVideo)

public:
    CMOPFL_MoVideo();
};

class CMOPFL_ReVideo : public CMOPFL_Video {
    DECLARE_DYNCREATE(CMOPFL_ReVideo)

public:
    CMOPFL_ReVideo();

    // The values of the current row of the person's videos set.
    void Load(int nFlags) override;
    // Appends the video's row (its own SessionID, not the session's), then
    // saves the children. A database error reaches the caller.
    int Save() override;
};

// --- Collections -------------------------------------------------------------------

class CMOPFL_Videos : public CMOPFL_GroupList<CMOII_PFL_Videos, CMOID_PFL_Videos> {
    DECLARE_DYNCREATE(CMOPFL_Videos)

public:
    enum : int { TypeId = 5070 };

    CMOPFL_Videos();

    // Loads nothing; only clears the modified state.
    void Load(int nFlags) override;

    // The video with that ID among the children, or null.
    CMOPFL_Video* FindVideo(int nId) const;

protected:
    CMOPFL_Videos(int nTypeId, WORD wStyle);
};

class CMOPFL_MoVideos : public CMOPFL_Videos {
    DECLARE_DYNCREATE(CMOPFL_MoVideos)

public:
    CMOPFL_MoVideos();
};

// The videos of a stored session.
class CMOPFL_ReVideos : public CMOPFL_Videos {
    DECLARE_DYNCREATE(CMOPFL_ReVideos)

public:
    CMOPFL_ReVideos();

    // One stored video per [VIDEOS] row of the session; nothing without
    // the table.
    void Load(int nFlags) override;
    // Without the table nothing. Otherwise deletes the session's [VIDEOS]
    // rows and saves the children, in the person's save transaction.
    int Save() override;
};

// The video collection below a session, or null (also for no session).
CMorvexObj* VideoCollectionOf(const CMorvexObj* pSession);
// The videos below a session in tree order; none for no session.
std::vector<CMOPFL_Video*> VideosOfSession(const CMorvexObj* pSession);
