#pragma once
// The fixed structure the open personal files hang under: the personal
// directories node with the monitor directory (child 0) and the recall
// directory (child 1), and below each directory the file lists that the
// personal-file documents create when they open. A file list opens the
// files of its open-file list: it reads each file's sub-device type from
// the file, creates the monitor or recall file object of the bike model
// and initialises it, which builds the file's tree.

#include "session/CMOFile.h"
#include "model/CMorvexObj.h"

class CMOPFL_Directories : public CMorvexObj {
    DECLARE_DYNCREATE(CMOPFL_Directories)

public:
    enum : int { TypeId = 3010 };
    enum ChildIndex : int { MonitorDirectory = 0, RecallDirectory = 1 };

    CMOPFL_Directories();
    ~CMOPFL_Directories() override;

    // Creates the monitor directory at 0 and the recall directory at 1.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Loads both directories under a progress bar, then marks the subtree not modified.
    void Load(int nFlags) override;
};

// Base of the two directory nodes.
class CMOPFL_Directory : public CMorvexObj {
    DECLARE_DYNCREATE(CMOPFL_Directory)

public:
    CMOPFL_Directory(int nTypeId = 0, LPCTSTR lpszName = nullptr, WORD wStyle = 0);
};

class CMOPFL_MonitorDirectory : public CMOPFL_Directory {
    DECLARE_DYNCREATE(CMOPFL_MonitorDirectory)

public:
    enum : int { TypeId = 3021 };

    CMOPFL_MonitorDirectory();
    ~CMOPFL_MonitorDirectory() override;
};

class CMOPFL_RecallDirectory : public CMOPFL_Directory {
    DECLARE_DYNCREATE(CMOPFL_RecallDirectory)

public:
    enum : int { TypeId = 3022 };

    CMOPFL_RecallDirectory();
    ~CMOPFL_RecallDirectory() override;
};

// Base of the two file lists: the opening of the listed files.
class CMOPFL_Files : public CMOFiles {
    DECLARE_DYNCREATE(CMOPFL_Files)

public:
    CMOPFL_Files(int nTypeId = 0, LPCTSTR lpszName = nullptr, WORD wStyle = 0);

    // Opens every entry of the open-file list that the list does not hold
    // yet and appends its path to pOpened; then sets the modified state of
    // the list as bModified says. An error ends the opening: its message is
    // shown (not for a user cancel), the files opened so far stay, and the
    // modified state is left as it was.
    void SetModifiedRecursive(CStringArray* pOpened, BOOL bModified) override;
    // The personal-file document's name for it.
    void OpenFiles(CStringArray* pOpened, BOOL bModified) { SetModifiedRecursive(pOpened, bModified); }

    // The file object below the list named with the path (any case), or null.
    CMOFile* FindFileObject(LPCTSTR lpszPath) const;

protected:
    // The registry type id of the file object for a device type in this
    // list's window type; -1 when none.
    int GetFileObjectTypeId(LPCTSTR lpszDeviceType) const;

private:
    void OpenEntry(COpenFile& entry, CStringArray* pOpened);
};

class CMOPFL_MonitorFiles : public CMOPFL_Files {
    DECLARE_DYNCREATE(CMOPFL_MonitorFiles)

public:
    enum : int { TypeId = 3051 };

    CMOPFL_MonitorFiles();
    ~CMOPFL_MonitorFiles() override;
};

class CMOPFL_RecallFiles : public CMOPFL_Files {
    DECLARE_DYNCREATE(CMOPFL_RecallFiles)

public:
    enum : int { TypeId = 3052 };

    CMOPFL_RecallFiles();
    ~CMOPFL_RecallFiles() override;
};

// The program-wide nodes: each class registers its first object while it
// lives; null otherwise.
extern CMOPFL_Directories* g_pMOPFL_Directories;
extern CMOPFL_MonitorDirectory* g_pMOPFL_MonitorDirectory;
extern CMOPFL_RecallDirectory* g_pMOPFL_RecallDirectory;
extern CMOPFL_MonitorFiles* g_pMOPFL_MonitorFiles;
extern CMOPFL_RecallFiles* g_pMOPFL_RecallFiles;
