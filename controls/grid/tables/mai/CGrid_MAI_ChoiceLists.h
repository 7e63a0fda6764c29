#pragma once
// The language and working-mode lists: one choice per 25 px row, the type
// in a hidden column, no side heading to see. They tell their owner nothing.
// Each fills itself (the first-start wizard and the setup pages show the
// same lists), with a picture for each of the first rows only.

#include "controls/grid/CMorvexUCGrid.h"
#include "platform/gdi/CGdiObject.h"

#include <utility>
#include <vector>

class CGrid_MAI_ChoiceList : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_MAI_ChoiceList)
public:
    static constexpr int kTypeColumn = 0;
    static constexpr int kNameColumn = 1;
    // Pictures for this many rows.
    static constexpr int kPictureCount = 8;

    void OnSetup() override;
    // The type of the current row, empty without one.
    CString GetCurrentType() const;
    // The type of the row the fill made current (the stored choice), empty
    // when none matched.
    const CString& GetFilledType() const { return m_strFilledType; }
    const CBitmap& GetPicture(int nIndex) const { return m_pictures[nIndex]; }

protected:
    void LoadPicture(int nIndex, int nBitmapId);
    // Rows of {type, caption}; the row of nCurrent (-1 none) is made current.
    void FillRows(const std::vector<std::pair<CString, CString>>& rows, int nCurrent);

    CBitmap m_pictures[kPictureCount];
    CString m_strFilledType;
};

class CGrid_MAI_LanguagesList : public CGrid_MAI_ChoiceList {
    DECLARE_DYNAMIC(CGrid_MAI_LanguagesList)
public:
    void DefineColumns() override;
    // The shipped languages of [LANGUAGES] by Sort, the active one current.
    void LoadPictures();
    void Fill();
};

class CGrid_MAI_WorkingModeList : public CGrid_MAI_ChoiceList {
    DECLARE_DYNAMIC(CGrid_MAI_WorkingModeList)
public:
    void DefineColumns() override;
    // The configuration's working modes, the stored "WorkingMode" current.
    void LoadPictures();
    void Fill();
};
