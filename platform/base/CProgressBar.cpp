/*
 * Keeps the position, step and text in members and passes position and text changes on to the
 * user-interface services, whose progress display starts in the constructor and ends in the
 * destructor.
 */
#include "platform/base/CProgressBar.h"

#include "platform/base/UiServices.h"

#include <algorithm>

CProgressBar::CProgressBar(LPCTSTR lpszMessage, int nWidthPercent, int nMaximum)
    : m_nWidthPercent(nWidthPercent), m_nMaximum(std::max(nMaximum, 0))
{
    AfxGetUiServices().ProgressBegin(lpszMessage != nullptr ? lpszMessage : "", m_nMaximum, m_nWidthPercent);
}

CProgressBar::~CProgressBar()
{
    AfxGetUiServices().ProgressEnd();
}

int CProgressBar::SetStep(int nStep)
{
    const int nPrevious = m_nStep;
    m_nStep = nStep;
    return nPrevious;
}

int CProgressBar::StepIt()
{
    SetPos(m_nPos + m_nStep);
    return m_nPos;
}

void CProgressBar::SetPos(int nPos)
{
    // With maximum 10, position 8 and step 5, StepIt asks for 13 and gets 10.
    m_nPos = std::clamp(nPos, 0, m_nMaximum);
    AfxGetUiServices().ProgressSetPos(m_nPos);
}

void CProgressBar::SetText(LPCTSTR lpszText)
{
    m_strText = lpszText != nullptr ? lpszText : "";
    AfxGetUiServices().ProgressSetText(m_strText);
}
