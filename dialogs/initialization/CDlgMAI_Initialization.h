#pragma once
// The first start of a new installation, as a three-step wizard drawn as
// one picture: step 1 carries the user data of the earlier installation
// over from the rescue copies of the two system databases and rebuilds
// the personal-file and race indexes (on the GUI thread, by itself, just
// after the dialog shows); steps 2 and 3 choose the default language (of
// those shipped) and working mode, stored only by "Next" in step 3, which
// also clears "NewInstallation": a wizard left before its end comes back
// at the next start. No key reaches the controls; Esc cancels.

#include "controls/button/CGdipButton.h"
#include "controls/grid/tables/mai/CGrid_MAI_ChoiceLists.h"
#include "controls/windows/CMorvexBitmapButton.h"
#include "controls/windows/CStaticTrans.h"
#include "db/DatabaseMaintenance.h"
#include "platform/afx/CDialog.h"
#include "platform/afx/CProgressCtrl.h"
#include "platform/gdi/CGdiObject.h"
#include "res/resource.h"

#include <memory>

class CUpdateMorvexParameters;
class CUpdateMorvexPersonals;

// Posted to the wizard, it acts as "Next".
inline constexpr UINT WM_INITIALIZATION_NEXT = 0x8414;

class CDlgMAI_Initialization : public CDialog, public CProgressStepTarget {
    DECLARE_MESSAGE_MAP()
public:
    enum { IDD = IDD_MAI_INITIALIZATION };
    enum : int { StepMigration = 1, StepLanguage = 2, StepWorkingMode = 3 };
    // The hovered button; none, the three steps, Back, Next.
    enum : int { HoverNone = 0, HoverStep1 = 1, HoverStep2 = 2, HoverStep3 = 3, HoverBack = 4, HoverNext = 5 };
    // The migration starts this long after the dialog, so that it shows first.
    static constexpr UINT_PTR kMigrationTimer = 16;
    static constexpr UINT kMigrationDelay = 100;
    // Pictures for this many rows of each list.
    static constexpr int kPictureCount = CGrid_MAI_ChoiceList::kPictureCount;
    static constexpr COLORREF kStepTextColor = 0x5A4231;
    static constexpr COLORREF kStepTextBackground = RGB(255, 255, 255);

    explicit CDlgMAI_Initialization(CWnd* pParent = nullptr);
    ~CDlgMAI_Initialization() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Enter never ends the wizard; only "Next" in step 3 does.
    void OnOK() override {}

    // The upgrades and refreshes report each step here; it comes to the
    // dialog as WM_COMM_PROGRESS_STEP.
    void OnProgressStep(LPCTSTR lpszText, int nSteps) override;

    // The lists as the setup pages fill them: the active language and the
    // stored working mode become the current rows.
    void FillLanguages();
    void FillWorkingModes();
    void HideStepControls();
    void StartMigrationStep();
    // Upgrades from the rescue copies that can be read, rebuilds both
    // indexes, then shows the language step.
    // An upgrade that fails reports itself and leaves its database as it
    // was; the wizard goes on.
    void MigrateData();
    void ShowLanguageStep();
    void ShowWorkingModeStep();
    // Stores the chosen language and working mode, clears
    // "NewInstallation" and ends with IDOK.
    void Finish();

    int GetStep() const { return m_nStep; }
    int GetHovered() const { return m_nHovered; }
    // The bitmap a step, Back or Next button shows now; 0 for another id.
    UINT GetButtonBitmap(int nButtonId) const;
    CGrid_MAI_LanguagesList& GetLanguagesList() { return m_languages; }
    CGrid_MAI_WorkingModeList& GetWorkingModeList() { return m_workingModes; }
    CProgressCtrl& GetProgress() { return m_progress; }

protected:
    afx_msg LRESULT OnUpgradeProgress(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNextMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnStep2();
    afx_msg void OnStep3();
    afx_msg void OnBack();
    afx_msg void OnNext();

private:
    struct ButtonSlot {
        CMorvexBitmapButton* pButton;
        UINT nBitmap;
    };
    // The slot of a hover number (1 to 5), or null.
    ButtonSlot* SlotOf(int nHover);
    void SetButtonBitmap(int nHover, UINT nBitmap);
    void SetStepBitmaps();
    // The hovered or plain picture; 0 where the button keeps its picture
    // in this step (Step1, the current step, Back before step 3).
    UINT HoverBitmap(int nHover, bool bHovered) const;
    void UpdateHoverBitmaps(int nFrom, int nTo);
    void ShowStepText(UINT nStringId);
    void ShowTitle(CStaticTrans& title, CString& strText, UINT nStringId);
    void ShowItem(int nId, BOOL bShow);
    void LoadListPictures();

    int m_nStep = StepMigration;
    int m_nHovered = HoverNone;

    CGrid_MAI_LanguagesList m_languages;
    CGrid_MAI_WorkingModeList m_workingModes;

    CGdipButton m_background;
    CMorvexBitmapButton m_step1;
    CMorvexBitmapButton m_step2;
    CMorvexBitmapButton m_step3;
    CMorvexBitmapButton m_back;
    CMorvexBitmapButton m_next;
    ButtonSlot m_slots[5];
    CProgressCtrl m_progress;
    CStaticTrans m_stepText;
    CStaticTrans m_progressText;
    CStaticTrans m_languageTitle;
    CStaticTrans m_workingModeTitle;
    CString m_strStepText;
    CString m_strProgressText;
    CString m_strLanguageTitle;
    CString m_strWorkingModeTitle;

    std::unique_ptr<CUpdateMorvexParameters> m_pUpdateParameters;
    std::unique_ptr<CUpdateMorvexPersonals> m_pUpdatePersonals;
};
