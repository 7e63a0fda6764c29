#pragma once
// A display row listing analysis modules by key: "caption [unit]; " for
// every key that names a module below the module source.

#include "platform/afx/CMFCPropertyGridProperty.h"

class CMorvexObj;
class CStringArray;

// The texts the row shows of an analysis or statistics module (type ids
// 3400-3439, the node's name being its key); the module class implements it.
// A module without it shows empty texts.
class CMOModuleCaptionSource {
public:
    virtual ~CMOModuleCaptionSource() = default;
    virtual CString GetModuleShortCaption() const = 0;
    virtual CString GetModuleUnitText() const = 0;
};

class CMFCPropertyGridModulesProperty : public CMFCPropertyGridProperty {
    DECLARE_DYNAMIC(CMFCPropertyGridModulesProperty)

public:
    // The key array belongs to the caller and must outlive the row; the
    // source may be null (the text is then empty).
    CMFCPropertyGridModulesProperty(const CString& strName, CStringArray* pKeys, int nFirst,
                                    CMorvexObj* pSource, int nSecond, LPCTSTR lpszDescr = nullptr,
                                    DWORD_PTR dwData = 0);
    ~CMFCPropertyGridModulesProperty() override;

    CStringArray* GetKeys() const { return m_pKeys; }
    void SetKeys(CStringArray* pKeys) { m_pKeys = pKeys; }
    CMorvexObj* GetSource() const { return m_pSource; }
    void SetSource(CMorvexObj* pSource) { m_pSource = pSource; }
    int GetFirst() const { return m_nFirst; }
    int GetSecond() const { return m_nSecond; }

    // The first descendant of the source that is a module with the key, or null.
    static CMorvexObj* FindModule(const CMorvexObj* pSource, const CString& strKey);

    CString FormatProperty() override;
    BOOL OnEdit(LPPOINT lptClick) override;
    void OnClickButton(CPoint point) override;
    BOOL IsValueChanged() const override { return TRUE; }

protected:
    CStringArray* m_pKeys;
    int m_nFirst;
    CMorvexObj* m_pSource;
    int m_nSecond;
};
