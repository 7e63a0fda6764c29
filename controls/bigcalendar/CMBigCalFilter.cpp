/*
 * Turns the checked file types into a parameterised SQL condition and the list of keys to bind to
 * it. Setup rebuilds the boxes from the file-type table and then the condition. A box changed
 * through Box() affects neither the text nor the keys until BuildCondition runs again.
 */
#include "controls/bigcalendar/CMBigCalFilter.h"

#include "controls/bigcalendar/CBigCalLayoutParams.h"
#include "model/FileTypes.h"

void CMBigCalFilter::Setup(const CMOMVX_ControlStyle* pStyle, const CBigCalLayoutParams* pLayout)
{
    m_pStyle = pStyle;
    m_pLayout = pLayout;
    m_boxes.clear();
    const int nCount = GetFileTypeCount();
    for (int i = 0; i < nCount; ++i) {
        CMBigCalCheckBox box;
        GetFileTypeInfo(i, box.m_strFileType, box.m_nFileType, box.m_strCaption);
        box.m_bChecked = true;
        if (pLayout != nullptr)
            box.m_gradient = pLayout->GetFileTypeGradient(i);
        m_boxes.push_back(box);
    }
    BuildCondition(m_nFirstParameter);
}

void CMBigCalFilter::BuildCondition(int nFirstParameter)
{
    m_nFirstParameter = nFirstParameter;
    m_strCondition.Empty();
    m_conditionKeys.clear();
    for (const CMBigCalCheckBox& box : m_boxes) {
        if (!box.m_bChecked)
            continue;
        CString part;
        // The number of keys so far numbers the parameter, so unchecked boxes leave no gap:
        // starting at 5 with the second of three boxes unchecked gives ?5 and ?6. With no box
        // checked the condition stays empty, which CMBigCalFileQuery::Open answers with 0 rows.
        part.Format("%sFILETYPE = ?%d", m_conditionKeys.empty() ? "" : " OR ",
                    nFirstParameter + static_cast<int>(m_conditionKeys.size()));
        m_strCondition += part;
        m_conditionKeys.push_back(box.m_strFileType);
    }
}

int CMBigCalFilter::FirstCheckedOf(bool bPersonal, bool bRace) const
{
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        const CMBigCalCheckBox& box = m_boxes[i];
        if (!box.m_bChecked)
            continue;
        if ((box.m_nFileType == FILETYPE_PFL && bPersonal) || (box.m_nFileType == FILETYPE_RFL && bRace))
            return static_cast<int>(i);
    }
    return -1;
}
