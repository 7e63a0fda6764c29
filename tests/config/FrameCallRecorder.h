/*
 * Stands in for the program's main frame access and turns calls into short texts that a test can
 * compare as one list. The constructor installs the object and keeps the access that was there;
 * the destructor puts that one back, so nested recorders must go in the reverse order of their
 * creation. Several overrides do nothing or return a fixed value, while the public fields decide
 * which active objects and which full-screen state the callers see.
 */
#pragma once
// A main frame for the working-mode and language tests: installed for its
// lifetime, it records the menu, toolbar, context-menu and full-screen
// calls in the order they come.

#include "model/CMainFrameAccess.h"

#include <cstdio>
#include <string>
#include <vector>

class CFrameCallRecorder : public CMainFrameAccess {
public:
    CFrameCallRecorder() : m_pPrevious(CMainFrameAccess::Set(this)) {}
    ~CFrameCallRecorder() override { CMainFrameAccess::Set(m_pPrevious); }
    // A copy would put the previous access back a second time, and possibly while the first
    // recorder is still in use.
    CFrameCallRecorder(const CFrameCallRecorder&) = delete;
    CFrameCallRecorder& operator=(const CFrameCallRecorder&) = delete;

    void RefillMorvexTree() override { calls.push_back("refill"); }
    void DeleteMorvexTreeItem(HTREEITEM) override {}
    void UpdateTitle() override {}
    int GetChildFrameCount() const override { return 0; }
    void LoadFrameMenu(UINT nMenuId, BOOL bForce) override
    {
        // A forced load of menu 128 is recorded as "menu 128 forced", an ordinary one as "menu
        // 128".
        calls.push_back("menu " + std::to_string(nMenuId) + (bForce ? " forced" : ""));
    }
    void ReloadContextMenus() override { calls.push_back("context menus"); }
    int TrackContextMenu(int nIndex, UINT, int, int, CWnd*) override
    {
        calls.push_back("context menu " + std::to_string(nIndex));
        // No menu is shown; the caller gets 0 at once.
        return 0;
    }
    void ShowControlBarsForState(int, int, int, int) override {}
    void ShowToolbarsForState(DWORD dwModeMask, int nDocumentKind, DWORD dwViewType, DWORD dwFlags,
                              CWnd* pChildFrame, BOOL bShow, int nFurther) override
    {
        // With 32-bit arguments the longest text has 83 characters, so nothing is cut; should it
        // grow, snprintf shortens it instead of writing past the end. An example is "toolbars 1 2
        // 0x10 0 none 1 0".
        char text[96];
        std::snprintf(text, sizeof text, "toolbars %lu %d 0x%lx %lu %s %d %d", static_cast<unsigned long>(dwModeMask),
                      nDocumentKind, static_cast<unsigned long>(dwViewType), static_cast<unsigned long>(dwFlags),
                      pChildFrame != nullptr ? "frame" : "none", bShow, nFurther);
        calls.push_back(text);
    }
    CMorvexCldFrm* GetActiveChildFrame() const override { return nullptr; }
    CMorvexObj* GetActiveFileObject() const override { return activeFileObject; }
    CMorvexObj* GetActivePerson() const override { return activePerson; }
    CMorvexObj* GetCurrentFilesObject() const override { return currentFilesObject; }
    // Set by the test and not owned; null stands for no such object.
    CMorvexObj* activeFileObject = nullptr;
    CMorvexObj* activePerson = nullptr;
    CMorvexObj* currentFilesObject = nullptr;
    BOOL IsFullScreen() const override { return fullScreen; }
    void ToggleFullScreen() override
    {
        // The state changes before the call is recorded, so IsFullScreen gives the new value
        // afterwards.
        fullScreen = !fullScreen;
        calls.push_back("toggle full screen");
    }

    BOOL fullScreen = FALSE;
    std::vector<std::string> calls;

private:
    CMainFrameAccess* m_pPrevious;
};
