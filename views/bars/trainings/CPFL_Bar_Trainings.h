#pragma once
// The trainings bar at the right of a monitor frame: the training
// programmes of the file's sub-device above the sessions of the chosen
// one, then PLAY, PAUSE and STOP, a text line and a read-out. The grids'
// context menus run the training-programmes editor on a copy, which
// replaces the programmes only when the rider accepts.

#include "controls/digistatic/CDigiStatic.h"
#include "controls/grid/tables/pfl/CGrid_PFL_TrainingsBar.h"
#include "platform/afx/CStatic.h"
#include "views/bars/CPFL_Bar.h"
#include "views/bars/CTrainingsBarLink.h"

class CMorvexObj;
class CMOPFL;

class CPFL_Bar_Trainings : public CPFL_Bar, public CTrainingsBarGridOwner, public CTrainingsBarLink {
    DECLARE_DYNAMIC(CPFL_Bar_Trainings)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr UINT kCmdFirst = 2868;
    static constexpr UINT kCmdLast = 2877;
    static constexpr UINT kProgrammesGridId = 8143;
    static constexpr UINT kSessionsGridId = 8144;
    // Below this client height the grids do not fit and are hidden.
    static constexpr int kGridsMinHeight = 135;

    CPFL_Bar_Trainings();
    ~CPFL_Bar_Trainings() override;

    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;
    void BindView(CMorvexCldFrm* pFrame) override;
    BOOL IsShownForPage(ULONGLONG nPage) override;
    // 50: the programmes of the file's sub-device loaded and listed.
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

    // The programmes listed again; the chosen one stays chosen while it
    // exists, else the first is.
    void RefillTrainings();
    // The sessions of the programme (-1: none).
    void FillSessionsGrid(INT_PTR programmeId) override;
    // The programmes editor in its mode on the current programme and session.
    void EditTrainings(int nMode, int nTrainingId, int nSessionId);
    void Relayout();

    void RunTrainingsCommand(UINT nId) override;
    BOOL IsTrainingsCommandEnabled(UINT nId) const override;

    CGrid_PFL_TrainingsBar& GetProgrammesGrid() { return m_programmes; }
    CGrid_PFL_TrainingSessionsBar& GetSessionsGrid() { return m_sessions; }
    CDigiStatic& GetReadout() { return m_readout; }
    CStatic& GetTextLine() { return m_textLine; }

protected:
    CMOPFL* GetFile() const;
    CString GetSubDeviceType() const;
    // The row data of a grid's current row; -1 without one.
    static int CurrentRowId(const CMorvexUCGrid& grid);
    static int SelectedRows(const CMorvexUCGrid& grid);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPlay();
    afx_msg void OnPause();
    afx_msg void OnStop();

private:
    void ShowCaptionBox(UINT nId);

    CDigiStatic m_readout;
    CStatic m_textLine;
    CGrid_PFL_TrainingsBar m_programmes;
    CGrid_PFL_TrainingSessionsBar m_sessions;
};

class CPFL_Bar_Trainings_Monitor : public CPFL_Bar_Trainings {
    DECLARE_DYNCREATE(CPFL_Bar_Trainings_Monitor)
};

class CPFL_Bar_Trainings_Recall : public CPFL_Bar_Trainings {
    DECLARE_DYNCREATE(CPFL_Bar_Trainings_Recall)
};
