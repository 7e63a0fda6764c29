/*
 * Makes the rich text providers creatable by name; the derived ones add nothing to the behaviour
 * they inherit.
 */
#include "controls/richtext/CMCTheme_RichEdit.h"

#include "controls/base/CMorvexControl.h"

IMPLEMENT_DYNCREATE(CMCTheme_RichEdit, CMCTheme)
IMPLEMENT_DYNCREATE(CMCTheme_RichEdit_PE_Name, CMCTheme_RichEdit)
IMPLEMENT_DYNCREATE(CMCTheme_RichEdit_PE_NameAndTrainingDate, CMCTheme_RichEdit)
IMPLEMENT_DYNCREATE(CMCTheme_RichEdit_PE_NameAndHistoryInterval, CMCTheme_RichEdit)

void CMCTheme_RichEdit::AttachControl(int nThemeId, CMorvexControl* pControl)
{
    CMCTheme::AttachControl(nThemeId, pControl);
    CMorvexControl* pKind = nullptr;
    // The control pointer is local, so only the style member outlasts the call.
    TakeKind(pControl, pKind, m_pStyle);
}
