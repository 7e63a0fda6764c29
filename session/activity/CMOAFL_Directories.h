#pragma once
// Where activity files hang in the object tree: the activity directories
// (monitor, recall, compare) and the files lists that hold the open files
// of one window type. A files list builds its files from its open-file
// list: one file object per distinct file, one rider per entry.

#include "session/CMOFile.h"

class CMOAFL_Directories : public CMorvexObj {
    DECLARE_DYNCREATE(CMOAFL_Directories)

public:
    enum : int { TypeId = 3012 };
    CMOAFL_Directories();
    ~CMOAFL_Directories() override;
    // The three directories, once.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Loads the three directories; a missing one throws CInvalidArgException.
    void Load(int nFlags) override;
    int VisitChildren() override { return 1; }
};

class CMOAFL_Directory : public CMorvexObj {
    DECLARE_DYNAMIC(CMOAFL_Directory)

public:
    explicit CMOAFL_Directory(int nTypeId = 0) : CMorvexObj(nTypeId) {}
    int VisitChildren() override { return 1; }
};

#define MORVEX_DECLARE_AFL_DIRECTORY(name, typeId)                                                 \
    class name : public CMOAFL_Directory {                                                          \
        DECLARE_DYNCREATE(name)                                                                     \
                                                                                                    \
    public:                                                                                         \
        enum : int { TypeId = typeId };                                                             \
        name();                                                                                     \
        ~name() override;                                                                           \
    };
MORVEX_DECLARE_AFL_DIRECTORY(CMOAFL_MonitorDirectory, 3041)
MORVEX_DECLARE_AFL_DIRECTORY(CMOAFL_RecallDirectory, 3042)
MORVEX_DECLARE_AFL_DIRECTORY(CMOAFL_CompareDirectory, 3043)
#undef MORVEX_DECLARE_AFL_DIRECTORY

class CMOAFL_Files : public CMOFiles {
    DECLARE_DYNAMIC(CMOAFL_Files)

public:
    explicit CMOAFL_Files(int nTypeId = 0) : CMOFiles(nTypeId) {}
    int VisitChildren() override { return 1; }
    // One file object per file of the open-file list and one rider per
    // entry; the names of files new to the list go to pNewFiles. An error
    // is shown and ends the build; what was made before stays.
    void BuildFromOpenFiles(CStringArray* pNewFiles, BOOL bModified);
    // The registry type id of the file class for the list's window type and
    // the device key; -1 when either is unknown.
    int GetFileTypeIdFor(LPCTSTR lpszDeviceKey) const;

private:
    void OpenEntry(COpenFile& entry, CStringArray& newFiles);
};

#define MORVEX_DECLARE_AFL_FILES(name, typeId)                                                     \
    class name : public CMOAFL_Files {                                                              \
        DECLARE_DYNCREATE(name)                                                                     \
                                                                                                    \
    public:                                                                                         \
        enum : int { TypeId = typeId };                                                             \
        name();                                                                                     \
        ~name() override;                                                                           \
    };
MORVEX_DECLARE_AFL_FILES(CMOAFL_MonitorFiles, 3071)
MORVEX_DECLARE_AFL_FILES(CMOAFL_RecallFiles, 3072)
MORVEX_DECLARE_AFL_FILES(CMOAFL_CompareFiles, 3073)
#undef MORVEX_DECLARE_AFL_FILES

// Window-type classes of activity files lists.
BOOL IsAFLMonitorWindowType(ULONGLONG nWindowType);
BOOL IsAFLRecallWindowType(ULONGLONG nWindowType);
BOOL IsAFLCompareWindowType(ULONGLONG nWindowType);

extern CMOAFL_Directories* g_pMOAFL_Directories;
extern CMOAFL_MonitorDirectory* g_pMOAFL_MonitorDirectory;
extern CMOAFL_RecallDirectory* g_pMOAFL_RecallDirectory;
extern CMOAFL_CompareDirectory* g_pMOAFL_CompareDirectory;
extern CMOAFL_MonitorFiles* g_pMOAFL_MonitorFiles;
extern CMOAFL_RecallFiles* g_pMOAFL_RecallFiles;
extern CMOAFL_CompareFiles* g_pMOAFL_CompareFiles;
