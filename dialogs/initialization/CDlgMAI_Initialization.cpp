/*
 * Runs the wizard on a single dialog whose controls are set up in OnInitDialog; a step change
 * hides the step controls and shows those of the new step. Control starts with a timer that leads
 * to MigrateData, which works through on the GUI thread and ends by showing the language step.
 * From there the buttons, or a posted message, move between the language and working mode steps
 * until Finish stores both choices. m_nStep decides what Back and Next do and which pictures the
 * buttons wear. m_slots keeps the current picture of each button in the order of the hover
 * numbers, and both step changes and hovering alter it through SetButtonBitmap.
 */
#include "dialogs/initialization/CDlgMAI_Initialization.h"

#include "config/CMOMVX_Languages.h"
#include "config/CMOMVX_WorkingModes.h"
#include "db/CDB_MorvexPersonals.h"
#include "db/CMOTable.h"
#include "db/CMPA_LanguagesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CUpdateMorvexParameters.h"
#include "db/CUpdateMorvexPersonals.h"
#include "db/DatabaseFileHelpers.h"
#include "dialogs/EscapeOnlyPreTranslateMessage.h"
#include "model/MorvexGlobals.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/UiServices.h"
#include "platform/user/Input.h"

#include <vector>

namespace {

// Where the exit of the earlier installation left its databases.
constexpr LPCTSTR kRescueFolder = "Rescue";
constexpr LPCTSTR kParametersCopy = "MorvexParametersCopy.mvb";
constexpr LPCTSTR kPersonalsCopy = "MorvexPersonalsCopy.mvb";

// The controls the steps show and hide.
constexpr int kStepControls[] = {IDC_INIT_PROGRESS,   IDC_INIT_STEP_TEXT,      IDC_INIT_PROGRESS_TEXT,
                                 IDC_INIT_LANGUAGES,  IDC_INIT_WORKINGMODES,   IDC_INIT_LANGUAGE_TITLE,
                                 IDC_INIT_WORKINGMODE_TITLE};

// Gives, for a personal folder C:\Data, the path C:\Data\Rescue\MorvexParametersCopy.mvb. It only
// builds the path; MigrateData tests whether the file can be read.
CString RescueCopyPath(LPCTSTR lpszName)
{
    return AfxPathCombine(AfxPathCombine(PersonalFilesDirectory, kRescueFolder), lpszName);
}

} // namespace

// Step 1 has no click entry: its work is started by the timer alone, so a click on its picture
// cannot run the migration again.
BEGIN_MESSAGE_MAP(CDlgMAI_Initialization, CDialog)
    ON_MESSAGE(WM_COMM_PROGRESS_STEP, &CDlgMAI_Initialization::OnUpgradeProgress)
    ON_MESSAGE(WM_INITIALIZATION_NEXT, &CDlgMAI_Initialization::OnNextMessage)
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_BN_CLICKED(IDC_INIT_STEP2, &CDlgMAI_Initialization::OnStep2)
    ON_BN_CLICKED(IDC_INIT_STEP3, &CDlgMAI_Initialization::OnStep3)
    ON_BN_CLICKED(IDC_INIT_BACK, &CDlgMAI_Initialization::OnBack)
    ON_BN_CLICKED(IDC_INIT_NEXT, &CDlgMAI_Initialization::OnNext)
END_MESSAGE_MAP()

CDlgMAI_Initialization::CDlgMAI_Initialization(CWnd* pParent)
    : CDialog(IDD, pParent),
      m_slots{{&m_step1, IDB_INIT_STEP1},
              {&m_step2, IDB_INIT_STEP2},
              {&m_step3, IDB_INIT_STEP3},
              {&m_back, IDB_INIT_BACK},
              {&m_next, IDB_INIT_NEXT}}
{
}

// Defined here, not in the header, because the unique_ptr members need the complete updater
// classes to delete them, and the header only declares those.
CDlgMAI_Initialization::~CDlgMAI_Initialization() = default;

BOOL CDlgMAI_Initialization::OnInitDialog()
{
    CDialog::OnInitDialog();

    if (m_background.SubclassDlgItem(IDC_INIT_BACKGROUND, this)) {
        m_background.LoadImage(IDR_INIT_PICTURE_PNG);
        m_background.CoverParent();
    }
    // The order must match m_slots and the hover numbers: entry i belongs to hover number i + 1.
    // GetButtonBitmap repeats this list, so a change here has to be made there too.
    const int buttonIds[] = {IDC_INIT_STEP1, IDC_INIT_STEP2, IDC_INIT_STEP3, IDC_INIT_BACK, IDC_INIT_NEXT};
    for (int i = 0; i < 5; ++i) {
        ButtonSlot& slot = m_slots[i];
        // All four bitmap arguments get the same picture: the dialog itself changes a button's
        // look, by loading another picture through SetButtonBitmap.
        if (slot.pButton->SubclassDlgItem(static_cast<UINT>(buttonIds[i]), this))
            slot.pButton->LoadBitmaps(this, slot.nBitmap, slot.nBitmap, slot.nBitmap, slot.nBitmap);
    }
    m_progress.SubclassDlgItem(IDC_INIT_PROGRESS, this);
    m_stepText.SubclassDlgItem(IDC_INIT_STEP_TEXT, this);
    m_progressText.SubclassDlgItem(IDC_INIT_PROGRESS_TEXT, this);
    m_languageTitle.SubclassDlgItem(IDC_INIT_LANGUAGE_TITLE, this);
    m_workingModeTitle.SubclassDlgItem(IDC_INIT_WORKINGMODE_TITLE, this);

    LoadListPictures();
    m_languages.AttachToDialog(this, IDC_INIT_LANGUAGES, FALSE, TRUE, 2, FALSE, FALSE, FALSE);
    FillLanguages();
    // Only attached here. Its rows come from MigrateData, once the stored settings may have been
    // upgraded.
    m_workingModes.AttachToDialog(this, IDC_INIT_WORKINGMODES, FALSE, TRUE, 2, FALSE, FALSE, FALSE);

    HideStepControls();
    StartMigrationStep();
    return TRUE;
}

void CDlgMAI_Initialization::LoadListPictures()
{
    m_languages.LoadPictures();
    m_workingModes.LoadPictures();
}

BOOL CDlgMAI_Initialization::PreTranslateMessage(MSG* pMsg)
{
    return EscapeOnlyPreTranslateMessage(this, pMsg);
}

// ---- The lists ----------------------------------------------------------------

void CDlgMAI_Initialization::FillLanguages()
{
    m_languages.Fill();
}

void CDlgMAI_Initialization::FillWorkingModes()
{
    m_workingModes.Fill();
}

// ---- The steps ----------------------------------------------------------------

void CDlgMAI_Initialization::ShowItem(int nId, BOOL bShow)
{
    if (CWnd* pItem = GetDlgItem(nId))
        pItem->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// Covers the controls of all three steps, so a step need not know which one came before it. The
// step, Back and Next buttons are not in the list and stay visible.
void CDlgMAI_Initialization::HideStepControls()
{
    for (int nId : kStepControls)
        ShowItem(nId, FALSE);
}

void CDlgMAI_Initialization::StartMigrationStep()
{
    SetStepBitmaps();
    for (CStaticTrans* pText : {&m_stepText, &m_progressText}) {
        pText->SetTextColor(kStepTextColor);
        pText->SetBackgroundColor(kStepTextBackground);
    }
    // A provisional range: the first progress report replaces the 20 with the real number of
    // steps.
    m_progress.SetRange32(0, 20);
    m_progress.SetStep(1);
    for (int nId : {IDC_INIT_PROGRESS, IDC_INIT_STEP_TEXT, IDC_INIT_PROGRESS_TEXT})
        ShowItem(nId, TRUE);
    SetTimer(kMigrationTimer, kMigrationDelay, nullptr);
}

void CDlgMAI_Initialization::ShowStepText(UINT nStringId)
{
    m_strStepText.LoadString(nStringId);
    m_stepText.SetWindowText(m_strStepText);
    // Painted here because MigrateData does not return to the message loop between its stages.
    // Without RDW_INVALIDATE this paints only what is already marked for repainting.
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CDlgMAI_Initialization::MigrateData()
{
    // A window timer keeps firing until it is killed; left alive, it would start the whole
    // migration again after this one returns.
    KillTimer(kMigrationTimer);
    CWaitCursor wait;

    // Records that a parameters copy was found, not that its upgrade succeeded. It selects the
    // numbering of the texts: parameters, personals and races make three stages with the copy,
    // personals and races two without it.
    BOOL bParametersUpgraded = FALSE;
    const CString strParametersCopy = RescueCopyPath(kParametersCopy);
    if (CheckFileReadable(strParametersCopy, FALSE)) {
        ShowStepText(IDS_INIT_UPDATING_PARAMETERS);
        m_pUpdateParameters = std::make_unique<CUpdateMorvexParameters>(strParametersCopy);
        // A failed run reports itself and undoes its writes.
        m_pUpdateParameters->Run(CUpdateMorvexParameters::ModeAll, this);
        m_pUpdateParameters.reset();
        bParametersUpgraded = TRUE;
        ShowStepText(IDS_INIT_UPDATING_PERSONALS_OF3);
    } else {
        ShowStepText(IDS_INIT_UPDATING_PERSONALS_OF2);
    }
    // The bar has to go back to 0 between stages because OnUpgradeProgress never steps past the
    // end. Left at 12 after a stage of 12 steps, it would be full from the start in a stage of 8
    // and would not move.
    m_progress.SetPos(0);

    const CString strPersonalsCopy = RescueCopyPath(kPersonalsCopy);
    if (CheckFileReadable(strPersonalsCopy, FALSE)) {
        m_pUpdatePersonals = std::make_unique<CUpdateMorvexPersonals>(strPersonalsCopy);
        m_pUpdatePersonals->Run(this);
        m_pUpdatePersonals.reset();
    }
    {
        // Runs with or without a personals copy, and after the upgrade, so that the rebuilt index
        // covers the records it brought in. The braces end this database object before the race
        // refresh creates its own on the same path.
        CDB_MorvexPersonals personals(PersonalsDatabasePath);
        personals.RefreshPersonalDatabase(FALSE, FALSE, this, DatabaseKindPersonalFile);
    }

    ShowStepText(bParametersUpgraded ? IDS_INIT_UPDATING_RACES_OF3 : IDS_INIT_UPDATING_RACES_OF2);
    m_progress.SetPos(0);
    {
        CDB_MorvexPersonals personals(PersonalsDatabasePath);
        personals.RefreshRaceDatabase(FALSE, this);
    }


    // The upgrade may have brought another active language or working mode.
    LoadListPictures();
    FillLanguages();
    FillWorkingModes();
    ShowLanguageStep();
}

void CDlgMAI_Initialization::ShowTitle(CStaticTrans& title, CString& strText, UINT nStringId)
{
    title.SetTextColor(kStepTextColor);
    title.SetBackgroundColor(kStepTextBackground);
    strText.LoadString(nStringId);
    title.SetWindowText(strText);
}

// Reached from the migration, the step 2 button, Back and Next. The list is not refilled here or
// in ShowWorkingModeStep, so a row chosen earlier is still current when the user comes back to it.
void CDlgMAI_Initialization::ShowLanguageStep()
{
    if (m_nStep == StepLanguage)
        return;
    HideStepControls();
    // Set before SetStepBitmaps, which picks its row of pictures by m_nStep.
    m_nStep = StepLanguage;
    SetStepBitmaps();
    ShowTitle(m_languageTitle, m_strLanguageTitle, IDS_INIT_DEFINE_LANGUAGE);
    ShowItem(IDC_INIT_LANGUAGES, TRUE);
    ShowItem(IDC_INIT_LANGUAGE_TITLE, TRUE);
}

void CDlgMAI_Initialization::ShowWorkingModeStep()
{
    if (m_nStep == StepWorkingMode)
        return;
    HideStepControls();
    m_nStep = StepWorkingMode;
    SetStepBitmaps();
    ShowTitle(m_workingModeTitle, m_strWorkingModeTitle, IDS_INIT_DEFINE_WORKINGMODE);
    ShowItem(IDC_INIT_WORKINGMODES, TRUE);
    ShowItem(IDC_INIT_WORKINGMODE_TITLE, TRUE);
}

// Each write has its own check, so a missing settings object skips its own values and the wizard
// still closes. EndDialog is called directly because OnOK is overridden to do nothing.
void CDlgMAI_Initialization::Finish()
{
    // A list without a current row (nothing was active or stored) leaves
    // its setting as it is.
    const CString strLanguage = m_languages.GetCurrentType();
    if (!strLanguage.IsEmpty() && g_pMPA_LanguagesSet != nullptr)
        g_pMPA_LanguagesSet->SetActiveLanguage(strLanguage);
    const CString strWorkingMode = m_workingModes.GetCurrentType();
    if (!strWorkingMode.IsEmpty() && g_pMPA_ParametersSet != nullptr)
        g_pMPA_ParametersSet->SetParameter("WorkingMode", strWorkingMode);
    // Only now: a wizard left before its end comes back at the next start.
    if (g_pMPA_ParametersSet != nullptr)
        g_pMPA_ParametersSet->SetParameterBool("NewInstallation", FALSE);
    EndDialog(IDOK);
}

// ---- Progress -----------------------------------------------------------------

void CDlgMAI_Initialization::OnProgressStep(LPCTSTR lpszText, int nSteps)
{
    // Sent, not posted: the text is passed as a bare pointer, and SendMessage returns only after
    // OnUpgradeProgress has copied it into m_strProgressText.
    SendMessage(WM_COMM_PROGRESS_STEP, reinterpret_cast<WPARAM>(lpszText), static_cast<LPARAM>(nSteps));
}

// lParam is the total number of steps, not the position; each message advances the bar by one.
// With a total of 5, the first message sets the range 0 to 5 and moves the bar to 1, the fifth
// fills it, and a sixth changes only the text.
LRESULT CDlgMAI_Initialization::OnUpgradeProgress(WPARAM wParam, LPARAM lParam)
{
    const int nSteps = static_cast<int>(lParam);
    m_progress.SetRange32(0, nSteps);
    // StepIt at the end of the range would start the bar over from the beginning, hence the test.
    if (m_progress.GetPos() < nSteps)
        m_progress.StepIt();
    m_strProgressText = wParam != 0 ? reinterpret_cast<LPCTSTR>(wParam) : "";
    m_progressText.SetWindowText(m_strProgressText);
    // The migration holds the GUI thread: each step is painted at once.
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return 0;
}

// ---- Commands -----------------------------------------------------------------

void CDlgMAI_Initialization::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kMigrationTimer)
        MigrateData();
    else
        CDialog::OnTimer(nIDEvent);
}

void CDlgMAI_Initialization::OnStep2()
{
    ShowLanguageStep();
}

void CDlgMAI_Initialization::OnStep3()
{
    ShowWorkingModeStep();
}

// Does nothing in steps 1 and 2, where the button wears its "off" picture but can still be
// clicked.
void CDlgMAI_Initialization::OnBack()
{
    if (m_nStep == StepWorkingMode)
        ShowLanguageStep();
}

void CDlgMAI_Initialization::OnNext()
{
    switch (m_nStep) {
    case StepMigration:
        ShowLanguageStep();
        break;
    case StepLanguage:
        ShowWorkingModeStep();
        break;
    default:
        Finish();
        break;
    }
}

LRESULT CDlgMAI_Initialization::OnNextMessage(WPARAM, LPARAM)
{
    OnNext();
    return 0;
}

// ---- Button pictures ------------------------------------------------------------

CDlgMAI_Initialization::ButtonSlot* CDlgMAI_Initialization::SlotOf(int nHover)
{
    // Hover numbers start at 1 and slots at 0, so HoverBack (4) is m_slots[3]. HoverNone (0) gives
    // null.
    return nHover >= HoverStep1 && nHover <= HoverNext ? &m_slots[nHover - 1] : nullptr;
}

// Answers from the slot's record, without asking the button window.
UINT CDlgMAI_Initialization::GetButtonBitmap(int nButtonId) const
{
    const int buttonIds[] = {IDC_INIT_STEP1, IDC_INIT_STEP2, IDC_INIT_STEP3, IDC_INIT_BACK, IDC_INIT_NEXT};
    for (int i = 0; i < 5; ++i) {
        if (buttonIds[i] == nButtonId)
            return m_slots[i].nBitmap;
    }
    return 0;
}

void CDlgMAI_Initialization::SetButtonBitmap(int nHover, UINT nBitmap)
{
    ButtonSlot* pSlot = SlotOf(nHover);
    // Both cases mean "leave it alone", so callers can pass HoverNone or a 0 from HoverBitmap
    // without testing for them first.
    if (pSlot == nullptr || nBitmap == 0)
        return;
    pSlot->nBitmap = nBitmap;
    if (pSlot->pButton->GetSafeHwnd() == nullptr)
        return;
    pSlot->pButton->LoadBitmaps(this, nBitmap, nBitmap, nBitmap, nBitmap);
    pSlot->pButton->Invalidate(FALSE);
}

void CDlgMAI_Initialization::SetStepBitmaps()
{
    struct StepBitmaps {
        UINT step1, step2, step3, back;
    };
    // One row per step, in step order: step 3 reads row 2, which marks step 1 done and step 3
    // current and is the only row with a live Back. Next is absent because its picture depends on
    // hovering alone.
    static constexpr StepBitmaps kByStep[] = {
        {IDB_INIT_STEP1_CURRENT, IDB_INIT_STEP2, IDB_INIT_STEP3, IDB_INIT_BACK_OFF},
        {IDB_INIT_STEP1_DONE, IDB_INIT_STEP2_CURRENT, IDB_INIT_STEP3, IDB_INIT_BACK_OFF},
        {IDB_INIT_STEP1_DONE, IDB_INIT_STEP2, IDB_INIT_STEP3_CURRENT, IDB_INIT_BACK},
    };
    const StepBitmaps& b = kByStep[m_nStep - 1];
    SetButtonBitmap(HoverStep1, b.step1);
    SetButtonBitmap(HoverStep2, b.step2);
    SetButtonBitmap(HoverStep3, b.step3);
    SetButtonBitmap(HoverBack, b.back);
}

// The step test protects the "current" picture. After a click on step 3 the pointer still rests
// there; when it moves on to Next, the call for step 3 returns 0 and the button stays marked as
// current instead of turning plain.
UINT CDlgMAI_Initialization::HoverBitmap(int nHover, bool bHovered) const
{
    switch (nHover) {
    case HoverStep2:
        if (m_nStep == StepLanguage)
            return 0;
        return bHovered ? IDB_INIT_STEP2_HOT : IDB_INIT_STEP2;
    case HoverStep3:
        if (m_nStep == StepWorkingMode)
            return 0;
        return bHovered ? IDB_INIT_STEP3_HOT : IDB_INIT_STEP3;
    case HoverBack:
        if (m_nStep != StepWorkingMode)
            return 0;
        return bHovered ? IDB_INIT_BACK_HOT : IDB_INIT_BACK;
    case HoverNext:
        return bHovered ? IDB_INIT_NEXT_HOT : IDB_INIT_NEXT;
    default:
        return 0;
    }
}

void CDlgMAI_Initialization::UpdateHoverBitmaps(int nFrom, int nTo)
{
    // Holds back painting so that the old and the new button change together. Turning redraw on
    // again paints nothing by itself, so the RedrawWindow below has to invalidate the dialog and
    // its children.
    SetRedraw(FALSE);
    SetButtonBitmap(nFrom, HoverBitmap(nFrom, false));
    SetButtonBitmap(nTo, HoverBitmap(nTo, true));
    m_nHovered = nTo;
    SetRedraw(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CDlgMAI_Initialization::OnMouseMove(UINT, CPoint)
{
    // The buttons nudge with (0, 0): the cursor's place is what counts.
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // Compares in screen coordinates, which both GetCursorPos and GetWindowRect deliver.
    for (int n = HoverStep1; n <= HoverNext; ++n) {
        CMorvexBitmapButton* pButton = m_slots[n - 1].pButton;
        if (pButton->GetSafeHwnd() == nullptr)
            continue;
        CRect rect;
        pButton->GetWindowRect(&rect);
        if (!rect.PtInRect(cursor))
            continue;
        // For the three step buttons the hover number equals the step number, so n can be compared
        // with m_nStep: in step 2 the step 2 button does not react. Back and Next (4 and 5) match
        // no step and skip that test.
        const bool bStep = n <= HoverStep3;
        if (n != m_nHovered && (!bStep || n != m_nStep))
            UpdateHoverBitmaps(m_nHovered, n);
        return;
    }
    if (m_nHovered == HoverNext)
        UpdateHoverBitmaps(m_nHovered, HoverNone);
}
