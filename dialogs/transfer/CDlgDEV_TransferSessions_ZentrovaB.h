#pragma once
// The model-B import: the riders found on the medium (a USB stick, or the
// bike's storage switched into storage mode), and the import of a rider's
// new sessions into personal files of a person of the personals database.
// Each session file is copied into the personal-files folder, imported
// there by the model-B communication and the copy deleted again. The long
// steps run in progress windows; their workers only read the medium and
// copy files, on copies of what they need, and report through the
// progress window's messages.

#include "config/CMOMVX_Transfer.h"
#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/dev/CGrid_DEV_TransferSessions_ZentrovaB.h"
#include "dialogs/transfer/TransferMessages.h"
#include "res/resource.h"

#include <atomic>
#include <memory>
#include <vector>

class CComHelper;
class CDlgMAI_InfoModeless;
class CMOMVX_Device;
class CMorvexCommunication;

inline constexpr UINT WM_IMPORT_MEDIA_READY = 0x84CE;
inline constexpr UINT WM_TRANSFER_PROGRESS_ABORTED = 0x84CF;
inline constexpr UINT WM_IMPORT_DEVICE_BACK = 0x84D0;
inline constexpr UINT WM_IMPORT_END = 0x84D1;
// The dialog's own: the bike's switch into storage mode, after opening.
inline constexpr UINT WM_IMPORT_MOUNT = 0x84D2;
// A progress worker asks the GUI thread to look at the devices again.
inline constexpr UINT WM_IMPORT_LOOK_DEVICES = 0x84D3;

class CDlgDEV_TransferSessions_ZentrovaB : public CMorvexDialog, public CDlgDEV_TransferSessions_ZentrovaBGridOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_DEV_TRANSFER_SESSIONS_B };
    enum : int { SourceUsbStick = 1, SourceDevice = 2 };
    enum : int { EndFinish = 1, EndChangeSource = 2 };
    // The polls of the bike's switches, 200 ms apart on the message clock.
    static constexpr DWORD PollPause = 200;
    static constexpr int VolumePolls = 140;
    static constexpr int DevicePolls = 150;
    static constexpr int DismountPolls = 150;
    static constexpr UINT_PTR RemovedTimer = 3;
    // The bike in storage mode comes back under its serial plus this.
    static constexpr UINT StorageSerialOffset = 500000;

    // strRoot: the medium's root (empty when the bike is the source).
    CDlgDEV_TransferSessions_ZentrovaB(const CString& strRoot, CWnd* pParent = nullptr);
    ~CDlgDEV_TransferSessions_ZentrovaB() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void UpdateControls() override;
    void SelectPerson() override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

    // List command 0: the persons of the medium; FALSE when the persons
    // procedure failed (the list keeps its old content then).
    BOOL LoadPersons();
    // List command 1: the current person's sessions.
    BOOL CollectSessions();
    // Imports the current person's new sessions: all of them, or those
    // marked selected.
    void ImportPerson(BOOL bAllSessions);

    CString GetRoot() const { return m_strRoot; }
    CMOMVX_TransferPerson* GetCurrentPerson() const { return m_pCurrentPerson; }
    CMOMVX_Transfer* GetList() const { return m_pList.get(); }
    int GetSource() const { return m_nSource; }
    BOOL IsReady() const { return m_bReady; }
    // The bike of a bike source: the device the broadcast names is it.
    BOOL IsOwnDevice(INT_PTR nDevice) const;
    // The polls the running mount or dismount has made.
    int GetPolls() const { return m_pWatch ? m_pWatch->nPolls.load() : 0; }

    // What the mount and dismount workers share with the GUI thread.
    struct DeviceWatch {
        CString strKey;                        // the serial the bike comes back under
        std::atomic<bool> bDeviceKnown{false};  // the devices collection has it
        std::atomic<bool> bRemoved{false};     // the bike left (broadcast)
        std::atomic<int> nPolls{0};
    };

    // The names of the personal files the import made in the personal-files
    // folder, read after IDOK.
    std::vector<CString> m_importedFiles;
    CGrid_DEV_TransferSessions_ZentrovaB m_grid;
    // The import's wait box (no Cancel button: Esc stops the run).
    std::unique_ptr<CDlgMAI_InfoModeless> m_pWaitBox;
    // Sessions copied into the personal-files folder, not imported yet.
    std::vector<CString> m_copiedFiles;
    // Sessions whose import failed in this run.
    int m_nFailedImports = 0;

protected:
    afx_msg void OnImportAll();
    afx_msg void OnDetails();
    afx_msg void OnUpdateList();
    afx_msg void OnMediaSource();
    afx_msg LRESULT OnProcessNextFile(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMediaReady(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnProgressAborted(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDeviceBack(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnImportEnd(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMount(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLookDevices(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);

private:
    void FillGrid();
    // The [PERSONS] row of the current person, made when missing; its ID
    // or 0 when the database refused.
    LONG MatchPersonRow();
    BOOL IsNewSession(LONG nPersonId, const CString& strFileName) const;
    // The copies of this run left in the personal-files folder go.
    void DeleteCopies();
    void FinishImport();
    void Dismount(int nEndMode);
    void End();
    // The holder opened on the device (and the placeholder that imports
    // the files); TRUE when the device opened.
    BOOL OpenCommunication(CMOMVX_Device* pDevice);
    void CloseCommunication();
    // 107 then 87 to the open bike; FALSE when either was not sent.
    BOOL SendStorageCommands();
    void KeepDevice(const CMOMVX_Device& device);

    CString m_strRoot;
    int m_nSource = SourceUsbStick;
    std::unique_ptr<CMorvexCommunication> m_pCommunication;
    std::unique_ptr<CComHelper> m_pHelper;
    // The bike of a bike source: its own serial (its volume's label holds
    // it), the serial it serves under now and its ids.
    CString m_strBikeSerial;
    CString m_strDeviceSerial;
    WORD m_wVendorId = 0;
    WORD m_wProductId = 0;
    std::shared_ptr<DeviceWatch> m_pWatch;
    BOOL m_bStorageMode = FALSE;
    std::unique_ptr<CMOMVX_Transfer> m_pList;
    CMOMVX_TransferPerson* m_pCurrentPerson = nullptr;
    BOOL m_bReady = FALSE;
    BOOL m_bDeviceRemoved = FALSE;
    BOOL m_bEnded = FALSE;
    LONG m_nImportPersonId = 0;
};
