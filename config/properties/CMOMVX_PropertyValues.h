#pragma once
// The property kinds of one plain value: Boolean, list choice, numbers,
// texts and the group that the other kinds are placed under. Each binds
// to a member of its owner, stores it as the bare value in a blob and
// shows it in one row of the property grid.

#include "config/properties/CMOMVX_Property.h"
#include "platform/dao/COleVariant.h"

// The kinds whose value is one int32: its blob, its default (decimal
// text), its copy and its "Value" row. Not a registered kind itself.
class CMOMVX_PropertyInt32 : public CMOMVX_Property {
    DECLARE_DYNAMIC(CMOMVX_PropertyInt32)

public:
    void SetFromText(const PropertyDescriptor& descriptor) override;
    // A VT_I4 variant of the value.
    void ValueToGrid(int nPart) override;
    // The owner's hook first; the value is read back only when it answers 0.
    int ValueFromGrid(INT_PTR nArg) override;
    void SerializeData(CArchive& ar, int nContent) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    // A VT_I4 row, unless the owner hides the property.
    int CreateGridItem(CMFCPropertyGridCtrl* pGrid) override;

    int* GetValue() const { return static_cast<int*>(m_pValue); }

protected:
    explicit CMOMVX_PropertyInt32(int nTypeId);
    void FillValueRows(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup) override;
    // The row's VT_I4 value read into the bound int; FALSE when the row
    // holds another type.
    BOOL ReadI4();
};

class CMOMVX_PropertyBool : public CMOMVX_PropertyInt32 {
    DECLARE_DYNCREATE(CMOMVX_PropertyBool)

public:
    enum { kTypeId = 2181 };
    CMOMVX_PropertyBool();

    void ValueToGrid(int nPart) override;
    int ValueFromGrid(INT_PTR nArg) override;
    int CreateGridItem(CMFCPropertyGridCtrl* pGrid) override;

protected:
    void FillValueRows(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup) override;
};

class CMOMVX_PropertyCombo : public CMOMVX_PropertyInt32 {
    DECLARE_DYNCREATE(CMOMVX_PropertyCombo)

public:
    enum { kTypeId = 2185 };
    CMOMVX_PropertyCombo();

    // The list's text of the value and the list's options; any open editor
    // is closed so it does not keep the old list.
    void ValueToGrid(int nPart) override;
    int ValueFromGrid(INT_PTR nArg) override;
    int CreateGridItem(CMFCPropertyGridCtrl* pGrid) override;
};

class CMOMVX_PropertyDWORD : public CMOMVX_PropertyInt32 {
    DECLARE_DYNCREATE(CMOMVX_PropertyDWORD)

public:
    enum { kTypeId = 2187 };
    CMOMVX_PropertyDWORD();
};

class CMOMVX_PropertyInt : public CMOMVX_PropertyInt32 {
    DECLARE_DYNCREATE(CMOMVX_PropertyInt)

public:
    enum { kTypeId = 2191 };
    CMOMVX_PropertyInt();

    void ValueToGrid(int nPart) override;
    // The value is read back before the owner's hook.
    int ValueFromGrid(INT_PTR nArg) override;
    // A row with a spin control 0-10000.
    int CreateGridItem(CMFCPropertyGridCtrl* pGrid) override;
};

class CMOMVX_PropertyLong : public CMOMVX_PropertyInt32 {
    DECLARE_DYNCREATE(CMOMVX_PropertyLong)

public:
    enum { kTypeId = 2192 };
    CMOMVX_PropertyLong();
};

// The kinds whose value is one IEEE number, double or single: the blob is
// the bare 8 or 4 bytes, the row a VT_R8 or VT_R4 variant.
class CMOMVX_PropertyReal : public CMOMVX_Property {
    DECLARE_DYNAMIC(CMOMVX_PropertyReal)

public:
    void SetFromText(const PropertyDescriptor& descriptor) override;
    void ValueToGrid(int nPart) override;
    int ValueFromGrid(INT_PTR nArg) override;
    void SerializeData(CArchive& ar, int nContent) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    int CreateGridItem(CMFCPropertyGridCtrl* pGrid) override;

protected:
    CMOMVX_PropertyReal(int nTypeId, bool bSingle);
    void FillValueRows(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup) override;

private:
    // The bound value widened to double, and written back narrowed.
    double ReadValue() const;
    void WriteValue(double dValue);
    COleVariant MakeVariant() const;

    bool m_bSingle;
};

class CMOMVX_PropertyDouble : public CMOMVX_PropertyReal {
    DECLARE_DYNCREATE(CMOMVX_PropertyDouble)

public:
    enum { kTypeId = 2186 };
    CMOMVX_PropertyDouble();

    double* GetValue() const { return static_cast<double*>(m_pValue); }
};

class CMOMVX_PropertyFloat : public CMOMVX_PropertyReal {
    DECLARE_DYNCREATE(CMOMVX_PropertyFloat)

public:
    enum { kTypeId = 2188 };
    CMOMVX_PropertyFloat();

    float* GetValue() const { return static_cast<float*>(m_pValue); }
};

// A top-level group of the grid; the other kinds name it as their parent.
// It has no value and an empty blob.
class CMOMVX_PropertyGroup : public CMOMVX_Property {
    DECLARE_DYNCREATE(CMOMVX_PropertyGroup)

public:
    enum { kTypeId = 2190 };
    CMOMVX_PropertyGroup();

    int CreateGridItem(CMFCPropertyGridCtrl* pGrid) override;
};

class CMOMVX_PropertyString : public CMOMVX_Property {
    DECLARE_DYNCREATE(CMOMVX_PropertyString)

public:
    enum { kTypeId = 2197 };
    CMOMVX_PropertyString();

    void SetFromText(const PropertyDescriptor& descriptor) override;
    void ValueToGrid(int nPart) override;
    int ValueFromGrid(INT_PTR nArg) override;
    void SerializeData(CArchive& ar, int nContent) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    int CreateGridItem(CMFCPropertyGridCtrl* pGrid) override;

    CString* GetValue() const { return static_cast<CString*>(m_pValue); }

protected:
    void FillValueRows(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup) override;
};
