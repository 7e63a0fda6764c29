#pragma once
// The content providers of the static text: captions and titles. Every one
// first shows the configured caption (the second text the control was
// given), then replaces it where it has something to show: the rider's
// name, the date and times of a session, the span of the rider's history,
// the state of a live session. They run on UpdateData only and keep
// nothing between calls.
//
// The rider is the person whose dashboard holds the control's item. The
// name and title themes (7, 9, 10, 101, 102, 103, 105) build their text
// only when a files object was found or in the design preview, which shows
// a sample name and the sample session (15:45:00 to 15:55:00 on 10 October
// 2010) and reads no person. Dates and times are the user's short forms.

#include "controls/themes/CMCTheme.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"

class CMOMVX_ControlStyle;
class CMOPerson;
class CMOSession;
class CMorvexStatic;

class CMCTheme_Static : public CMCTheme {
    DECLARE_DYNCREATE(CMCTheme_Static)
public:
    static constexpr const char* kSampleFirstName = "John";
    static constexpr const char* kSampleLastName = "Doe";
    // The title's text before the bracket: empty for every title theme.
    static constexpr const char* kTitlePrefix = "";

    void AttachControl(int nThemeId, CMorvexControl* pControl) override;
    // The base refresh, then the configured caption.
    int UpdateData(int nFlag) override;

    CMorvexStatic* GetStatic() const { return m_pStatic; }

    // The sample session of the design preview.
    static COleDateTime SampleStart();
    static COleDateTime SampleEnd();
    // The date alone and the time of day alone, in the user's short forms.
    static CString DateOf(const COleDateTime& time);
    static CString TimeOf(const COleDateTime& time);

protected:
    // A text is built: a files object was found, or this is the preview.
    BOOL MayBuildText() const;
    BOOL IsSample() const;
    // The person whose dashboard holds the control's item; null when none.
    CMOPerson* Rider() const;
    void Show(const CString& text);
    // The current session of a person as a CMOSession; null when none.
    static const CMOSession* SessionOf(const CMOPerson* pPerson);
    // The persons below the files object, depth first over two levels,
    // that are marked for the title (state flag 0x1000) and have a current
    // session: the first, or the last.
    CMOPerson* FindMarkedPerson(bool bLast) const;

    CMorvexStatic* m_pStatic = nullptr;
    CMOMVX_ControlStyle* m_pStyle = nullptr;
};

// The rider's name; the panel is tinted in the rider's colour.
class CMCTheme_Static_PE_Name : public CMCTheme_Static {
    DECLARE_DYNCREATE(CMCTheme_Static_PE_Name)
public:
    int UpdateData(int nFlag) override;
};

// The name with the current session's date and times.
class CMCTheme_Static_PE_NameAndTrainingDate : public CMCTheme_Static {
    DECLARE_DYNCREATE(CMCTheme_Static_PE_NameAndTrainingDate)
public:
    int UpdateData(int nFlag) override;
};

// The name with the span of the rider's history: the shown period while
// the person-history filter is on, else the dates of the first statistics
// module's first and last items.
class CMCTheme_Static_PE_NameAndHistoryInterval : public CMCTheme_Static {
    DECLARE_DYNCREATE(CMCTheme_Static_PE_NameAndHistoryInterval)
public:
    static constexpr const char* kSampleInterval = "06.2011";
    int UpdateData(int nFlag) override;
};

// The titles that show their configured caption.
class CMCTheme_Static_TitleSessionSummary : public CMCTheme_Static {
    DECLARE_DYNCREATE(CMCTheme_Static_TitleSessionSummary)
};
class CMCTheme_Static_TitleCompareSignals : public CMCTheme_Static {
    DECLARE_DYNCREATE(CMCTheme_Static_TitleCompareSignals)
};
class CMCTheme_Static_TitleCompareZones : public CMCTheme_Static {
    DECLARE_DYNCREATE(CMCTheme_Static_TitleCompareZones)
};
class CMCTheme_Static_TitleCompareSummary : public CMCTheme_Static {
    DECLARE_DYNCREATE(CMCTheme_Static_TitleCompareSummary)
};
class CMCTheme_Static_TitleCompareHistory : public CMCTheme_Static {
    DECLARE_DYNCREATE(CMCTheme_Static_TitleCompareHistory)
};
class CMCTheme_Static_TitlePersonCompareSignals : public CMCTheme_Static {
    DECLARE_DYNCREATE(CMCTheme_Static_TitlePersonCompareSignals)
};
class CMCTheme_Static_TitlePersonCompareZones : public CMCTheme_Static {
    DECLARE_DYNCREATE(CMCTheme_Static_TitlePersonCompareZones)
};

// " [date; start - end]" of the rider's current session; the caption
// stays while the rider has none.
class CMCTheme_Static_TitleTrainingSummary : public CMCTheme_Static {
    DECLARE_DYNCREATE(CMCTheme_Static_TitleTrainingSummary)
public:
    int UpdateData(int nFlag) override;
};

// " [first last; date; start - end]".
class CMCTheme_Static_TitleOYTraining : public CMCTheme_Static {
    DECLARE_DYNCREATE(CMCTheme_Static_TitleOYTraining)
public:
    int UpdateData(int nFlag) override;
};

// A group recall: " [date; start - end]" of the first marked person.
class CMCTheme_Static_TitleOGTraining_Recall : public CMCTheme_Static {
    DECLARE_DYNCREATE(CMCTheme_Static_TitleOGTraining_Recall)
public:
    int UpdateData(int nFlag) override;
};

// "date [start - end]" of the last marked person.
class CMCTheme_Static_TitleTrainingDate : public CMCTheme_Static {
    DECLARE_DYNCREATE(CMCTheme_Static_TitleTrainingDate)
public:
    int UpdateData(int nFlag) override;
};

// A group monitor's title: the prefix alone, an empty text.
class CMCTheme_Static_TitleOGTraining_Monitor : public CMCTheme_Static {
    DECLARE_DYNCREATE(CMCTheme_Static_TitleOGTraining_Monitor)
public:
    int UpdateData(int nFlag) override;
};

// The state of the rider's live session: disconnected, paused or ended,
// with the dashboard shown; while the session runs the dashboard is hidden.
class CMCTheme_Static_TitleInfo : public CMCTheme_Static {
    DECLARE_DYNCREATE(CMCTheme_Static_TitleInfo)
public:
    int UpdateData(int nFlag) override;
};
