#pragma once
// The framework's visual managers. The program picks a look once at
// start-up; the standard controls here draw in one classic light look
// whatever is chosen, so choosing is remembered and always succeeds. The
// drawing entry points of a manager arrive with the controls that ask them.

#include "platform/base/CObject.h"

class CMFCVisualManager : public CObject {
    DECLARE_DYNCREATE(CMFCVisualManager)
public:
    CMFCVisualManager() = default;
    ~CMFCVisualManager() override = default;

    // Makes the class the default manager; the current instance, if any,
    // is replaced by one of the new class at the next GetInstance. NULL
    // goes back to CMFCVisualManager. A class that is not a manager is
    // refused (the default stays as it was).
    static void SetDefaultManager(CRuntimeClass* pRTI);
    static CRuntimeClass* GetDefaultManager();
    // The current manager, made on first use.
    static CMFCVisualManager* GetInstance();
    static void DestroyInstance(BOOL bAutoDestroyOnly = FALSE);
    // Repaints every top-level window after a change of look.
    static void RedrawAll();
};

class CMFCVisualManagerOfficeXP : public CMFCVisualManager {
    DECLARE_DYNCREATE(CMFCVisualManagerOfficeXP)
};

class CMFCVisualManagerWindows : public CMFCVisualManagerOfficeXP {
    DECLARE_DYNCREATE(CMFCVisualManagerWindows)
};

class CMFCVisualManagerOffice2003 : public CMFCVisualManagerOfficeXP {
    DECLARE_DYNCREATE(CMFCVisualManagerOffice2003)
};

class CMFCVisualManagerVS2005 : public CMFCVisualManagerOffice2003 {
    DECLARE_DYNCREATE(CMFCVisualManagerVS2005)
};

class CMFCVisualManagerOffice2007 : public CMFCVisualManagerOffice2003 {
    DECLARE_DYNCREATE(CMFCVisualManagerOffice2007)
public:
    enum Style {
        Office2007_LunaBlue,
        Office2007_ObsidianBlack,
        Office2007_Aqua,
        Office2007_Silver,
    };
    // Remembered only; TRUE always (the colour schemes are not drawn).
    static BOOL SetStyle(Style style, LPCTSTR lpszPath = nullptr);
    static Style GetStyle();
};
