#pragma once
// The bases of the open files in the model tree and of the lists that hold
// them.
//
// A file object's name is the file's full path. While it is initialised it
// is recorded in the opened-files table of the parameters database, so
// other parts can tell the file is in use.

#include "model/CMorvexObj.h"
#include "model/COpenFileHelper.h"
#include "model/FileTypes.h"
#include "platform/base/COleDateTime.h"

class CMorvexFileSpecialFields;

// --- CMOFile -------------------------------------------------------------------

class CMOFile : public CMorvexObj {
    DECLARE_DYNCREATE(CMOFile)

public:
    // Made by dynamic creation: type id 0, no name, style word 0x40.
    CMOFile(int nTypeId = 0, LPCTSTR lpszName = nullptr, WORD wStyle = MOSTYLE_COUNTED);
    // Takes the file's record out of the opened-files table.
    ~CMOFile() override;

    // Clears the modified state of the subtree, records the file in the
    // opened-files table, then marks the node initialised.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // A CMOID_MAI_File matches when its name equals the path, without regard to case.
    BOOL Matches(const CMOID* pId) const override;
    // The texts, file type and type code, then the base values; not the date.
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // --- Added operations, in slot order ---
    virtual void FileHook();
    // An object that loads the given record; none in the base.
    virtual CMorvexObj* GetObjectForOpenFile(COpenFile* pOpenFile);
    // The file's per-model special fields; none in the base.
    virtual CMorvexFileSpecialFields* GetSpecialFields();

    CString GetSubDeviceType() const { return m_strSubDeviceType; }
    void SetSubDeviceType(LPCTSTR lpszSubDeviceType) { m_strSubDeviceType = lpszSubDeviceType; }
    int GetFileType() const { return m_nFileType; }
    void SetFileType(int nFileType) { m_nFileType = nFileType; }
    const COleDateTime& GetDate() const { return m_date; }
    void SetDate(const COleDateTime& date) { m_date = date; }

protected:
    // The value setters of the file kinds: each stores the value only when
    // it differs (texts compared with or without regard to case) and
    // answers whether it did; Stored then marks the file modified when
    // asked to notify, and answers the same.
    static BOOL StoreText(CString& target, const CString& value, BOOL bNoCase);
    static BOOL StoreNumber(double& target, float value);
    BOOL Stored(BOOL bChanged, BOOL bNotify);

    CString m_strSubDeviceType;
    // Set by the file kinds from the record they are opened with.
    CString m_strText2;
    int m_nFileType = 0;
    // Set by the activity file from its general table.
    CString m_strTypeName;
    int m_nTypeCode = 0;
    COleDateTime m_date;

private:
    // The path and key recorded by Init; the destructor removes exactly these,
    // so a copy that never ran Init cannot drop the original's record.
    BOOL m_bRegistered = FALSE;
    CString m_strRegisteredName;
    CString m_strRegisteredType;
};

// --- What the file lists ask of nodes that later layers build ----------------
// A class there implements the interface beside its CMorvexObj base; the list
// operations reach it with dynamic_cast and pass over nodes without it.

// A session below a file list (type ids 3650-3699).
class CMOFilesSession {
public:
    virtual ~CMOFilesSession() = default;
    virtual int GetSessionRecordId() const = 0;
};

// A session that AddSessionToAllPersons has just created and initialised:
// sets itself up from the name (empty start and end), then takes the date
// and marks itself as added.
class CMOFilesAddedSession {
public:
    virtual ~CMOFilesAddedSession() = default;
    virtual void SetUpAddedSession(LPCTSTR lpszName, const COleDateTime& date) = 0;
};

// A person's statistics list (3351) or analysis-module list (3300-3329):
// recomputes its modules after a session was added.
class CMOFilesModuleList {
public:
    virtual ~CMOFilesModuleList() = default;
    virtual void RecomputeModules() = 0;
};

// A person (3450-3489) that acts on the date of today.
class CMOFilesDatedPerson {
public:
    virtual ~CMOFilesDatedPerson() = default;
    virtual void RefreshForDate(const COleDateTime& now) = 0;
};

// An analysis module (3400-3439) that attaches its zones for a working mode.
class CMOFilesZonedModule {
public:
    virtual ~CMOFilesZonedModule() = default;
    virtual void AttachZones(int nWorkingMode) = 0;
};

// A dashboard item (1117) whose control shows data of the person.
class CMOFilesDashboardItem {
public:
    virtual ~CMOFilesDashboardItem() = default;
    virtual void UpdateControl() = 0;
};

// A statistics module (3401): its items in order, each with a date, and its
// selection and values, which hold only the included items.
class CMOFilesStatisticsModule {
public:
    virtual ~CMOFilesStatisticsModule() = default;
    virtual int GetItemCount() const = 0;
    virtual DATE GetItemDate(int nItem) const = 0;
    // Empties the selection and the values.
    virtual void ClearSelection() = 0;
    // Sets the item's filter flag; an included item is appended to the
    // selection and its value to the values.
    virtual void SetItemIncluded(int nItem, BOOL bIncluded) = 0;
};

// --- CMOFiles ------------------------------------------------------------------

class CMOFiles : public CMorvexObj {
    DECLARE_DYNCREATE(CMOFiles)

public:
    // Made by dynamic creation: type id 0, no name, style word 0x40.
    // Reads the setting PersonHistory_Filtered.
    CMOFiles(int nTypeId = 0, LPCTSTR lpszName = nullptr, WORD wStyle = MOSTYLE_COUNTED);

    // The base Init, then the subtree not modified, then state 4.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // The base Save, then the subtree not modified.
    int Save() override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // --- Added operations, in slot order ---
    // The lists' open-files operation: subclasses open the listed files and
    // append their paths to the array; the base only sets the modified state
    // of the subtree (recursive, propagated).
    virtual void SetModifiedRecursive(CStringArray* pOpened, BOOL bModified);
    // Adds a session "Sess n" (n one above MaxSessionId) to every person;
    // a date of 0 stands for now. Broadcasts 11005.
    virtual void AddSessionToAllPersons(DATE date, LPCTSTR lpszName);
    // Passes now to every person, then broadcasts 11006.
    virtual void RefreshPersonsForToday();

    // The largest record id of the sessions below the list; 0 when none.
    int MaxSessionId() const;
    // Passes CurrentWorkingMode to every analysis module of every person and
    // updates the controls of the persons' dashboard items.
    void UpdateModulesForWorkingMode();
    // Re-reads PersonHistory_Filtered and includes in every statistics module
    // of every person only the items inside the person-history interval.
    void ApplyPersonHistoryFilter();

    COpenFileHelper& GetOpenFiles() { return m_openFiles; }
    const COpenFileHelper& GetOpenFiles() const { return m_openFiles; }
    ULONGLONG GetWindowType() const { return m_nWindowType; }
    void SetWindowType(ULONGLONG nWindowType) { m_nWindowType = nWindowType; }
    int GetByName() const { return m_nByName; }
    void SetByName(int nByName) { m_nByName = nByName; }
    BOOL IsHistoryFiltered() const { return m_bHistoryFiltered; }
    int GetState() const { return m_nState; }

    // Set to 1 when loading a statistics blob had to insert an item out of
    // order; 0 when constructed.
    int m_nInsertedOutOfOrder = 0;

protected:
    // Taken over from the open-file list when a personal-file list opens its
    // files; the statistics collections pass its two halves to their modules
    // as init values.
    ULONGLONG m_nWindowType = 0;
    int m_nByName = 0;
    BOOL m_bHistoryFiltered = FALSE;
    COpenFileHelper m_openFiles;
    int m_nState = 0;

private:
    // Persons (3450-3489) at most two levels below the list.
    void CollectPersons(CMorvexObjArray& persons) const;
};
