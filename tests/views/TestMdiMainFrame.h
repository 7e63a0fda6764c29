#pragma once
// The main frame of the view tests: an MDI frame with the test's own menu,
// its resource module in place from Open to Close, shown at a given size
// and known to the application and to the recording frame host.

#include "platform/afx/CMDIFrameWnd.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/Resources.h"
#include "platform/user/Menus.h"
#include "tests/views/RecordingChildFrameHost.h"

#include <vector>

class CTestMdiMainFrame {
public:
    static constexpr UINT IDR_TEST_MAIN = 830;
    static constexpr UINT IDR_TEST_CHILD = 831;

    // False when the frame could not be made.
    bool Open(CWinApp& app, CRecordingChildFrameHost& host, std::vector<MenuItem> items, int cx, int cy)
    {
        MenuTemplate menu;
        menu.items = std::move(items);
        m_menuBytes = WriteMenuTemplate(menu);
        m_entries[0] = {RT_MENU_ID, nullptr, IDR_TEST_MAIN, nullptr, 0, m_menuBytes.data(), m_menuBytes.size()};
        m_module = AfxCreateResourceModule(m_entries, 1, m_strings, 2);
        AfxSetResourceHandle(m_module);
        pMain = new CMDIFrameWnd;
        if (!pMain->LoadFrame(IDR_TEST_MAIN))
            return false;
        app.m_pMainWnd = pMain;
        host.pMainWnd = pMain;
        pMain->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER);
        pMain->ShowWindow(SW_SHOW);
        pMain->UpdateWindow();
        return true;
    }
    // Once the windows are gone: the program's own resources again.
    void Close()
    {
        if (m_module == nullptr)
            return;
        AfxSetResourceHandle(AfxGetInstanceHandle());
        AfxFreeResourceModule(m_module);
        m_module = nullptr;
    }

    CMDIFrameWnd* pMain = nullptr;

private:
    std::vector<unsigned char> m_menuBytes;
    AFX_RESOURCE_ENTRY m_entries[1]{};
    const AFX_STRING_RESOURCE m_strings[2] = {{IDR_TEST_MAIN, "Main", 4}, {IDR_TEST_CHILD, "\nFile", 5}};
    HINSTANCE m_module = nullptr;
};
