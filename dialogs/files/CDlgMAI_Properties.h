#pragma once
// The properties of a file's person, of the system databases or of any
// model object in a property grid. For a personal file the person's data
// can be edited; each edit is checked and passed to the person, and
// Cancel puts the person and its file's modified mark back as they were.

#include "controls/dialogbase/CMorvexDialog.h"
#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/base/CString.h"

class CMorvexObj;
class CMOPerson;
class CMFCPropertyGridProperty;

class CDlgMAI_Properties : public CMorvexDialog {
    DECLARE_DYNAMIC(CDlgMAI_Properties)
    DECLARE_MESSAGE_MAP()

public:
    enum Kind : int { KindPersonalFile = 1, KindRaceFile = 2, KindActivityFile = 3, KindDatabases = 4, KindObject = 5 };

    CDlgMAI_Properties(int nKind, CMorvexObj* pObject, int nMode, CWnd* pParent);
    ~CDlgMAI_Properties() override;

    void ShowPersonalFile();
    void ShowRaceFile();
    void ShowActivityFile();
    void ShowDatabases();
    // FALSE when the object would not fill the grid.
    BOOL ShowObject();
    void OnPersonPropertyChanged(CMFCPropertyGridProperty* pProp);

    int m_nKind;
    CMorvexObj* m_pObject;
    int m_nMode;
    CMorvexObj* m_pFileRoot = nullptr;
    CMFCPropertyGridCtrl m_grid;

    BOOL OnInitDialog() override;
    void UpdateControls() override;
    void OnCancel() override;

protected:
    afx_msg LRESULT OnPropertyChanged(WPARAM wParam, LPARAM lParam);

private:
    void ShowFile(int nRootTypeId);
    void RememberPerson();
    void RestorePerson();

    // What Cancel puts back: the editable values and both modified marks.
    struct Snapshot {
        BOOL bTaken = FALSE;
        CString strAddress, strEmail, strSex;
        float fWeight = 0.0f;
        short nHeight = 0, nBirthyear = 0, nSportSince = 0;
        BOOL bPersonModified = FALSE, bRootModified = FALSE;
    } m_snapshot;
};
