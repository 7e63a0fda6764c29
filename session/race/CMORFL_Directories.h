#pragma once
// Where race files hang in the object tree: the race directories with a
// monitor and a recall directory, and the race file lists that the race
// documents put under them. A list opens the race file of its pending
// open request and makes the race-file object of the bike model's form.

#include "session/CMOFile.h"

class CMORFL;
class CMRaceModelHelper;

class CMORFL_Directories : public CMorvexObj {
    DECLARE_DYNCREATE(CMORFL_Directories)

public:
    enum : int { TypeId = 3011 };
    CMORFL_Directories();
    ~CMORFL_Directories() override;
    // The monitor and the recall directory, once.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    void Load(int nFlags) override;
    int VisitChildren() override { return 1; }
};

class CMORFL_Directory : public CMorvexObj {
    DECLARE_DYNAMIC(CMORFL_Directory)

public:
    explicit CMORFL_Directory(int nTypeId = 0) : CMorvexObj(nTypeId) {}
    int VisitChildren() override { return 1; }
};

class CMORFL_MonitorDirectory : public CMORFL_Directory {
    DECLARE_DYNCREATE(CMORFL_MonitorDirectory)

public:
    enum : int { TypeId = 3031 };
    CMORFL_MonitorDirectory();
    ~CMORFL_MonitorDirectory() override;
};

class CMORFL_RecallDirectory : public CMORFL_Directory {
    DECLARE_DYNCREATE(CMORFL_RecallDirectory)

public:
    enum : int { TypeId = 3032 };
    CMORFL_RecallDirectory();
    ~CMORFL_RecallDirectory() override;
};

class CMORFL_Files : public CMOFiles {
    DECLARE_DYNAMIC(CMORFL_Files)

public:
    explicit CMORFL_Files(int nTypeId = 0) : CMOFiles(nTypeId) {}
    int VisitChildren() override { return 1; }

    // Opens the race file of the open request (entry 0) and appends its
    // path to pOpened. A file without a [GENERAL] row, with a distance of 0
    // or less, or of a sub-device that maps to no form is refused with a
    // message and no object is made; other errors are shown and end the
    // open. Then the modified state of the list as bModified says.
    void SetModifiedRecursive(CStringArray* pOpened, BOOL bModified) override;
    void OpenFile(CStringArray* pOpened, BOOL bModified) { SetModifiedRecursive(pOpened, bModified); }
    // The race-file object below the list, or null.
    CMORFL* GetRaceFile() const;

    // The race model the race controls show for this race (not owned);
    // null when none. Nothing in the program fills it yet: which object
    // owns a running race's model is still open.
    CMRaceModelHelper* m_pRaceModel = nullptr;

private:
    CMORFL* OpenRequest(COpenFile& request);
};

class CMORFL_MonitorFiles : public CMORFL_Files {
    DECLARE_DYNCREATE(CMORFL_MonitorFiles)

public:
    enum : int { TypeId = 3061, DocumentKind = 256 };
    CMORFL_MonitorFiles();
    ~CMORFL_MonitorFiles() override;
};

class CMORFL_RecallFiles : public CMORFL_Files {
    DECLARE_DYNCREATE(CMORFL_RecallFiles)

public:
    enum : int { TypeId = 3062, DocumentKind = 512 };
    CMORFL_RecallFiles();
    ~CMORFL_RecallFiles() override;
};

extern CMORFL_Directories* g_pMORFL_Directories;
extern CMORFL_MonitorDirectory* g_pMORFL_MonitorDirectory;
extern CMORFL_RecallDirectory* g_pMORFL_RecallDirectory;
extern CMORFL_MonitorFiles* g_pMORFL_MonitorFiles;
extern CMORFL_RecallFiles* g_pMORFL_RecallFiles;
