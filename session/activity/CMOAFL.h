#pragma once
// The object of one open activity (compare) file: an event in which several
// riders ride at once on bikes of one sub-device type. The file keeps the
// activity's general data; its children are the riders (CMOAFL_Person),
// each with its sessions and activity modules.
//
// Three forms (monitor, recall, compare) differ in the rider class they
// make; each has a model-A and a model-B variant that owns the model's file
// special fields. Every variant carries the type id of its form, so one
// search over 3200-3259 finds any activity file.
//
// The database stays open, exclusively, for the object's life. A save
// rewrites rows, so it runs in one transaction on the file: a save that
// fails half-way leaves the file as it was.

#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"
#include "session/CMOFile.h"

#include <memory>

class CAFL_GeneralSet;
class CAFL_MorvexInfoSet;
class CAFL_PersonsSet;
class CAFL_SessionsSet;
class CAFL_ValuesSet;
class CDaoDatabase;
class CMOAFL_Person;
class CProgressBar;

// Value ids of CMOAFL::SetValueByKey: texts take a const CString*, 85 a const float*.
enum : int {
    AFLVALUE_NAME = 80,
    AFLVALUE_TYPENAME = 81,
    AFLVALUE_ACTIVITYNAME = 82,
    AFLVALUE_CLASSNAME = 83,
    AFLVALUE_COMMENT = 84,
    AFLVALUE_VALUE = 85,
};

// The file-type key of activity files in the personals database's [FLs].
inline constexpr const char* AFLFileTypeKey = "FILETYPE_AFL";
inline constexpr const char* AFLFileFilter = "Morvex activity files (*.adb)|*.adb|All files (*.*)|*.*||";

class CMOAFL : public CMOFile {
    DECLARE_DYNCREATE(CMOAFL)

public:
    enum : int {
        MonitorTypeId = 3200,
        RecallTypeId = 3220,
        CompareTypeId = 3240,
        FirstTypeId = 3200,
        LastTypeId = 3259,
        ActivityFileType = 8,
    };
    // The broadcast after which a file counts as changed.
    static constexpr int ModifiedBroadcastCode = 11029;

    CMOAFL(int nTypeId = MonitorTypeId, LPCTSTR lpszName = nullptr, WORD wStyle = 0);
    ~CMOAFL() override;
    CMOAFL(const CMOAFL&) = delete;
    CMOAFL& operator=(const CMOAFL&) = delete;

    // CMOII_AFL naming the open-file entry: opens the file exclusively,
    // makes the recordsets and adds the entry's rider. A DAO error of the
    // open reaches the caller.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    void Broadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                   INT_PTR nValue5) override;
    // [General], each rider's [Persons] special fields, the personals
    // [PERSONS] and [FLs] rows, then the children, in one transaction on the
    // file. On any error the file is rolled back and the exception passed on.
    int Save() override;
    int VisitChildren() override { return 1; }
    BOOL SetValueByKey(int nKey, const void* pValue, BOOL bNotify) override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    CMorvexFileSpecialFields* GetSpecialFields() override { return m_pSpecialFields.get(); }

    // --- Added operations ---
    // Creates, inserts and inits the rider of the entry. A failed [Persons]
    // lookup is reported and gives a rider with record id -1, for whom
    // nothing is written; a rider without a row gets one. A stored id
    // outside 16 bits is refused with a report (null answer, no rider).
    virtual CMOAFL_Person* AddPerson(COpenFile* pEntry);
    // Reads [General], then loads every rider. A file without a [General]
    // row throws CInvalidArgException after a report.
    virtual void LoadGeneral(int nUnused, COpenFile* pEntry, BOOL bCreateDashboard);
    virtual void ReloadGeneral();
    // The nearest files list above (3050-3079), or null.
    CMOFiles* GetFilesList() const;
    // Riders (3450-3459) among the children, in order.
    void CollectRiders(CMorvexObjArray& riders) const;

    CDaoDatabase* GetDatabase() const { return m_pDatabase.get(); }
    CAFL_MorvexInfoSet* GetInfoSet() const { return m_pInfoSet.get(); }
    CAFL_GeneralSet* GetGeneralSet() const { return m_pGeneralSet.get(); }
    CAFL_PersonsSet* GetPersonsSet() const { return m_pPersonsSet.get(); }
    CAFL_SessionsSet* GetSessionsSet() const { return m_pSessionsSet.get(); }
    CAFL_ValuesSet* GetValuesSet() const { return m_pValuesSet.get(); }
    CProgressBar* GetSaveProgressBar() const { return m_pProgress.get(); }

    CString m_strName;
    CString m_strTown;
    CString m_strCountry;
    CString m_strTypeNameText;
    CString m_strActivityName;
    CString m_strClassName;
    double m_dValue = 0.0;
    CString m_strComment;

    const CString& GetActivityType() const { return m_strTypeName; }

    // The registry type id of a form's variant for a device key; -1 when the
    // key is unknown.
    static int MonitorTypeIdFor(LPCTSTR lpszDeviceKey);
    static int RecallTypeIdFor(LPCTSTR lpszDeviceKey);
    static int CompareTypeIdFor(LPCTSTR lpszDeviceKey);

protected:
    // The rider class AddPerson makes: 3451, 3452 or 3453.
    virtual int GetRiderTypeId() const { return 3451; }
    std::unique_ptr<CMorvexFileSpecialFields> m_pSpecialFields;

private:
    void ReadGeneral();
    void WriteGeneral();
    void SaveRiderRows(CMOAFL_Person& rider);

    std::unique_ptr<CDaoDatabase> m_pDatabase;
    std::unique_ptr<CAFL_MorvexInfoSet> m_pInfoSet;
    std::unique_ptr<CAFL_GeneralSet> m_pGeneralSet;
    std::unique_ptr<CAFL_PersonsSet> m_pPersonsSet;
    std::unique_ptr<CAFL_SessionsSet> m_pSessionsSet;
    std::unique_ptr<CAFL_ValuesSet> m_pValuesSet;
    std::unique_ptr<CProgressBar> m_pProgress;
};

// The three forms and their model variants. The forms make their rider
// class; the variants add the model's special fields.
#define MORVEX_DECLARE_AFL_FORM(name, typeId, riderTypeId, image)                                  \
    class name : public CMOAFL {                                                                    \
        DECLARE_DYNCREATE(name)                                                                     \
                                                                                                    \
    public:                                                                                         \
        name() : CMOAFL(typeId) { SetImages(image, image + 1); }                                   \
                                                                                                    \
    protected:                                                                                      \
        int GetRiderTypeId() const override { return riderTypeId; }                                 \
    };
MORVEX_DECLARE_AFL_FORM(CMOAFL_Monitor, CMOAFL::MonitorTypeId, 3451, 0)
MORVEX_DECLARE_AFL_FORM(CMOAFL_Recall, CMOAFL::RecallTypeId, 3452, 2)
MORVEX_DECLARE_AFL_FORM(CMOAFL_Compare, CMOAFL::CompareTypeId, 3453, 6)
#undef MORVEX_DECLARE_AFL_FORM

#define MORVEX_DECLARE_AFL_VARIANT(name, form)                                                     \
    class name : public form {                                                                      \
        DECLARE_DYNCREATE(name)                                                                     \
                                                                                                    \
    public:                                                                                         \
        name();                                                                                     \
    };
MORVEX_DECLARE_AFL_VARIANT(CMOAFL_MonitorZentRova, CMOAFL_Monitor)
MORVEX_DECLARE_AFL_VARIANT(CMOAFL_MonitorZentRovaB, CMOAFL_Monitor)
MORVEX_DECLARE_AFL_VARIANT(CMOAFL_RecallZentRova, CMOAFL_Recall)
MORVEX_DECLARE_AFL_VARIANT(CMOAFL_RecallZentRovaB, CMOAFL_Recall)
MORVEX_DECLARE_AFL_VARIANT(CMOAFL_CompareZentRova, CMOAFL_Compare)
MORVEX_DECLARE_AFL_VARIANT(CMOAFL_CompareZentRovaB, CMOAFL_Compare)
#undef MORVEX_DECLARE_AFL_VARIANT

// The file a node belongs to (3200-3259 at or above it), or null.
CMOAFL* AFLFileOf(const CMorvexObj* pNode);
