#pragma once
// The remote dialog's pages, one per bike model: each sends its model's
// requests and reads its model's answers into the dialog's date, time and
// version texts. Model B's page also copies the bike's display, which the
// bike sends in 64 chunks.

#include "controls/dialogbase/CSubDlg.h"
#include "device/CMorvexCommunication.h"
#include "platform/gdi/CGdiObject.h"
#include "res/resource.h"

#include <array>
#include <vector>

class CDlgMAI_Remote;

enum : UINT {
    WM_REMOTE_START = 0x83ED,
    WM_REMOTE_REFRESH = 0x83EE,
    WM_REMOTE_GET_DISPLAY = 0x8405,
};

// What a clock message carries.
struct RemoteClock {
    int nDay = 0, nMonth = 0, nYear = 0, nHour = 0, nMinute = 0, nSecond = 0;
};

class CRemoteSubDlg : public CSubDlg {
    DECLARE_DYNAMIC(CRemoteSubDlg)
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int ClockMessage = 26;
    static constexpr int ClockAndVersionCommand = 16;

    explicit CRemoteSubDlg(UINT nIDTemplate) : CSubDlg(nIDTemplate) {}

    void SetOwner(CDlgMAI_Remote* pOwner) { m_pOwner = pOwner; }
    CDlgMAI_Remote* GetOwner() const { return m_pOwner; }

    // A message of the bike, copied off the ring.
    virtual void OnDevicePacket(const CommPacketSlot&) {}
    // Empties the dialog's date, time and version texts.
    virtual void ClearValues();
    virtual void ResetDisplay() {}
    virtual void Refresh() {}
    virtual void GetDisplay() {}

    // The clock's date and time as the dialog's texts, as the user's locale
    // writes them.
    void ShowClock(const RemoteClock& clock);
    void ShowVersion(double dVersion);

protected:
    afx_msg LRESULT OnStartMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnRefreshMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnGetDisplayMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnPacketMessage(WPARAM wParam, LPARAM lParam);

    CDlgMAI_Remote* m_pOwner = nullptr;
};

class CDlgMAI_RemoteZentRova : public CRemoteSubDlg {
    DECLARE_DYNCREATE(CDlgMAI_RemoteZentRova)
public:
    static constexpr int VersionMessage = 28;

    CDlgMAI_RemoteZentRova() : CRemoteSubDlg(IDD_MAI_REMOTE_ZENTROVA) {}

    void Refresh() override;
    void OnDevicePacket(const CommPacketSlot& slot) override;

    // Word 3 of message 28: tenths below 100, else hundredths.
    static double DecodeVersion(const CommPacketSlot& slot);
    // Words 3 to 8 of message 26: second, minute, hour, day, month, year - 2000.
    static RemoteClock DecodeClock(const CommPacketSlot& slot);
};

class CDlgMAI_RemoteZentRovaB : public CRemoteSubDlg {
    DECLARE_DYNCREATE(CDlgMAI_RemoteZentRovaB)
public:
    static constexpr int VersionMessage = 89;
    static constexpr int DisplayCommand = 59;
    static constexpr int DisplayChunkMessage = 60;
    static constexpr int DisplayWidth = 240;
    static constexpr int DisplayHeight = 128;
    static constexpr int DisplayScale = 2;
    static constexpr int ChunkBytes = 60;
    static constexpr int ChunkCount = 64;
    static constexpr int ScreenBytes = ChunkBytes * ChunkCount;
    static constexpr COLORREF Background = 0xC3E1D7;

    CDlgMAI_RemoteZentRovaB() : CRemoteSubDlg(IDD_MAI_REMOTE_ZENTROVA_B) {}

    BOOL OnInitDialog() override;
    void ResetDisplay() override;
    void Refresh() override;
    void GetDisplay() override;
    void OnDevicePacket(const CommPacketSlot& slot) override;

    // The version bytes (the low bytes of words 3 and 4) in hundredths.
    static double DecodeVersion(const CommPacketSlot& slot);
    // Low bytes of words 3 to 8: day, month, year - 2000, hour, minute, second.
    static RemoteClock DecodeClock(const CommPacketSlot& slot);
    // The screen's 128 rows of 30 bytes, each byte eight pixels from its
    // top bit on: set bits black, clear bits the background.
    static std::vector<COLORREF> ScreenColours(const BYTE* pScreen);

    // The picture's bitmap: the display at twice its size.
    CBitmap& GetDisplayBitmap() { return m_display; }
    // Screens painted so far.
    int GetPaintedScreens() const { return m_nPaintedScreens; }

private:
    void TakeChunk(const CommPacketSlot& slot);
    void PaintScreen(const BYTE* pScreen);
    void ShowDisplayBitmap();

    std::array<BYTE, ScreenBytes> m_screen {};
    BOOL m_bReceiving = FALSE;
    int m_nExpectedChunk = 0;
    int m_nPaintedScreens = 0;
    CBitmap m_display;
};
