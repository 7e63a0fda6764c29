/*
 * Keeps in public members what view code asks of the main frame: child frames, open documents,
 * context menus and bar states. The constructor installs the object as the current host and the
 * destructor puts the previous one back. Menu and toolbar queries answer 0 or do nothing, while
 * bCover, cover and pMainWnd are set by the test as answers.
 */
#pragma once
// The main frame as the view bases and the trees see it: installed for its
// lifetime, it records what they ask of it.

#include "platform/gdi/CRect.h"
#include "views/CChildFrameHost.h"

#include <vector>

class CRecordingChildFrameHost : public CChildFrameHost {
public:
    struct ContextMenu {
        int nIndex;
        UINT nFlags;
        int x;
        int y;
        CWnd* pOwner;
    };
    struct BarState {
        ULONGLONG nKind;
        ULONGLONG nView;
    };

    // Set hands back the host it replaces. Nested hosts must end in reverse order, or an outdated
    // pointer is put back.
    CRecordingChildFrameHost() { m_pPrevious = CChildFrameHost::Set(this); }
    ~CRecordingChildFrameHost() override { CChildFrameHost::Set(m_pPrevious); }
    CRecordingChildFrameHost(const CRecordingChildFrameHost&) = delete;
    CRecordingChildFrameHost& operator=(const CRecordingChildFrameHost&) = delete;

    void AddChildFrame(CMDIChildWnd* pFrame) override { frames.push_back(pFrame); }
    void RemoveChildFrame(CMDIChildWnd* pFrame) override { std::erase(frames, pFrame); }
    int GetChildFrameCount() const override { return static_cast<int>(frames.size()); }
    void AddOpenDocument() override { ++openDocuments; }
    void ReleaseOpenDocument() override { --openDocuments; }
    void RestoreMainMenu() override {}
    void SetCurrentMenuId(UINT) override {}
    void LoadFrameMenu(UINT, BOOL) override {}
    UINT GetViewMenuId(ULONGLONG, ULONGLONG) const override { return 0; }
    UINT GetViewToolbarId(ULONGLONG, ULONGLONG) const override { return 0; }
    void ShowToolbarsForState(DWORD, DWORD, DWORD, DWORD, BOOL, BOOL) override {}
    // Shows no menu; the index comes straight back as the result.
    int TrackContextMenu(int nIndex, UINT nFlags, int x, int y, CWnd* pOwner) override
    {
        contextMenus.push_back({nIndex, nFlags, x, y, pOwner});
        return nIndex;
    }
    void ShowControlBarsForState(ULONGLONG nKind, ULONGLONG nView) override { barStates.push_back({nKind, nView}); }
    // rcCover is left untouched when there is no cover, so a caller must test the result first.
    BOOL GetDesktopCover(CRect& rcCover) const override
    {
        if (!bCover)
            return FALSE;
        rcCover = cover;
        return TRUE;
    }
    CWnd* GetMainFrameWnd() override { return pMainWnd; }

    std::vector<CMDIChildWnd*> frames;
    int openDocuments = 0;
    std::vector<ContextMenu> contextMenus;
    std::vector<BarState> barStates;
    BOOL bCover = FALSE;
    CRect cover;
    CWnd* pMainWnd = nullptr;

private:
    CChildFrameHost* m_pPrevious = nullptr;
};
