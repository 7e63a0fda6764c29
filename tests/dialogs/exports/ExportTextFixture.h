#pragma once
// The text exports over the recorded personal file of the signal view
// tools' fixture: a folder of their own for the files, "Export" with the
// save dialog answered by keys, and the written bytes read back.

#include "dialogs/exports/CExportTextDialog.h"
#include "platform/afx/CFileDialog.h"
#include "tests/dialogs/signals/SignalViewToolsFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace recallbars {

class ExportTextTest : public SignalViewToolsTest {
protected:
    void SetUp() override
    {
        SignalViewToolsTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_saver.CreateEx(0, nullptr, "Saver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        m_dir = std::filesystem::temp_directory_path() / ("morvex_export_text_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override
    {
        if (m_saver.GetSafeHwnd() != nullptr)
            m_saver.DestroyWindow();
        std::filesystem::remove_all(m_dir);
        SignalViewToolsTest::TearDown();
    }

    CString PathOf(const char* name) const { return (m_dir / name).string().c_str(); }

    // "Export", then the save dialog answered by typing the path and Enter.
    // The button's command is posted ahead of the driver's first look,
    // which a click's input would follow.
    void ExportTo(CExportTextDialog& dialog, const CString& strPath)
    {
        dialog.PostMessage(WM_COMMAND, MAKEWPARAM(IDC_PFL_EX_EXPORT, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_PFL_EX_EXPORT)->GetSafeHwnd()));
        m_saver.Arm("Save ASCII file", [strPath](HWND hChooser) {
            const HWND hName = ::GetDlgItem(hChooser, AFX_IDC_FILE_NAME);
            ASSERT_NE(hName, nullptr);
            ::SetFocus(hName);
            ::SendMessage(hName, EM_SETSEL, 0, -1);
            CHeadlessDisplay::TypeText(strPath);
            CHeadlessDisplay::PressKey(VK_RETURN);
            Pump();
        });
        Pump();
        EXPECT_TRUE(m_saver.Ran());
    }
    static std::string Bytes(const CString& strPath)
    {
        std::ifstream in(strPath.GetString(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::vector<std::string> Split(const std::string& text, const std::string& separator)
    {
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
            parts.push_back(text.substr(start, at - start));
        parts.push_back(text.substr(start));
        return parts;
    }
    static void SetSwitches(CWnd& dialog, UINT nHeaderId, BOOL bHeader, BOOL bIndex)
    {
        dialog.CheckDlgButton(static_cast<int>(nHeaderId), bHeader ? BST_CHECKED : BST_UNCHECKED);
        dialog.CheckDlgButton(IDC_PFL_EX_INDEX, bIndex ? BST_CHECKED : BST_UNCHECKED);
    }

    testsupport::CModalDriver m_saver;
    std::filesystem::path m_dir;
};

}  // namespace recallbars
