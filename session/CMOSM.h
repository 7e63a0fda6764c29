#pragma once
// Statistics modules: one summary value per training session over a rider's
// whole history, per configured quantity and bike model. Every activity-file
// person owns one collection (CMOSMs, "SMs"); it holds one module per
// [SMSTODEVICE] row of the file's sub-device type, and each module one item
// per session. The collection is kept as the StatisticData blob of the
// rider's [PERSONSSTATISTICDATA] row.

#include "session/CMOFile.h"
#include "platform/base/COleDateTime.h"
#include "session/CMOModule.h"

// Type ids shared by every object of the family, whatever its class.
enum : int {
    MOTYPE_SMS = 3351,
    MOTYPE_SMITEM = 3352,
    MOTYPE_SM = 3401,
};

// --- CMOSMItem ---------------------------------------------------------------------

// One session's entry of a statistics module.
class CMOSMItem : public CMorvexObj {
    DECLARE_DYNCREATE(CMOSMItem)

public:
    CMOSMItem(int nTypeId = MOTYPE_SMITEM, LPCTSTR lpszName = nullptr, WORD wStyle = MOSTYLE_COUNTED);
    ~CMOSMItem() override;

    // A CMOID_MAI_SMItem matches when its start date equals StartDate exactly.
    BOOL Matches(const CMOID* pId) const override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    // Alone: stores SMType and Value; loads a count of (key, value) pairs and
    // takes the first whose key is the SMType (0 when none is).
    void SerializeData(CArchive& ar, int nContent) override;

    int m_nFiltered = 1;
    CString m_strSMType;
    CString m_strSubDeviceType;
    COleDateTime m_FileDate{0.0};
    COleDateTime m_StartDate{0.0};
    COleDateTime m_EndDate{0.0};
    double m_dValue = 0.0;
};

// --- CMOSM -------------------------------------------------------------------------

class CMOSM : public CMOModule, public CMOFilesStatisticsModule {
    DECLARE_DYNCREATE(CMOSM)

public:
    // Style word 0x40 for the base class; the seven subclasses pass 0.
    CMOSM(int nTypeId = MOTYPE_SM, LPCTSTR lpszName = nullptr, WORD wStyle = MOSTYLE_COUNTED);
    ~CMOSM() override;

    // A CMOID_MAI_SM matches by ID (when not -1), else by ModuleType
    // (when not empty, without regard to case).
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    CString GetTooltipText() const override;
    // Statistics modules keep no zone list.
    void AttachZones(int nWorkingMode) override;

    // --- Added operations, in slot order ---
    virtual BOOL StatisticHook1();
    virtual void StatisticHook2();
    virtual void StatisticHook3(INT_PTR nValue);
    virtual void StatisticHook4();
    // Appends an item for the person's last session (value 0) and a 0 to
    // the values; nothing when the person has no session.
    virtual void AddSessionItem();
    // Sets the EndDate of the last session's item to the session's end.
    virtual void CloseSessionItem();

    // The items (type id 3352 children) in order.
    CMOSMItem* GetItem(int nIndex) const;

    // --- CMOFilesStatisticsModule: the person-history filter ---
    int GetItemCount() const override;
    DATE GetItemDate(int nItem) const override;
    void ClearSelection() override;
    void SetItemIncluded(int nItem, BOOL bIncluded) override;
};

// The classes the registry maps the key table's 11201-11207 to; they add
// nothing but their default caption.
#define MORVEX_DECLARE_SM_CLASS(name)                                                  \
    class name : public CMOSM {                                                        \
        DECLARE_DYNCREATE(name)                                                        \
                                                                                       \
    public:                                                                            \
        name(int nTypeId = MOTYPE_SM, LPCTSTR lpszName = nullptr, WORD wStyle = 0)     \
            : CMOSM(nTypeId, lpszName, wStyle)                                         \
        {                                                                              \
        }                                                                              \
    };
MORVEX_DECLARE_SM_CLASS(CMOSM_Time)
MORVEX_DECLARE_SM_CLASS(CMOSM_Distance)
MORVEX_DECLARE_SM_CLASS(CMOSM_Power)
MORVEX_DECLARE_SM_CLASS(CMOSM_Velocity)
MORVEX_DECLARE_SM_CLASS(CMOSM_Cadence)
MORVEX_DECLARE_SM_CLASS(CMOSM_Work)
MORVEX_DECLARE_SM_CLASS(CMOSM_HR)
#undef MORVEX_DECLARE_SM_CLASS

// --- CMOSMs ------------------------------------------------------------------------

class CMOSMs : public CMOStatistics, public CMOFilesModuleList {
    DECLARE_DYNCREATE(CMOSMs)

public:
    CMOSMs(int nTypeId = MOTYPE_SMS, LPCTSTR lpszName = nullptr, WORD wStyle = MOSTYLE_COUNTED);
    ~CMOSMs() override;

    // Finds the rider's [PERSONS] row by name and loads the modules for it.
    void Load(int nFlags) override;
    // Writes the StatisticData blob of the rider's row, then saves the children.
    int Save() override;
    void SerializeData(CArchive& ar, int nContent) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    // DecimalPlaces, Color and Active of every module back into [SMSTODEVICE].
    void SaveSettings() override;

    // --- Added operations, in slot order ---
    // Adds the modules of the sub-device's [SMSTODEVICE] rows to the
    // existing children, with their registry captions and no data.
    virtual void CreateModules(int nUnused, LPCTSTR lpszSubDeviceType);
    // Rebuilds the modules and loads the rider's items. A damaged blob
    // leaves every module without items and adds a warning to the error list.
    virtual void LoadForPerson(LONG nPersonId, LPCTSTR lpszSubDeviceType, int nInitValue1, int nInitValue2,
                               BOOL bKeepModified);
    virtual void AddSessionItems();
    virtual void CloseSessionItems();

    // CMOFilesModuleList: a session was added to the rider.
    void RecomputeModules() override;

    BOOL m_bSavedModified = FALSE;
};
