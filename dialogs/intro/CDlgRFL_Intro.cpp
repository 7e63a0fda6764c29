/*
 * Supplies the race intro as data alone: four buttons and a background go to CMorvexIntroDlg,
 * which places them and handles the clicks.
 */
#include "dialogs/intro/CDlgRFL_Intro.h"

#include "res/resource.h"

namespace {

// Must outlive the dialog: the base class keeps a span, not a copy.
constexpr CIntroImageButton kImageButtons[] = {
    {IDC_RFL_INTRO_RACE, IDR_RFL_INTRO_RACE_PNG, IDR_RFL_INTRO_RACE_ALT_PNG, 185, 25, 118, 271, CDlgRFL_Intro::kRace},
    {IDC_RFL_INTRO_RECALL, IDR_RFL_INTRO_RECALL_PNG, IDR_RFL_INTRO_RECALL_ALT_PNG, 424, 25, 118, 271,
     CDlgRFL_Intro::kRecallRace},
    {IDC_RFL_INTRO_LOGO, IDR_PFL_INTRO_LOGO_PNG, IDR_PFL_INTRO_LOGO_ALT_PNG, 587, 297, 147, 65, CDlgRFL_Intro::kWebPage},
    {IDC_RFL_INTRO_EXIT, IDR_PFL_INTRO_EXIT_PNG, IDR_PFL_INTRO_EXIT_ALT_PNG, 16, 297, 139, 65, CDlgRFL_Intro::kExit},
};

}  // namespace

CDlgRFL_Intro::CDlgRFL_Intro(CWnd* pParent)
    : CMorvexIntroDlg(IDD_RFL_INTRO, kImageButtons, IDR_PFL_INTRO_BACKGROUND_PNG, pParent)
{
}
