#pragma once
// The file-type filter of the session calendar: one check box per row of
// the file-type table, all checked (the control shows no filter), and the
// condition of the [FLs] query over the checked types' keys.

#include "config/properties/CColorGradient.h"
#include "platform/base/CString.h"

#include <vector>

class CBigCalLayoutParams;
class CMOMVX_ControlStyle;

class CMBigCalCheckBox {
public:
    virtual ~CMBigCalCheckBox() = default;

    bool m_bChecked = false;
    CString m_strCaption;
    CString m_strFileType;
    int m_nFileType = 0;
    CColorGradient m_gradient;
};

class CMBigCalFilter {
public:
    virtual ~CMBigCalFilter() = default;

    // One checked box per file-type row, with the layout's gradient of the
    // row, then BuildCondition.
    void Setup(const CMOMVX_ControlStyle* pStyle, const CBigCalLayoutParams* pLayout);
    // "FILETYPE = ?n" for every checked box, joined by OR, the keys kept in
    // order for binding from the parameter number given.
    void BuildCondition(int nFirstParameter = 1);

    const CString& GetCondition() const { return m_strCondition; }
    // The checked boxes' keys, in the condition's order.
    const std::vector<CString>& GetConditionKeys() const { return m_conditionKeys; }
    int GetCount() const { return static_cast<int>(m_boxes.size()); }
    const CMBigCalCheckBox& GetBox(int nIndex) const { return m_boxes.at(static_cast<size_t>(nIndex)); }
    CMBigCalCheckBox& Box(int nIndex) { return m_boxes.at(static_cast<size_t>(nIndex)); }
    // The first checked box of a file type the cell holds, else -1 (the
    // order is the file-type table's).
    int FirstCheckedOf(bool bPersonal, bool bRace) const;

private:
    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    const CBigCalLayoutParams* m_pLayout = nullptr;
    CString m_strCondition;
    std::vector<CString> m_conditionKeys;
    int m_nFirstParameter = 1;
    std::vector<CMBigCalCheckBox> m_boxes;
};
