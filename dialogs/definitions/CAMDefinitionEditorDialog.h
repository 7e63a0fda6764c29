#pragma once
// The definition editors of analysis modules: beside the shared editing,
// the group whose modules are offered (the position box, while a new
// definition has no modules and the file has several persons) and the
// sub-group filter of the offered modules.

#include "controls/windows/CMyMorvexComboBox.h"
#include "dialogs/definitions/CDefinitionEditorDialog.h"
#include "platform/afx/CComboBox.h"

class CMorvexObj;

class CAMDefinitionEditorDialog : public CDefinitionEditorDialog {
public:
    int GetCurrentGroup() const { return m_nCurrentGroup; }

    CMyMorvexComboBox m_positionBox;
    CComboBox m_filterBox;

protected:
    struct GroupControls {
        int nPosition;
        int nFilter;
        int nFilterLabel;
        int nGroupName;
    };

    CAMDefinitionEditorDialog(UINT nIDTemplate, CWnd* pParent, BOOL bBroadcastOnDestroy, const Controls& controls,
                              const GroupControls& groupControls, int nMode, int nRequestedId, CMOPFL* pFile);

    // The offered and the definition's module lists filled again.
    virtual void RefillModuleLists() = 0;

    void DoDataExchange(CDataExchange* pDX) override;

    // OnInitDialog: the filter's label, and the first person's group offered.
    void StartInFirstPersonGroup();
    // The group a shown definition was made in becomes the offered one.
    void OfferGroupOf(const CString& strSubDeviceType, int nGroup);
    void ClearGroup();
    void FillFilterBox();
    void UpdateGroupControls(BOOL bEdited, BOOL bNoModules);

    afx_msg void OnSelchangePosition();
    afx_msg void OnSelchangeFilter();

    int m_nCurrentGroup = 0;
    int m_nSubGroupFilter = -1;
    int m_nFilterValue = -1;
    CMorvexObj* m_pGroupModules = nullptr;
    CString m_strGroupName;

private:
    GroupControls m_groupControls;
};
