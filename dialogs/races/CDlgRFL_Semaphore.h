#pragma once
// The result board shown when a race has ended: a black window of 40
// dot-matrix lines with the ranking and each racer's time, then the
// disqualified racers. Lines beyond the 40th are left out; the last line
// then reads "..." so the board does not pass for complete.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/matrixstatic/CMatrixStatic.h"
#include "platform/base/CString.h"
#include "res/resource.h"

#include <array>
#include <vector>

class CDC;
class CMORFL_Person;
class CRFL_View;

class CDlgRFL_Semaphore : public CMorvexDialog {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_RFL_SEMAPHORE };
    static constexpr int LineCount = 40;
    static constexpr int CharactersPerLine = 58;
    // The only mode that fills the board.
    static constexpr int ModeResults = 1;

    // What the board shows of a racer; a negative time shows no time.
    struct Racer {
        CString strLastName;
        CString strFirstName;
        // Hundredths of a second.
        double dTime = -1.0;
    };
    static Racer RacerOf(const CMORFL_Person& person);
    // The board's lines for the ranked racers (in ranking order) and the
    // disqualified ones: at most LineCount.
    static std::vector<CString> BoardLines(const std::vector<Racer>& ranked, const std::vector<Racer>& disqualified);
    // "H:MM:SS.hh" of hundredths of a second; empty for a negative time.
    static CString FormatTime(double dHundredths);

    CDlgRFL_Semaphore(int nMode, CRFL_View* pRaceView, CWnd* pParent);

    BOOL OnInitDialog() override;

    CMatrixStatic& GetLine(int nIndex) { return m_lines[static_cast<size_t>(nIndex)]; }

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

private:
    int m_nMode;
    CRFL_View* m_pRaceView;
    std::array<CMatrixStatic, LineCount> m_lines;
};
