/*
 * Lets view code run its dialogs in a test without a window opening. Each override passes its
 * arguments to Run under a fixed name; Run appends a Call, runs the edit set for that name and
 * returns the answer set for it. Overrides with an output parameter then fill it from the test's
 * public fields, depending on the answer. Those fields are read after the edit has run, so the
 * edit can still set them. Names are plain strings, so Answer, OnOpen, Count and Last need the
 * exact spelling the override uses.
 */
#pragma once
// The person-file dialogs for tests: every call is recorded by name with
// its arguments, answered with the answer set for that name (IDCANCEL by
// default), after the edit the test gave for it (what the real dialog
// would have changed). Installed for the object's lifetime.

#include "views/CPFLDialogs.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class CRecordingPFLDialogs : public CPFLDialogs {
public:
    struct Call {
        std::string name;
        // The pointers and numbers the dialog was given, in call order.
        std::vector<const void*> objects;
        // Integers of different widths are widened to LONGLONG so that one list fits every dialog.
        std::vector<LONGLONG> numbers;
        CString text;
        CString title;
    };

    CRecordingPFLDialogs() : m_pPrevious(CPFLDialogs::Set(this)) {}
    // Puts the earlier dialogs back, so objects with overlapping lifetimes have to end in reverse
    // order.
    ~CRecordingPFLDialogs() override { CPFLDialogs::Set(m_pPrevious); }
    CRecordingPFLDialogs(const CRecordingPFLDialogs&) = delete;
    CRecordingPFLDialogs& operator=(const CRecordingPFLDialogs&) = delete;

    // The answer of the dialog of that name (IDOK, IDCANCEL).
    void Answer(const std::string& name, INT_PTR nAnswer) { m_answers[name] = nAnswer; }
    // Runs while the dialog "is open", before it answers.
    void OnOpen(const std::string& name, std::function<void(const Call&)> edit) { m_edits[name] = std::move(edit); }

    int Count(const std::string& name) const
    {
        int n = 0;
        for (const Call& call : calls)
            n += call.name == name ? 1 : 0;
        return n;
    }
    // The newest call of that name, or null if there was none. The pointer leads into calls and
    // can go bad when a later dialog is recorded and the vector grows, so read it before going on.
    const Call* Last(const std::string& name) const
    {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->name == name)
                return &*it;
        return nullptr;
    }

    // Set by the test: what the comment editor leaves in the text, the
    // setup dialog's change bits, the computer-race editor's selection.
    CString commentResult;
    DWORD setupChanges = 0;
    CMorvexObj* selectedRace = nullptr;
    // Made by CreateVideoPlayer when set; the caller owns it then.
    std::function<CWnd*(CWnd* pOwner)> makeVideoPlayer;

    std::vector<Call> calls;

    BOOL RunMoveSignals(ULONGLONG nDocumentKind, CMOPFL* pFile, CWnd* pView) override
    {
        return Run("MoveSignals", {pFile, pView}, {static_cast<LONGLONG>(nDocumentKind)}) == IDOK;
    }
    void RunGoTo(CWnd* pView) override { Run("GoTo", {pView}, {}); }
    INT_PTR RunSetup(CMOPFL* pFile, UINT nStartPage, DWORD& dwChanges) override
    {
        const INT_PTR nAnswer = Run("Setup", {pFile}, {nStartPage});
        // Change bits count only on IDOK; otherwise the caller's variable is set to 0, whatever it
        // held.
        dwChanges = nAnswer == IDOK ? setupChanges : 0;
        return nAnswer;
    }
    BOOL RunCalibration(int nMode, UINT nTemplate, CComHelper* pHelper, CMOPFL* pFile,
                        CMOPFL_Interval* pInterval) override
    {
        return Run("Calibration", {pHelper, pFile, pInterval}, {nMode, nTemplate}) == IDOK;
    }
    void RunRemote(CComHelper* pHelper) override { Run("Remote", {pHelper}, {}); }
    INT_PTR RunComment(CString& strText, LPCTSTR lpszTitle, CWnd* pParent) override
    {
        // Run records the text as it came in. The result replaces it only on IDOK, so the recorded
        // call still shows what the editor was opened with.
        const INT_PTR nAnswer = Run("Comment", {pParent}, {}, strText, lpszTitle);
        if (nAnswer == IDOK)
            strText = commentResult;
        return nAnswer;
    }
    INT_PTR RunExportPAMs(CMOPFL* pFile, CWnd* pView) override { return Run("ExportPAMs", {pFile, pView}, {}); }
    INT_PTR RunExportSignals(CMOPFL* pFile, CMOPFL_Session* pSession, CMOPFL_Interval* pInterval,
                             CWnd* pView) override
    {
        return Run("ExportSignals", {pFile, pSession, pInterval, pView}, {});
    }
    INT_PTR RunEditAMGraph(CMOPFL* pFile, CWnd* pView) override { return Run("EditAMGraph", {pFile, pView}, {}); }
    INT_PTR RunEditComputerRaces(int nMode, int nSubDeviceId, CMorvexObj* pWorkingCopy, LONGLONG nCurrentRaceId,
                                 CWnd* pView, CMorvexObj*& pSelectedRace) override
    {
        const INT_PTR nAnswer =
            Run("EditComputerRaces", {pWorkingCopy, pView}, {nMode, nSubDeviceId, nCurrentRaceId});
        // After any answer but IDOK the selection is null, even when selectedRace is set.
        pSelectedRace = nAnswer == IDOK ? selectedRace : nullptr;
        return nAnswer;
    }
    INT_PTR RunEditPAMs(CMorvexObj* pCollection) override { return Run("EditPAMs", {pCollection}, {}); }
    INT_PTR RunEditDisplay(CMOPFL* pFile) override { return Run("EditDisplay", {pFile}, {}); }
    INT_PTR RunPAMsDescription(CMOPFL* pFile) override { return Run("PAMsDescription", {pFile}, {}); }
    INT_PTR RunEditIntervals(CMorvexObj* pPerson, CMOPFL_Interval* pInterval, int nMode, CWnd* pBar) override
    {
        return Run("EditIntervals", {pPerson, pInterval, pBar}, {nMode});
    }
    INT_PTR RunEditSessions(CMorvexObj* pSessions, CMOPFL_Session* pSession, int nMode, CWnd* pBar) override
    {
        return Run("EditSessions", {pSessions, pSession, pBar}, {nMode});
    }
    INT_PTR RunEditTrainings(int nAction, int nSubDeviceId, CMorvexObj* pTrainings, int nTrainingId, int nSessionId,
                             CWnd* pBar) override
    {
        return Run("EditTrainings", {pTrainings, pBar}, {nAction, nSubDeviceId, nTrainingId, nSessionId});
    }
    CWnd* CreateVideoPlayer(LPCTSTR lpszText, CWnd* pOwner) override
    {
        // The answer is dropped here: whether a window comes back depends on makeVideoPlayer
        // alone.
        Run("VideoPlayer", {pOwner}, {}, lpszText);
        return makeVideoPlayer ? makeVideoPlayer(pOwner) : nullptr;
    }
    INT_PTR RunEditRanges(CMorvexObj* pCollection, int nMode, ULONGLONG nBarBit, CWnd* pParent) override
    {
        // The cast is needed because braces do not allow the narrowing conversion from unsigned to
        // signed 64 bits.
        return Run("EditRanges", {pCollection, pParent}, {nMode, static_cast<LONGLONG>(nBarBit)});
    }
    void SeekVideoPlayer(CWnd* pPlayer, LONGLONG nPosition) override { Run("SeekVideo", {pPlayer}, {nPosition}); }
    void RefillVideoPlayer(CWnd* pPlayer) override { Run("RefillVideo", {pPlayer}, {}); }
    INT_PTR RunChangeAnalyseMode(CWnd* pParent) override { return Run("ChangeAnalyseMode", {pParent}, {}); }
    INT_PTR RunSignalUnits(CMorvexObj* pSignal, CWnd* pParent) override
    {
        return Run("SignalUnits", {pSignal, pParent}, {});
    }

private:
    INT_PTR Run(const std::string& name, std::vector<const void*> objects, std::vector<LONGLONG> numbers,
                const CString& text = CString(), LPCTSTR lpszTitle = nullptr)
    {
        // A null title is stored as an empty string, the same as no title given.
        Call call{name, std::move(objects), std::move(numbers), text,
                  lpszTitle != nullptr ? CString(lpszTitle) : CString()};
        calls.push_back(call);
        // The edit gets the local call, not the element in calls: if the edit opens another
        // dialog, calls may grow and move its elements. The call is already recorded by then, so
        // Count includes it.
        if (auto it = m_edits.find(name); it != m_edits.end())
            it->second(call);
        // Looked up after the edit, which can therefore still choose the answer for this very
        // call.
        auto it = m_answers.find(name);
        return it != m_answers.end() ? it->second : static_cast<INT_PTR>(IDCANCEL);
    }

    CPFLDialogs* m_pPrevious;
    std::map<std::string, INT_PTR> m_answers;
    std::map<std::string, std::function<void(const Call&)>> m_edits;
};
