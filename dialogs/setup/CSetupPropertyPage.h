#pragma once
// A setup page that is one property grid under its label: one group of
// choice properties, each a settings row read when the window is made and
// written on Apply. Derived pages give the rows, or replace the reading,
// filling and writing where their values live elsewhere.

#include "dialogs/setup/CSetupSubDlg.h"
#include "platform/afx/CMFCPropertyGridCtrl.h"

#include <vector>

class CMFCPropertyGridProperty;

// One property: its caption, its option group (1: False/True), its settings
// key and whether the row is a switch (the bool accessors) or a number.
struct SetupSettingRow {
    LPCTSTR lpszName;
    int nGroup;
    LPCTSTR lpszKey;
    bool bSwitch;
};

class CSetupPropertyPage : public CSetupSubDlg {
    DECLARE_DYNAMIC(CSetupPropertyPage)
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT kGridId = 8401;
    // The group row's data: apart from every property index.
    static constexpr DWORD_PTR kGroupData = 0xFFFF;

    CSetupPropertyPage(UINT nIDTemplate, LPCTSTR lpszGroupCaption, const SetupSettingRow* pRows, int nRows,
                       DWORD dwChangeBits);

    int OnOwnerCommand(int nCommand, INT_PTR nValue) override;
    BOOL Apply() override;

    CMFCPropertyGridCtrl& GetGrid() { return m_grid; }
    // The property with the data index, null when not shown.
    CMFCPropertyGridProperty* FindProperty(int nIndex) const;
    int GetValue(int nIndex) const;

protected:
    BOOL OnInitDialog() override;
    virtual void LoadSettings();
    virtual void Fill();
    virtual void OnPropertyChanged(CMFCPropertyGridProperty* pProp);
    afx_msg LRESULT OnGridPropertyChanged(WPARAM wParam, LPARAM lParam);
    // A new group under the grid's root, with the page's caption.
    CMFCPropertyGridProperty* AddGroup();
    void EndFill();

    CMFCPropertyGridCtrl m_grid;
    CString m_strGroupCaption;
    const SetupSettingRow* m_pRows;
    int m_nRows;
    DWORD m_dwChangeBits;
    std::vector<int> m_values;
};
