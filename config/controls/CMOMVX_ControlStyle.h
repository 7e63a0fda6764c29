#pragma once
// The style of a control kind: base values stored as CONTROLSTYLES
// columns, then the class record made from the class's authored text
// (ControlStyleRecord.h). Every class is a thin subclass that names its
// type id, tree images and record; the values, their copy and their stored
// form are the base's.

#include "config/controls/ControlStyleRecord.h"
#include "model/CMorvexObj.h"

class CMPA_ControlStylesSet;

class CMOMVX_ControlStyle : public CMorvexObj {
    DECLARE_DYNAMIC(CMOMVX_ControlStyle)

public:
    // Object type ids of every style class.
    enum : int { kFirstTypeId = 2120, kTypeRange = 49 };
    // SerializeData contents that carry the stored form: the Style column,
    // a dashboard item's style part and its snapshot.
    enum : int { kContentItemPart = 6, kContentSnapshot = 7, kContentColumn = 9 };

    // Storing writes the stored form; loading reads one record and throws
    // CArchiveException when it is damaged, with every value as it was.
    void SerializeData(CArchive& ar, int nContent) override;
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // The current CONTROLSTYLES row; the name was set from Name on
    // creation. A damaged Style column keeps the defaults and is reported
    // in the error list.
    virtual void LoadFromRecord(CMPA_ControlStylesSet& set);

    int GetStyleID() const { return m_nStyleID; }
    void SetStyleID(int n) { m_nStyleID = n; }
    CString GetControlType() const { return m_strControlType; }
    // Also sets ControlTypeId from the control type list.
    void SetControlType(LPCTSTR lpszKey);
    int GetControlTypeId() const { return m_nControlTypeId; }
    int GetLocked() const { return m_nLocked; }
    void SetLocked(int n) { m_nLocked = n; }
    int GetDesignWidth() const { return m_record.nDesignWidth; }
    int GetDesignHeight() const { return m_record.nDesignHeight; }
    void SetDesignSize(int nWidth, int nHeight);
    float GetAspectRatio() const { return m_fAspectRatio; }
    // FALSE for a design height of 0 (a non-finite ratio): such a style is
    // fitted as if keep-aspect were off.
    BOOL HasUsableAspectRatio() const;

    const CStyleRecordDef& GetRecordDef() const { return *m_pDef; }
    int GetValueCount() const { return static_cast<int>(m_record.values.size()); }
    // Indexes must lie inside the record and name a value of that kind
    // (std::bad_variant_access / std::out_of_range otherwise).
    const StyleValue& GetValue(int nIndex) const { return m_record.values.at(static_cast<size_t>(nIndex)); }
    void SetValue(int nIndex, const StyleValue& value);
    std::int32_t GetInt(int nIndex) const { return std::get<std::int32_t>(GetValue(nIndex)); }
    float GetFloat(int nIndex) const { return std::get<float>(GetValue(nIndex)); }
    const CColorGradient& GetGradient(int nIndex) const { return std::get<CColorGradient>(GetValue(nIndex)); }
    CColorGradient& GetGradient(int nIndex) { return std::get<CColorGradient>(m_record.values.at(static_cast<size_t>(nIndex))); }
    const LOGFONT& GetFont(int nIndex) const { return std::get<LOGFONT>(GetValue(nIndex)); }

    // Base values and the record, value by value.
    bool ValuesEqual(const CMOMVX_ControlStyle& other) const;

protected:
    CMOMVX_ControlStyle(int nTypeId, int nImage, int nSelectedImage, const CStyleRecordDef& def);

private:
    void UpdateAspectRatio();

    const CStyleRecordDef* m_pDef;
    int m_nStyleID = -1;
    CString m_strControlType;
    int m_nControlTypeId = 0;
    int m_nLocked = 0;
    StyleRecordData m_record;
    float m_fAspectRatio = 0.0f;
};

// A style class by its object type id's class: a record from the class's
// authored text under the class name.
const CStyleRecordDef& StyleRecordDefOfClass(LPCSTR lpszClassName);
