#pragma once
// Working modes and software packages. The program runs in one working mode
// at a time (standard, scientific or race); the mode decides the frame menu
// and toolbars, the split and zone families and the dashboards. Modes are
// grouped into software packages, of which there is one.
//
// The tables are fixed program data; the collections mirror them for the
// configuration tree and are rebuilt by the configuration root's reload.

#include "config/CMOMVX_TableRow.h"

// Mode numbers are single bits: the frame's menu and toolbar tables carry
// masks of them.
enum : int {
    WORKINGMODE_STANDARD = 1,
    WORKINGMODE_SCIENTIFIC = 2,
    WORKINGMODE_RACE = 4,
};

struct WorkingModeRow {
    char Key[32];
    int ModeNumber;
    int SplitsType;
    int ZonesType;
    int NameStringId;
    int PictureId;
};

struct SoftwarePackageRow {
    char Key[32];
    int PackageNumber;
    int NameStringId;
    int PictureId;
};

struct PackageModeRow {
    int PackageMask;
    int ModeNumber;
};

inline constexpr int WorkingModeRowCount = 3;
inline constexpr int SoftwarePackageRowCount = 1;
inline constexpr int PackageModeRowCount = 3;
extern const WorkingModeRow WorkingModeTable[WorkingModeRowCount];
extern const SoftwarePackageRow SoftwarePackageTable[SoftwarePackageRowCount];
extern const PackageModeRow PackageModeTable[PackageModeRowCount];

// The current software package: 0 until the working modes apply the stored
// mode, then always 1. (The current working mode is CurrentWorkingMode.)
extern int CurrentSoftwarePackage;

// What a change of working mode asks of the configuration root: reload the
// collections that depend on the mode (split and zone families, dashboard
// sets) and refill the tree once. The root installs itself; without one
// there is nothing to reload.
class CWorkingModeReloader {
public:
    virtual ~CWorkingModeReloader() = default;
    virtual void ReloadModeDependent() = 0;

    static CWorkingModeReloader* Get();
    // Installs (null removes); returns the previous one.
    static CWorkingModeReloader* Set(CWorkingModeReloader* pReloader);
};

class CMOMVX_WorkingMode : public CMOMVX_TableRow {
    DECLARE_DYNCREATE(CMOMVX_WorkingMode)
public:
    static constexpr int kTypeId = 2521;

    CMOMVX_WorkingMode();

    // Number and key from a row; null leaves the object unloaded.
    virtual void LoadFromRecord(const WorkingModeRow* pRow);
    BOOL Matches(const CMOID* pId) const override;
};

class CMOMVX_SoftwarePackage : public CMOMVX_TableRow {
    DECLARE_DYNCREATE(CMOMVX_SoftwarePackage)
public:
    static constexpr int kTypeId = 2519;

    CMOMVX_SoftwarePackage();

    virtual void LoadFromRecord(const SoftwarePackageRow* pRow);
    BOOL Matches(const CMOID* pId) const override;
};

class CMOMVX_WorkingModes : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_WorkingModes)
public:
    static constexpr int kTypeId = 2520;

    // Every construction becomes g_pMOMVX_WorkingModes.
    CMOMVX_WorkingModes();
    ~CMOMVX_WorkingModes() override;

    // Replaces the children by the modes of the package (the rows of the
    // package-to-mode table whose mask meets the package's number).
    virtual void LoadFromRecord(const CMOMVX_SoftwarePackage* pPackage);

    // Replaces the children by one mode per row of the working-mode table.
    void ReloadModes(BOOL bRefillTree);

    // Reads the stored mode into CurrentWorkingMode (2 when it is empty,
    // unknown or unsupported); optionally reloads what depends on the mode
    // and brings the main frame in line. Always TRUE.
    static BOOL ApplyWorkingMode(BOOL bReload, BOOL bUpdateFrame);
    // Menu and toolbars of the mode; a mode other than 1, 2 or 4 is stored
    // and used as scientific. Always TRUE.
    static BOOL ApplyModeToFrame(int nMode, int nPackage);

    // Table look-ups; keys compare without regard to case, the first
    // matching row wins.
    static int GetModeNumber(LPCTSTR lpszKey);        // -1 when unknown
    static int GetSplitsTypeByKey(LPCTSTR lpszKey);   // 0 when unknown
    static int GetZonesTypeByKey(LPCTSTR lpszKey);    // 0 when unknown
    static int GetSplitsType(int nModeNumber);        // 0 when none
    static int GetZonesType(int nModeNumber);         // 0 when none
    static int GetModePicture(LPCTSTR lpszKey);       // -1 when unknown
    // The row's name in the current language; empty when the row is
    // unknown or its string has no text.
    static CString GetModeNameByKey(LPCTSTR lpszKey);
    static CString GetModeName(int nModeNumber);
    // The row, or null.
    static const WorkingModeRow* FindModeRow(LPCTSTR lpszKey);
    static const WorkingModeRow* FindModeRow(int nModeNumber);
};

class CMOMVX_SoftwarePackages : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_SoftwarePackages)
public:
    static constexpr int kTypeId = 2518;

    // Every construction becomes g_pMOMVX_SoftwarePackages.
    CMOMVX_SoftwarePackages();
    ~CMOMVX_SoftwarePackages() override;

    // Only clears the modified marks.
    void Load(int nFlags) override;

    // Replaces the children by one package per row; the working-modes
    // collection then holds the modes of the last package.
    void ReloadPackages(BOOL bRefillTree);

    static int GetPackageNumber(LPCTSTR lpszKey);   // -1 when unknown
    static CString GetPackageName(LPCTSTR lpszKey); // empty when unknown
};

extern CMOMVX_WorkingModes* g_pMOMVX_WorkingModes;
extern CMOMVX_SoftwarePackages* g_pMOMVX_SoftwarePackages;
