#pragma once
// The file-properties commands: they show the person data of a personal or
// race file in the properties dialog without opening the file in a window,
// and the two builders of the file objects they show, which the personal
// file's export uses too.
//
// The file is opened exclusively three times in a row: by its check object,
// by the builder's short look at [GENERAL], and by the object's person. Each
// open is released before the next one starts.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CMorvexObj;
class CObject;

// Document kinds the builders accept.
inline constexpr int FilePropertiesPflMonitor = 16;
inline constexpr int FilePropertiesPflRecall = 32;
inline constexpr int FilePropertiesRflMonitor = 256;
inline constexpr int FilePropertiesRflRecall = 512;

// Kinds of the properties dialog.
inline constexpr int PropertiesKindPersonalFilePerson = 1;
inline constexpr int PropertiesKindRaceFilePerson = 2;

// The dialogs of the commands, installed by the window layer. Without them
// no file is chosen and no properties dialog is confirmed.
class CFilePropertiesDialogs {
public:
    virtual ~CFilePropertiesDialogs() = default;

    // The open-file dialog: explorer style, read-only box hidden, the path
    // must exist, help button; no default extension, no initial name.
    // FALSE on cancel; otherwise the chosen path.
    virtual BOOL ChooseFile(const CString& filter, const CString& title, CString& path) = 0;
    // The properties dialog, modal over the main window, filled from the
    // person with the display value; IDOK when confirmed.
    virtual INT_PTR ShowProperties(int nKind, CMorvexObj* pPerson, int nDisplayValue) = 0;

    // The installed dialogs, or null.
    static CFilePropertiesDialogs* Get();
    // Installs (or with null removes) the dialogs; returns the previous ones.
    static CFilePropertiesDialogs* Set(CFilePropertiesDialogs* pDialogs);
};

// What the race layer gives the race-file builder; installed by the race
// layer. Without it no race file object is built.
class CRaceFileObjectClasses {
public:
    virtual ~CRaceFileObjectClasses() = default;

    // The registry type id of the race monitor (kind 256) or race recall
    // (kind 512) file class of a device type; -1 when there is none.
    virtual LONG GetRaceFileTypeId(int nDocumentKind, LPCTSTR lpszDeviceType) const = 0;
    // The race file object's device-settings load, after its Init.
    virtual void LoadDeviceSettings(CMorvexObj* pFile) = 0;

    static CRaceFileObjectClasses* Get();
    static CRaceFileObjectClasses* Set(CRaceFileObjectClasses* pClasses);
};

// Shows the person of a personal file (chosen in the open-file dialog when
// lpszFileName is null or empty) in the properties dialog and saves the
// file when the dialog is confirmed: TRUE then. FALSE on cancel, for a file
// already open in a window, one that fails its check (whose messages have
// been shown) or one that gives no object.
BOOL ShowPersonalFileProperties(int nDisplayValue, LPCTSTR lpszFileName);
// The race twin; the dialog's answer is not used and nothing is saved.
void ShowRaceFileProperties(int nDisplayValue, LPCTSTR lpszFileName);

// A new, initialised personal-file object: kind 16 a monitor file of the
// current sub-device (the file name is not used), kind 32 a recall file of
// the file. Null for another kind, with an existing object, or when it
// cannot be built (a framework error box has told why). With a parent it
// is appended to the parent's children; pOwner becomes its owner.
CMorvexObj* CreatePersonalFileObject(CMorvexObj* pParent, int nDocumentKind, CMorvexObj* pExisting,
                                     LPCTSTR lpszFileName, CObject* pOwner);
// A new, initialised race-file object for kind 256 or 512; null otherwise,
// with an existing object, or when it cannot be built.
CMorvexObj* CreateRaceFileObject(int nDocumentKind, CMorvexObj* pExisting, LPCTSTR lpszFileName);
