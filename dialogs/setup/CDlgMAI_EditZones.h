#pragma once
// The training zones of the current sub-device and working mode: its zone
// families, each family's zone lists (one per analysis value) and each
// list's value range and coloured zones. The editor works on a copy of the
// whole zone-family collection; OK writes the copy, the "Input in %"
// setting and the family chosen for the sub-device in one transaction and
// only then puts the copy in place of the configuration's collection.
// Cancel drops the copy.

#include "controls/button/CColorPickerButton.h"
#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/mai/CGrid_MAI_EditZones.h"
#include "dialogs/pictures/CEditorButtonPictures.h"
#include "platform/afx/CComboBox.h"
#include "res/resource.h"

#include <memory>

class CMOMVX_Zone;
class CMOMVX_Zones;
class CMOMVX_ZonesFamilies;
class CMOMVX_ZonesFamily;

class CDlgMAI_EditZones : public CMorvexDialog, public CDlgMAI_EditZonesGridOwner {
    DECLARE_DYNAMIC(CDlgMAI_EditZones)
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_MAI_EDIT_ZONES };
    // What locks the dialog: an unreadable "Nr. of zones", or a percentage
    // bound outside 0 to 100, which alone stays editable until it is right.
    enum : int { StateNormal = 0, StateRangeCorrection = 1, StateFromCorrection = 2, StateTillCorrection = 3 };
    static constexpr int MaxZones = 100;
    static constexpr LPCTSTR InputInPercentKey = "Dlg_EditZones_InputInPercent";

    CDlgMAI_EditZones(int nZonesFamily, CWnd* pParent);
    ~CDlgMAI_EditZones() override;

    // ---- What the grids call ----
    // The selected zone into the zone fields; the focus goes to the name
    // field unless bKeepFocus.
    void ShowSelectedZone(BOOL bKeepFocus) override;
    void ClearZoneFields() override;
    void RefreshControls(int nEditMode, int nFlag, LPCTSTR lpszText) override;
    void SelectAnalysisModule() override;
    void SetModified(BOOL bModified) override;
    void SetModifiedFlag() override;

    // A bound as the grid and the fields show it: the nearest whole value
    // of the range, and the percentage.
    static CString FormatBoundValue(double dMin, double dMax, double dBound);
    static CString FormatBoundPercent(double dBound);

    CMOMVX_ZonesFamilies* GetWorkingCopy() const { return m_pCopy.get(); }
    CMOMVX_ZonesFamily* GetCurrentFamily() const { return m_pFamily; }
    CMOMVX_Zones* GetCurrentZones() const { return m_pZones; }
    int GetState() const { return m_nState; }
    BOOL IsInputInPercent() const { return m_bInputInPercent; }

    CComboBox m_comboFamily;
    CComboBox m_comboModes;
    CGrid_MAI_EditZonesAM m_gridModules;
    CGrid_MAI_EditZones m_gridZones;
    CColorPickerButton m_minColor;
    CColorPickerButton m_maxColor;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnFamilySelected();
    afx_msg void OnFamilyNameChanged();
    afx_msg void OnCommentChanged();
    afx_msg void OnRangeChanged();
    afx_msg void OnZoneCountChanged();
    afx_msg void OnInputInPercent();
    afx_msg void OnAutoplace();
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnZoneNameChanged();
    afx_msg void OnFromValueChanged();
    afx_msg void OnTillValueChanged();
    afx_msg void OnFromPercentChanged();
    afx_msg void OnTillPercentChanged();
    afx_msg LRESULT OnColorPicked(WPARAM wParam, LPARAM lParam);

private:
    CString ItemText(int nId) const;
    void SetItemText(int nId, const CString& strText);
    double RangeMin() const;
    double RangeMax() const;
    // Bounds typed as values need a range to divide by.
    BOOL HasValueRange() const;
    // The zone of the grid's one selected row; null otherwise.
    CMOMVX_Zone* SelectedZone() const;
    long SelectedZoneRow() const;

    void FillFamilies();
    void FillModules();
    void FillZones();
    void LoadRangeFields();
    // The cells of one zone row from its zone.
    void ShowZoneRow(long nRow, const CMOMVX_Zone& zone);
    // A changed list or zone: the family's lists are what a save writes.
    void MarkListsChanged();
    // The bound typed into a field: as a value of the range or in percent.
    void ApplyValueBound(BOOL bFrom, int nId);
    void ApplyPercentBound(BOOL bFrom, int nId);
    // The settings, the sub-device's family and the collection in one
    // transaction; FALSE, nothing written and the error shown, on a failure.
    BOOL SaveZones();

    int m_nPreselectedFamily;
    std::unique_ptr<CMOMVX_ZonesFamilies> m_pCopy;
    int m_nWorkingMode = 0;
    CMOMVX_ZonesFamily* m_pFamily = nullptr;
    CMOMVX_Zones* m_pZones = nullptr;
    BOOL m_bInputInPercent = FALSE;
    int m_nState = StateNormal;
    // Set while the editor fills its own fields and grids: their change
    // notices are not the user's edits.
    BOOL m_bFilling = FALSE;
    CEditorButtonPictures m_buttonPictures;
};
