/*
 * Stands in for the application's main frame: the constructor registers the object both as the
 * main frame access and as the broadcast main frame, and the destructor undoes this. Calls that
 * change something end up in public counters and lists in arrival order, while the getters answer
 * from public fields that a test sets beforehand. Nested instances must be destroyed in reverse
 * order of construction, since each one hands back the access it found.
 */
#pragma once
// A main frame for tests: installs itself for its lifetime, records the
// calls that change something, and hears every broadcast as the main frame's
// own receiver.

#include "model/BroadcastUpdate.h"
#include "model/CMainFrameAccess.h"

#include <vector>

class CRecordingMainFrame : public CMainFrameAccess, public CBroadcastReceiver {
public:
    // nValues[0] holds nValue1 and so on up to nValues[4] for nValue5.
    struct Broadcast {
        int nCode;
        INT_PTR nValues[5];
    };
    struct ContextMenu {
        int nIndex;
        UINT nFlags;
        int x;   // screen coordinates
        int y;
        CWnd* pOwner;
    };

    CRecordingMainFrame()
    {
        // Set answers the access installed before, kept so that the destructor can put it back.
        m_pPrevious = CMainFrameAccess::Set(this);
        SetBroadcastMainFrame(this);
    }
    ~CRecordingMainFrame() override
    {
        // Broadcasts are cut off first, so none can reach this object once it is going away.
        SetBroadcastMainFrame(nullptr);
        CMainFrameAccess::Set(m_pPrevious);
    }
    // Both registrations hold this object's address, so a copy would not be registered, yet its
    // destructor would still undo the registration.
    CRecordingMainFrame(const CRecordingMainFrame&) = delete;
    CRecordingMainFrame& operator=(const CRecordingMainFrame&) = delete;

    void RefillMorvexTree() override { ++refills; }
    void DeleteMorvexTreeItem(HTREEITEM hItem) override { deletedItems.push_back(hItem); }
    void UpdateTitle() override { ++titleUpdates; }
    int GetChildFrameCount() const override { return childFrames; }
    // Only the menu id is recorded; the flag is dropped.
    void LoadFrameMenu(UINT nMenuId, BOOL) override { menus.push_back(nMenuId); }
    void ReloadContextMenus() override { ++contextMenuReloads; }
    // Nothing is chosen from the menus it is asked to open.
    int TrackContextMenu(int nIndex, UINT nFlags, int x, int y, CWnd* pOwner) override
    {
        // The request is stored before 0 is answered, so a test can check position and owner
        // although no command follows.
        contextMenus.push_back({nIndex, nFlags, x, y, pOwner});
        return 0;
    }
    // This call and the next do nothing and leave no trace, so a test cannot tell from this object
    // whether they were made.
    void ShowControlBarsForState(int, int, int, int) override {}
    void ShowToolbarsForState(DWORD, int, DWORD, DWORD, CWnd*, BOOL, int) override {}
    CMorvexCldFrm* GetActiveChildFrame() const override { return activeChildFrame; }
    CMorvexObj* GetActiveFileObject() const override { return activeFileObject; }
    CMorvexObj* GetActivePerson() const override { return activePerson; }
    CMorvexObj* GetCurrentFilesObject() const override { return currentFilesObject; }
    // These four start as null, meaning nothing is active, and are not owned: the test keeps
    // whatever it puts here alive while it is in use.
    CMorvexCldFrm* activeChildFrame = nullptr;
    CMorvexObj* activeFileObject = nullptr;
    CMorvexObj* activePerson = nullptr;
    CMorvexObj* currentFilesObject = nullptr;
    BOOL IsFullScreen() const override { return fullScreen; }
    // Really flips the state, so a later IsFullScreen agrees with it, and a test may also preset
    // the field.
    void ToggleFullScreen() override { fullScreen = !fullScreen; }

    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override
    {
        broadcasts.push_back({nCode, {nValue1, nValue2, nValue3, nValue4, nValue5}});
    }

    // Codes in arrival order with repeats kept, for comparing a whole sequence when the values do
    // not matter.
    std::vector<int> BroadcastCodes() const
    {
        std::vector<int> codes;
        for (const Broadcast& b : broadcasts)
            codes.push_back(b.nCode);
        return codes;
    }

    int refills = 0;
    int titleUpdates = 0;
    int contextMenuReloads = 0;
    int childFrames = 0;
    BOOL fullScreen = FALSE;
    std::vector<HTREEITEM> deletedItems;
    std::vector<UINT> menus;
    std::vector<Broadcast> broadcasts;
    std::vector<ContextMenu> contextMenus;

private:
    CMainFrameAccess* m_pPrevious = nullptr;
};
