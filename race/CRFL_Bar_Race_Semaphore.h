#pragma once
// The board at the bottom of the race page: a black panel with two columns
// of dot-matrix lines. The left column shows the race time and the race's
// data, the right one the START countdown, the go signal and then the
// ranking. The board also picks the race tracks' row height from the
// space it leaves them. The timing thread advances its time line; the
// text reaches the line's window by a posted message.

#include "controls/matrixstatic/CMatrixStatic.h"
#include "race/CRFL_Bar.h"
#include "race/CRFL_View.h"

#include <array>
#include <atomic>
#include <vector>

class CMORFL;
class CMORFL_Person;

class CRFL_Bar_Race_Semaphore : public CRFL_Bar, public CRaceSemaphore {
    DECLARE_DYNAMIC(CRFL_Bar_Race_Semaphore)
public:
    static constexpr int LineCount = 20;
    static constexpr int UsedRows = 12;
    static constexpr int FirstLeftId = 8181;
    static constexpr int FirstRightId = 8197;

    ~CRFL_Bar_Race_Semaphore() override;

    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;
    void BindView(CMorvexCldFrm* pFrame) override;
    void OnFirstUpdate() override;
    void DoPaint(CDC* pDC) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

    // ---- CRaceSemaphore: on the timing thread ----
    void AdvanceTimeLine() override;
    void ResetElapsed() override;

    // ---- The texts ----
    // "%s:%s:%s.%s" of hours, minutes, seconds and hundredths; empty below 0.
    static CString FormatElapsedSeconds(int nSeconds);
    static CString TimeLine(int nSeconds);
    // Rows 0 to 9 of the countdown for the seconds left.
    static std::vector<CString> CountdownRows(int nValue);
    static std::vector<CString> GoRows();
    // The right column's lines 0 to 11 for the finished racers (in order)
    // and the racers on the course (ranked); empty when there are none.
    static std::vector<CString> RankingLines(const std::vector<CMORFL_Person*>& finished,
                                             const std::vector<CMORFL_Person*>& onCourse);
    static std::vector<CString> RaceInformationLines(const CMORFL& file, int nSeconds);
    // The race tracks' row height for the bar's height and the racers.
    static int RowHeightFor(int nBarHeight, int nRacers, int nCurrentRowHeight);

    CMatrixStatic* GetLeftLine(int i) { return i >= 0 && i < LineCount ? &m_left[i] : nullptr; }
    CMatrixStatic* GetRightLine(int i) { return i >= 0 && i < LineCount ? &m_right[i] : nullptr; }
    int GetElapsed() const { return m_nElapsed; }

protected:
    CRFL_Bar_Race_Semaphore();

private:
    void Recolour();
    void WriteRanking();
    void WriteRight(const std::vector<CString>& rows);
    void ClearRight();
    void LayOutLines();
    // The row height of the race tracks follows the space left.
    void FitRowHeight();

    std::array<CMatrixStatic, LineCount> m_left;
    std::array<CMatrixStatic, LineCount> m_right;
    int m_nLeftRows = 0;
    int m_nRightRows = 0;
    int m_nLineHeight = 24;
    int m_nCharWidth = 16;
    std::atomic<int> m_nElapsed{0};
};

class CRFL_Bar_Race_Semaphore_Monitor : public CRFL_Bar_Race_Semaphore {
    DECLARE_DYNCREATE(CRFL_Bar_Race_Semaphore_Monitor)
};

class CRFL_Bar_Race_Semaphore_Recall : public CRFL_Bar_Race_Semaphore {
    DECLARE_DYNCREATE(CRFL_Bar_Race_Semaphore_Recall)
};
