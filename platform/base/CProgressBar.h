#pragma once
// The status-bar progress bar: a message, a range from 0, a step size and a
// text per step. It shows itself through the user-interface services for
// its lifetime, so code below the window layer can report long operations.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CProgressBar {
public:
    // nWidthPercent is the share of the status bar the bar takes; the
    // services place it, so it is only kept here.
    CProgressBar(LPCTSTR lpszMessage, int nWidthPercent, int nMaximum);
    ~CProgressBar();

    CProgressBar(const CProgressBar&) = delete;
    CProgressBar& operator=(const CProgressBar&) = delete;

    // Answers the previous step size.
    int SetStep(int nStep);
    // Advances by the step size, never past the maximum; answers the new position.
    int StepIt();
    void SetPos(int nPos);
    void SetText(LPCTSTR lpszText);

    int GetPos() const { return m_nPos; }
    int GetStep() const { return m_nStep; }
    int GetMaximum() const { return m_nMaximum; }
    int GetWidthPercent() const { return m_nWidthPercent; }
    const CString& GetText() const { return m_strText; }

private:
    int m_nWidthPercent;
    int m_nMaximum;
    int m_nStep = 1;
    int m_nPos = 0;
    CString m_strText;
};
