#pragma once
// Modules: one analysed quantity of a rider each (a per-stroke parameter, a
// race or activity parameter, a statistics or training statistics module),
// with its values, running summary, presentation settings and a private
// copy of the zone list that colours the values. Collections of modules are
// CMOModules nodes.
//
// The module key table maps every module key (AN_*, RAM_*, AAM_*, SM_*,
// TSM_*) to the type id of its class and to the string ids of its captions.

#include "model/AnalyseModuleNames.h"
#include "session/CMOFile.h"
#include "config/dashboards/CMONotifyModule.h"
#include "config/properties/CMFCPropertyGridModulesProperty.h"
#include "model/CMorvexObj.h"
#include "platform/base/CArray.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CDaoRecordset;
class CMOMVX_Zones;

using CMODoubleArray = CArray<double, double>;

// --- Module key table ----------------------------------------------------------

// Family bits of the key table rows.
enum : DWORD {
    AMFAMILY_PAM = 1,   // per-stroke parameter AN_*
    AMFAMILY_RAM = 2,   // race parameter RAM_*
    AMFAMILY_AAM = 4,   // activity parameter AAM_*
    AMFAMILY_SM = 8,    // statistics module SM_*
    AMFAMILY_TSM = 16,  // training statistics module TSM_*
};

struct AnalyseModuleKeyRow {
    DWORD dwFileKindMask;  // 16 personal, 32 race, 8 activity, 0xFFFF any
    DWORD dwFamily;        // one AMFAMILY_* bit
    char szKey[56];
    int nTypeId;
    int nIndex;            // position within the family
    int nNameId;           // string ids; 0 is looked up like any other id
    int nShortNameId;
    int nDescriptionId;
};

constexpr int AnalyseModuleKeyTableSize = 205;
extern const AnalyseModuleKeyRow AnalyseModuleKeyTable[AnalyseModuleKeyTableSize];

// Keys compare without regard to case; the first matching row answers.
int GetAnalyseModuleTypeId(LPCTSTR lpszKey);
// Empty for an unknown id; 9082-9085 give the AN_ACCX_* keys.
CString GetAnalyseModuleKey(int nTypeId);
// GetAnalyseModuleName (model/AnalyseModuleNames.h) answers the table's
// caption once the table's provider is installed; these two read the table
// directly. All three are empty for an unknown key.
CString GetAnalyseModuleShortName(LPCTSTR lpszKey);
CString GetAnalyseModuleDescription(LPCTSTR lpszKey);
// The caption straight from the table, without the installed provider.
CString GetAnalyseModuleTableName(LPCTSTR lpszKey);
// Type id of the row nOffset rows after the first row that shares a bit
// with both masks; -1 when no row matches or the offset leaves the table.
int GetFamilyModuleTypeId(DWORD dwFileKindMask, DWORD dwFamilyBits, int nOffset);
// Makes the table the provider of GetAnalyseModuleName. The program does it
// when this unit is linked in; the call is for code that replaced it.
void InstallAnalyseModuleNames();

// --- CMOModule ---------------------------------------------------------------------

class CMOModule : public CMorvexObj,
                  public CMOFilesZonedModule,
                  public CMOModuleCaptionSource,
                  public CMONotifyModule {
    DECLARE_DYNAMIC(CMOModule)

public:
    // What the modules row of the property grid shows of a module.
    CString GetModuleShortCaption() const override { return m_strShortName; }
    CString GetModuleUnitText() const override { return m_strUnit; }
    // What the dashboard messages carry of it; the entries are the bound
    // objects (a statistics module's items inside the history interval).
    CString GetNotifyKey() const override { return m_strModuleType; }
    CString GetNotifyName() const override { return m_strModuleName; }
    CString GetNotifyShortName() const override { return m_strShortName; }
    CMorvexObj* GetNotifyEntry(int nIndex) const override
    {
        return nIndex >= 0 && nIndex < m_boundObjects.GetSize() ? m_boundObjects.GetAt(nIndex) : nullptr;
    }

    CMOModule(int nTypeId = 0, LPCTSTR lpszName = nullptr, WORD wStyle = MOSTYLE_COUNTED);
    ~CMOModule() override;

    // Takes a CMOII_MAI_Module {number, name, value, flag} as ID,
    // ModuleType and the two init values.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Every field except the zone list, then the node fields.
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // --- Added operations, in slot order ---
    virtual BOOL HasAverage() const;
    virtual double GetAverage() const;
    virtual BOOL HasTotal() const;
    virtual double GetTotal() const;
    virtual BOOL HasMaximum() const;
    virtual double GetMaximum() const;
    virtual BOOL HasMinimum() const;
    virtual double GetMinimum() const;
    // The file-specific modules configure themselves from a configuration
    // row here; the base answers TRUE.
    virtual BOOL LoadFromDeviceRow(int nValue, CMorvexObj* pPerson, CDaoRecordset* pSet);
    // Slot of CMOFilesZonedModule (the files list calls it on a change of
    // working mode): replaces the zone list by a copy of the one for the
    // module's key and the mode, and counts the values into it.
    void AttachZones(int nWorkingMode) override;
    virtual void AppendStrokeValue();
    virtual BOOL HasValues() const;
    virtual double GetLastValue() const;
    virtual CMODoubleArray& GetValues();
    virtual int GetValueCount() const;
    virtual CString GetCaption(BOOL bName, BOOL bShortName, BOOL bUnit) const;

    // "--" for a value that is not finite.
    CString FormatValue(double dValue) const;
    void FormatValueInto(CString& strText, double dValue) const;

    CMOMVX_Zones* GetZones() const { return m_pZones; }
    // Takes ownership; the previous list is deleted.
    void SetZones(CMOMVX_Zones* pZones);

    // --- Fields, in the order of the data model ---
    int m_nID = 0;
    CString m_strModuleType;
    int m_nInitValue1 = -1;
    int m_nInitValue2 = -1;
    CString m_strSubDeviceType;
    BOOL m_bActive = FALSE;
    CMorvexObjArray m_boundObjects;  // not owned
    CMODoubleArray m_values;
    double m_dLastValue = 0.0;
    double m_dAverage = 0.0;
    double m_dTotal = 0.0;
    double m_dMaximum = 0.0;
    double m_dMinimum = 0.0;
    CString m_strModuleName;         // caption; the node's name stays its own
    CString m_strShortName;
    CString m_strUnit;
    int m_nDecimalPlaces = 0;
    int m_nSort = 0;
    CString m_strDescription;
    int m_nOutputFormat = 0;
    int m_nColor = 0;
    CString m_strAMType;
    CString m_strSMType;
    CString m_strTSMType;

protected:
    CMOMVX_Zones* m_pZones = nullptr;
};

// --- CMOModules ------------------------------------------------------------------

class CMOModules : public CMorvexObj {
    DECLARE_DYNAMIC(CMOModules)

public:
    CMOModules(int nTypeId = 0, LPCTSTR lpszName = nullptr, WORD wStyle = MOSTYLE_COUNTED);

    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // --- Added operations ---
    // The statistics collections write their modules' settings back.
    virtual void SaveSettings();

    CString m_strSubDeviceType;
};

// --- CMOStatistics ---------------------------------------------------------------

class CMOStatistics : public CMOModules {
    DECLARE_DYNAMIC(CMOStatistics)

public:
    CMOStatistics(int nTypeId = 0, LPCTSTR lpszName = nullptr, WORD wStyle = MOSTYLE_COUNTED);

    // Statistics are built by their own collections, not by a tree load.
    void Load(int nFlags) override;
    int Save() override;
};
