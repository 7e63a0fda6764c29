#pragma once
// The object-tree node of one open personal file: the common base of the
// monitor file (a file being recorded) and the recall file (a stored file
// opened for analysis). Its children are the riders, one person each; the
// file itself keeps what concerns the file as a whole: the device settings
// that steer the analysis, the periode-signal table, the ordered channel
// lists the live writer and the analysis address by position, the start of
// a live session in every person, and the save of the whole tree.
//
// Which of the two modes a file is in is the window type of the nearest
// file list above it: 16 monitor, 32 recall; the mode-dependent operations
// act on these two values only.

#include "session/CMOFile.h"
#include "model/CMorvexObj.h"
#include "platform/base/CArray.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <memory>
#include <vector>

class CProgressBar;
class CPFL_RideSaver;
class CDaoDatabase;

// Window types of the two personal-file lists.
enum : ULONGLONG {
    WNDTYPE_PFL_MONITOR = 16,
    WNDTYPE_PFL_RECALL = 32,
};

// The arrays of container lists CollectSignalContainers fills; the inner
// arrays belong to whoever holds the outer one.
using CPFLContainerLists = CArray<CMorvexObjArray*, CMorvexObjArray*>;

class CMOPFL : public CMOFile {
    DECLARE_DYNCREATE(CMOPFL)

public:
    // PeriodeSignalTable dimensions: [kind][group][sub-group].
    enum : int { PeriodeKindCount = 4, PeriodeGroupCount = 16, PeriodeSubGroupCount = 16 };

    CMOPFL();
    CMOPFL(int nTypeId, LPCTSTR lpszName, WORD wStyle);
    ~CMOPFL() override;

    // Builds the periode-signal table, takes the date of its first rider,
    // then registers the file (CMOFile).
    void Init(CMOInitInfo* pInfo = nullptr) override;
    void Refresh(int nArg, BOOL bModified, BOOL bNotify) override;
    // Saves the whole tree with a progress bar, then marks it not modified.
    int Save() override;
    // The save of a ride that goes on: the same writes, without the wait
    // cursor or the bar, and the file stays modified, since the ride does.
    int SaveWhileRecording();
    // The same save in the background of the ride: what it writes is taken
    // now, on this thread, and a worker writes it, one transaction per
    // rider's file. FALSE when a save still runs or nothing could be taken;
    // a capture that failed counts as a failed save.
    BOOL StartSaveWhileRecording();
    BOOL IsSavingWhileRecording() const;
    // Waits for the background save; FALSE when the last one failed (its
    // files keep what they held before). Every save and the file's end wait here.
    BOOL WaitForSaveWhileRecording();
    // The containers forget the samples the background saves took: a ride
    // starts or stops, and the samples may change from then on.
    void ForgetHandedSamples();
    // TRUE while StartSaveWhileRecording takes what the save writes.
    BOOL IsCapturingRideSave() const { return m_bCapturing; }
    // Answers 1 without visiting the children.
    int VisitChildren() override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // The analysis settings of the file's sub-device and of its device.
    virtual void LoadDeviceSettings(int nArg, int nFlags);

    // The window type of the nearest file list above, 0 without one.
    ULONGLONG GetFileListWindowType() const;
    CString GetSubDeviceType() const;

    // Kind 0-3, group and sub-group 0-15: the caller keeps to these.
    int GetPeriodeSignalIndex(int nKind, int nGroup, int nSubGroup) const;
    void BuildPeriodeSignalTable();

    // The transfer-signal list: in a monitor file one entry per [TRANSFER]
    // row of the device type (null where the file lacks the signal), in a
    // recall file every signal in tree order; empty in other modes.
    void CollectTransferSignals(CMorvexObjArray& signals) const;
    // Position of the first non-null transfer signal with the key (any case), -1 for none.
    int FindTransferSignalIndex(LPCTSTR lpszKey) const;
    // The signals of the device's component rows, each component once;
    // without bAll only those visible in the file's window type.
    void CollectDeviceSignals(CMorvexObjArray& signals, BOOL bAll) const;
    void CollectDeviceComponentTypes(CStringArray& types) const;
    // One inner list per key (pKeys, or the device's channel keys when
    // null): the containers of pSession with that key, or without a session
    // those of every person's last session.
    void CollectSignalContainers(const CStringArray* pKeys, CPFLContainerLists& lists,
                                 CMorvexObj* pSession) const;
    // One entry per channel in transfer-signal order, null where no container has it.
    void CollectLastSessionContainers(CMorvexObjArray& containers, CMorvexObj* pSession) const;
    // Starts a live session in every person. An empty name becomes
    // "Session %d" made from the first person's next ID; a start date of
    // 0.0 stands for now.
    void AddMonitorSession(int nSampleRate, double dtStart, LPCTSTR lpszName);
    void CollectAnalyseModules(CMorvexObjArray& lists) const;
    int GetMaxStrokeCount() const;
    // The detection-type code of the first periode signal, -1 for none.
    int GetPeriodeSearchType() const;
    // TRUE when the file has a signal for every key of the comma-separated
    // list ("CD_NONE" is skipped).
    BOOL HasAllSignals(LPCTSTR lpszList) const;
    BOOL HasVisibleRightAxisSignal() const;
    BOOL HasVisibleLeftAxisSignal() const;
    // Caption of a monitor child frame.
    CString BuildTitle(ULONGLONG nWindowType) const;

    // Whoever asked for the file object (a document, an export); not owned.
    CObject* GetOwner() const { return m_pOwner; }
    void SetOwner(CObject* pOwner) { m_pOwner = pOwner; }

    // Present only while Save runs; the nodes it saves set its text and step it.
    CProgressBar* GetSaveProgressBar() const { return m_pSaveProgressBar; }

    int GetLoadAllAMs() const { return m_nLoadAllAMs; }
    void SetLoadAllAMs(int nValue) { m_nLoadAllAMs = nValue; }
    int GetMaxPeriodeFreq() const { return m_nMaxPeriodeFreq; }
    int GetFilterPeriodeSignalForAnalyse() const { return m_nFilterPeriodeSignalForAnalyse; }
    int GetEnableFilterPeriodeSignalForAnalyse() const { return m_nEnableFilterPeriodeSignalForAnalyse; }
    int GetStartAnalyseWithFirstSample() const { return m_nStartAnalyseWithFirstSample; }
    void SetFilterPeriodeSignalForAnalyse(int nValue) { m_nFilterPeriodeSignalForAnalyse = nValue; }
    void SetStartAnalyseWithFirstSample(int nValue) { m_nStartAnalyseWithFirstSample = nValue; }
    int GetCurSkill() const { return m_nCurSkill; }

protected:
    // The device type that owns the file's sub-device, empty when unknown.
    CString GetDeviceType() const;
    // The Type column of the device type's [TRANSFER] rows, ordered by ID.
    void CollectTransferTypes(CStringArray& types) const;
    BOOL HasVisibleAxisSignal(BOOL bSymetrical) const;
    // The open files of the riders, which a save writes.
    std::vector<CDaoDatabase*> RiderDatabases() const;

    CProgressBar* m_pSaveProgressBar = nullptr;
    CObject* m_pOwner = nullptr;
    std::unique_ptr<CPFL_RideSaver> m_pRideSaver;
    BOOL m_bCaptureFailed = FALSE;
    BOOL m_bCapturing = FALSE;
    int m_nLoadAllAMs = 0;
    int m_nMaxPeriodeFreq = 0;
    int m_nFilterPeriodeSignalForAnalyse = 0;
    int m_nEnableFilterPeriodeSignalForAnalyse = 0;
    int m_nStartAnalyseWithFirstSample = 0;
    int m_nCurSkill = 1;
    int m_PeriodeSignalTable[PeriodeKindCount][PeriodeGroupCount][PeriodeSubGroupCount];
};

// The detection-type code of a PeriodeSearchType key (any case): PER_INCREMENT
// 1, PER_INCREMENT_PAUSE 2, PER_MINMAX 3, PER_MAXMIN 4, PER_MAXMIN_RAWSAMP 5,
// PER_LEVEL_INC 7; -1 for any other key.
int PeriodeSearchTypeCode(LPCTSTR lpszKey);
