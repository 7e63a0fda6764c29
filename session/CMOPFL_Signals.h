#pragma once
// The signals of a personal-file person: one node per component the rider's
// device records, with the component's definition (parameters database
// [COMPONENTSTODEVICE] and [Components]) and its display state in monitor
// and recall windows. The samples live in the sessions' containers, which
// find their signal by the same CDType key.
//
// A live collection (monitor files) is built from the definitions of the
// file's sub-device and the rider's group; a stored collection (recall
// files) from the file's own [COMPONENTS] rows. Both keep the sub-device
// type they were built for, so a save writes the same channels the
// collection was built from, whatever sub-device the program has meanwhile.

#include "model/CMorvexObj.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "session/CMOPFL_GroupList.h"
#include "session/PFLNodeAccess.h"

class CMPA_CompsToDeviceSet;

// Property ids of CMOPFL_Signal::SetProperty.
enum : int {
    PFLSIGNAL_COLOR = 40,     // const COLORREF*
    PFLSIGNAL_UNIT = 41,      // const CString*
    PFLSIGNAL_UNITCOEF = 42,  // const double*
    PFLSIGNAL_MINVALUE = 43,  // const double*: the new unit's factor
    PFLSIGNAL_MAXVALUE = 44,  // const double*: the new unit's factor
};

// What a view needs to make one of the signal's pens; the views own the
// GDI objects themselves. Width 0: no pen.
struct CPFLSignalPen {
    int nWidth = 0;
    COLORREF crColor = 0;
    BOOL IsValid() const { return nWidth > 0; }
};

class CMOPFL_Signal : public CMorvexObj, public CPFLSignalAccess {
    DECLARE_DYNCREATE(CMOPFL_Signal)

public:
    enum : int { TypeId = 5030, LineWidthCount = 7 };
    // The line-width entries that have settings.
    enum : int { LineWidthSignals = 0, LineWidthPolar = 5, LineWidthXYPlot = 6 };

    CMOPFL_Signal();
    ~CMOPFL_Signal() override;

    // CMOII_PFL_Signal {ID, CDType}.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // A CMOID_PFL_Signal whose key is CDType (any case).
    BOOL Matches(const CMOID* pId) const override;
    // UPD_APPLY_BAR_SETUP without object re-reads unit, range, side and line widths.
    void Broadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                   INT_PTR nValue5) override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    // The grid's setter forwards to SetProperty.
    BOOL SetValueByKey(int nKey, const void* pValue, BOOL bNotify) override;

    // Reads the definition from the current row of the program-wide
    // [COMPONENTSTODEVICE] set; a set without a current row leaves the
    // definition values as they are. The live and stored signals select
    // their row first. With bNotify the signal finally takes bModified.
    virtual void LoadFromRecord(int nArg, BOOL bModified, BOOL bNotify);

    // 1 when the value changed (only 40 reports that); see the PFLSIGNAL ids.
    int SetProperty(int nId, const void* pValue, BOOL bNotify);
    // Window type 16 (monitor) or 32 (recall) with sub-type 0; else 0 / black.
    BOOL IsVisibleInWindow(ULONGLONG nWindowType, int nSubType) const override;
    COLORREF GetColorInWindow(ULONGLONG nWindowType, int nSubType) const;
    void SetColorInWindow(ULONGLONG nWindowType, int nSubType, COLORREF crColor);
    // Name (bUseName) or ShortName (bUseShortName), then with bWithUnit the
    // unit in brackets.
    void FormatCaption(CString& strCaption, BOOL bUseName, BOOL bUseShortName, BOOL bWithUnit) const;
    // One pen per line width that is not -1, in the colour of the file's
    // window type (MoColor monitor, ReColor recall, black otherwise).
    void RecreatePens();
    const CPFLSignalPen& GetPen(int nIndex) const { return m_Pens[nIndex]; }
    // The window type of the file list above the signal, 0 without one.
    ULONGLONG GetWindowType() const;

    // CPFLSignalAccess
    CString GetCDType() const override { return m_strCDType; }
    int GetPeriodeSignal() const override { return m_nPeriodeSignal; }
    int GetGroup() const override { return m_nGroup; }
    int GetSubGroup() const override { return m_nSubGroup; }
    CString GetPeriodeSearchType() const override { return m_strPeriodeSearchType; }
    int GetComponentId() const override { return m_nComponentID; }
    BOOL IsSymetrical() const override { return m_bSymetrical; }
    int GetVisualization() const override { return m_nVisualization; }

    // --- Members, in the order of the object inspector's source ---
    CString m_strCDType;
    CString m_strDeviceType;
    CString m_strSubDeviceType;
    int m_nID = -1;
    int m_nComponentID = -1;
    CString m_strComponentType;
    int m_nSensorID = 0;
    BOOL m_bGenerated = FALSE;
    // The definition's Name (the node's own name is its tree caption).
    CString m_strSignalName;
    CString m_strShortName;
    double m_dUnitCoef = 1.0;
    BOOL m_bMoVisible = FALSE;
    COLORREF m_crMoColor = 0;
    BOOL m_bReVisible = FALSE;
    COLORREF m_crReColor = 0;
    CPFLSignalPen m_Pens[LineWidthCount];
    short m_LineWidths[LineWidthCount] = {-1, -1, -1, -1, -1, -1, -1};
    CString m_strUnit;
    int m_nDisplaySide = 0;
    double m_dMinValue = 0.0;
    double m_dMaxValue = 0.0;
    int m_nGroup = 0;
    int m_nSubGroup = 0;
    short m_nPeriodeSignal = 0;
    CString m_strPeriodeSearchType;
    CString m_strTypeName;
    int m_nVisualization = 0;
    BOOL m_bSymetrical = FALSE;
    BOOL m_bOffsetEnabled = FALSE;
    CString m_strSaveFormat;
    BOOL m_bPolarValid = FALSE;
    BOOL m_bXYplotValid = FALSE;

protected:
    CMOPFL_Signal(int nTypeId, WORD wStyle);
    // The sub-device type the signal's definitions are read for: its
    // collection's, else its person's.
    CString GetOwnerSubDeviceType() const;
    // Reads the three line-width settings into entries 0, 5 and 6.
    void ReadLineWidths();
    // Reads the definition values of the set's current row.
    void ReadDefinition(const CMPA_CompsToDeviceSet& set);
};

// The signal of a monitor file: visibility and colours from the definition.
class CMOPFL_MoSignal : public CMOPFL_Signal {
    DECLARE_DYNCREATE(CMOPFL_MoSignal)

public:
    CMOPFL_MoSignal();

    // Selects the definition for the collection's sub-device; with nArg -1
    // takes the monitor and recall visibility and colours from it.
    void LoadFromRecord(int nArg, BOOL bModified, BOOL bNotify) override;
    // After the base: MoVisible and MoColor again from the definition.
    void Broadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                   INT_PTR nValue5) override;
};

// The signal of a stored file: recall visibility and colour from the
// file's [COMPONENTS] row, which its Save writes again.
class CMOPFL_ReSignal : public CMOPFL_Signal {
    DECLARE_DYNCREATE(CMOPFL_ReSignal)

public:
    CMOPFL_ReSignal();

    void LoadFromRecord(int nArg, BOOL bModified, BOOL bNotify) override;
    // Appends the signal's [COMPONENTS] row, then saves the children.
    int Save() override;
};

// --- Collections -------------------------------------------------------------------

class CMOPFL_Signals : public CMOPFL_GroupList<CMOII_PFL_Signals, CMOID_PFL_Signals> {
    DECLARE_DYNCREATE(CMOPFL_Signals)

public:
    enum : int { TypeId = 5020 };

    CMOPFL_Signals();

    // CMOII_PFL_Signals {group}. Keeps the sub-device type of the file the
    // collection belongs to (its person's, else its file's).
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // LoadFromRecord (nFlags, not modified, notify): -1 takes the display
    // state from the definitions or the file.
    void Load(int nFlags) override;
    void Refresh(int nArg, BOOL bModified, BOOL bNotify) override;
    // Deletes the person's [COMPONENTS] rows (failing the save when the
    // delete fails), then saves the children, in the person's transaction.
    int Save() override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    virtual void LoadFromRecord(int nArg, BOOL bModified, BOOL bNotify);

    // The signal of the key (any case) among the children, or null.
    CMOPFL_Signal* FindSignal(LPCTSTR lpszCDType) const;
    const CString& GetSubDeviceType() const { return m_strSubDeviceType; }

protected:
    CMOPFL_Signals(int nTypeId, WORD wStyle);
    // Deletes the [COMPONENTS] rows and saves the children.
    int SaveRows();

    CString m_strSubDeviceType;
};

class CMOPFL_MoSignals : public CMOPFL_Signals {
    DECLARE_DYNCREATE(CMOPFL_MoSignals)

public:
    CMOPFL_MoSignals();

    // Builds one live signal per definition of the kept sub-device, its
    // group 0 and the collection's group, in ID order.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Group 0 saves nothing. Otherwise the [COMPONENTS] rows are written
    // again: one per definition that still has its signal, numbered by the
    // definition's position from 1.
    int Save() override;
};

class CMOPFL_ReSignals : public CMOPFL_Signals {
    DECLARE_DYNCREATE(CMOPFL_ReSignals)

public:
    CMOPFL_ReSignals();

    // Builds one stored signal per [COMPONENTS] row of the file, in ID order.
    void Init(CMOInitInfo* pInfo = nullptr) override;
};

// --- Shared look-ups ---------------------------------------------------------------

// The sub-device type a node of a personal file works with: its person's,
// else its file object's; the program's current sub-device only when the
// node belongs to neither.
CString PFLSubDeviceTypeOf(const CMorvexObj* pNode);

// Opens the set on the live definitions of the sub-device type: its
// device's rows for the sub-device or 'SDE_ALL', of group 0 or nGroup, in ID
// order. Answers the row count (-1 after a reported database error).
int OpenLiveComponentDefinitions(CMPA_CompsToDeviceSet& set, LPCTSTR lpszSubDeviceType, int nGroup);

// Opens the set on the definition of one component type for the sub-device
// type (its device's row for the sub-device or 'SDE_ALL'). Answers the row count.
int OpenComponentDefinition(CMPA_CompsToDeviceSet& set, LPCTSTR lpszSubDeviceType, LPCTSTR lpszType);
