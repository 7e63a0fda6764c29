/*
 * Carries out the requests and answers of the remote dialog's pages. Window messages start a
 * request, and the bike's answers come back as packet messages. OnPacketMessage copies a slot and
 * hands it to the model's OnDevicePacket, which decodes it and passes the result to ShowClock or
 * ShowVersion. Both write into the owner's texts, so the pages keep no clock or version of their
 * own and do nothing without an owner. Model B also gathers screen chunks until a whole screen can
 * be painted into its bitmap.
 */
#include "dialogs/remote/CRemoteSubDlg.h"

#include "device/DeviceMessages.h"
#include "dialogs/remote/CDlgMAI_Remote.h"
#include "dialogs/remote/PaintScaledPixels.h"
#include "platform/afx/CPaintDC.h"
#include "platform/base/COleDateTime.h"

#include <algorithm>

namespace {

constexpr int kNoWatchdogFlush = FALSE;

// Model B's decoders take one byte from each word and drop the upper bits: 0x0159 reads as 0x59,
// which is 89.
int LowByte(const CommPacketSlot& slot, int nWord)
{
    return slot.words[nWord] & 0xFF;
}

} // namespace

// The base has no default constructor and so is only DYNAMIC; the two pages can be created from
// their runtime class.
IMPLEMENT_DYNAMIC(CRemoteSubDlg, CSubDlg)
IMPLEMENT_DYNCREATE(CDlgMAI_RemoteZentRova, CRemoteSubDlg)
IMPLEMENT_DYNCREATE(CDlgMAI_RemoteZentRovaB, CRemoteSubDlg)

BEGIN_MESSAGE_MAP(CRemoteSubDlg, CSubDlg)
    ON_MESSAGE(WM_REMOTE_START, &CRemoteSubDlg::OnStartMessage)
    ON_MESSAGE(WM_REMOTE_REFRESH, &CRemoteSubDlg::OnRefreshMessage)
    ON_MESSAGE(WM_REMOTE_GET_DISPLAY, &CRemoteSubDlg::OnGetDisplayMessage)
    ON_MESSAGE(WM_COMM_PACKET, &CRemoteSubDlg::OnPacketMessage)
END_MESSAGE_MAP()

LRESULT CRemoteSubDlg::OnStartMessage(WPARAM, LPARAM)
{
    Refresh();
    return 0;
}

LRESULT CRemoteSubDlg::OnRefreshMessage(WPARAM, LPARAM)
{
    Refresh();
    return 0;
}

LRESULT CRemoteSubDlg::OnGetDisplayMessage(WPARAM, LPARAM)
{
    GetDisplay();
    return 0;
}

LRESULT CRemoteSubDlg::OnPacketMessage(WPARAM wParam, LPARAM)
{
    // Without an owner or an open helper there is no ring to check the slot against, so the
    // message is dropped.
    CMorvexCommunication* pCommunication = m_pOwner != nullptr ? m_pOwner->GetCommunication() : nullptr;
    const auto* pSlot = reinterpret_cast<const CommPacketSlot*>(wParam);
    if (pCommunication == nullptr || pSlot == nullptr)
        return 0;
    // The slot is read once, off the ring; a slot the workers rewrote
    // meanwhile is void.
    const std::uint32_t nSequence = pCommunication->BeginReadSlot(pSlot);
    if (nSequence == 0)
        return 0;
    CommPacketSlot copy;
    std::copy(std::begin(pSlot->words), std::end(pSlot->words), std::begin(copy.words));
    // The check has to come after the copy: it tells whether the words changed while they were
    // read. Only the local copy goes on to the page.
    if (!pCommunication->EndReadSlot(pSlot, nSequence))
        return 0;
    OnDevicePacket(copy);
    return 0;
}

void CRemoteSubDlg::ClearValues()
{
    if (m_pOwner == nullptr)
        return;
    m_pOwner->dateText.Empty();
    m_pOwner->timeText.Empty();
    m_pOwner->versionText.Empty();
    m_pOwner->ShowTexts();
}

void CRemoteSubDlg::ShowClock(const RemoteClock& clock)
{
    if (m_pOwner == nullptr)
        return;
    // The constructor checks the ranges, so a month of 0 or 13 gives an invalid status rather than
    // a wrong date.
    const COleDateTime time(clock.nYear, clock.nMonth, clock.nDay, clock.nHour, clock.nMinute, clock.nSecond);
    // A clock that is no date (a bike never set) shows empty fields.
    if (time.GetStatus() == COleDateTime::valid) {
        m_pOwner->timeText = time.Format(VAR_TIMEVALUEONLY | LOCALE_NOUSEROVERRIDE, LOCALE_USER_DEFAULT);
        m_pOwner->dateText = time.Format(VAR_DATEVALUEONLY | LOCALE_NOUSEROVERRIDE, LOCALE_USER_DEFAULT);
    } else {
        m_pOwner->timeText.Empty();
        m_pOwner->dateText.Empty();
    }
    m_pOwner->ShowTexts();
}

void CRemoteSubDlg::ShowVersion(double dVersion)
{
    if (m_pOwner == nullptr)
        return;
    m_pOwner->versionText.Format("%.2f", dVersion);
    m_pOwner->ShowTexts();
}

// ---- Model A ----------------------------------------------------------------

void CDlgMAI_RemoteZentRova::Refresh()
{
    // The old values go first, so whatever shows afterwards comes from a new answer.
    ClearValues();
    // The bike answers with its clock and its version.
    if (m_pOwner != nullptr)
        m_pOwner->SendCommand(TRUE, ClockAndVersionCommand, kNoWatchdogFlush);
}

// The word is read as a signed 16-bit number. 95 gives 9.5, 100 gives 1.0 and 215 gives 2.15.
double CDlgMAI_RemoteZentRova::DecodeVersion(const CommPacketSlot& slot)
{
    const int nValue = static_cast<std::int16_t>(slot.words[3]);
    return nValue < 100 ? nValue / 10.0 : nValue / 100.0;
}

// Nothing is range-checked here; ShowClock does that. Words 5, 30, 14, 9, 6, 24 give 9 June 2024,
// 14:30:05.
RemoteClock CDlgMAI_RemoteZentRova::DecodeClock(const CommPacketSlot& slot)
{
    RemoteClock clock;
    clock.nSecond = slot.words[3];
    clock.nMinute = slot.words[4];
    clock.nHour = slot.words[5];
    clock.nDay = slot.words[6];
    clock.nMonth = slot.words[7];
    clock.nYear = 2000 + slot.words[8];
    return clock;
}

void CDlgMAI_RemoteZentRova::OnDevicePacket(const CommPacketSlot& slot)
{
    switch (slot.words[2]) {
    case ClockMessage:
        ShowClock(DecodeClock(slot));
        break;
    case VersionMessage:
        ShowVersion(DecodeVersion(slot));
        break;
    default:
        break;
    }
}

// ---- Model B ----------------------------------------------------------------

BOOL CDlgMAI_RemoteZentRovaB::OnInitDialog()
{
    CRemoteSubDlg::OnInitDialog();
    // The bitmap is made for the window's DC, as one made for a new memory DC would be monochrome.
    // It is 480 x 256 pixels and must exist before ResetDisplay paints it.
    CClientDC dc(this);
    m_display.CreateCompatibleBitmap(&dc, DisplayWidth * DisplayScale, DisplayHeight * DisplayScale);
    ResetDisplay();
    if (CWnd* pPicture = GetDlgItem(IDC_MAI_REMOTE_DISPLAY))
        pPicture->ShowWindow(SW_SHOW);
    if (CWnd* pText = GetDlgItem(IDC_MAI_REMOTE_NOT_SUPPORTED))
        pText->ShowWindow(SW_HIDE);
    return TRUE;
}

void CDlgMAI_RemoteZentRovaB::ResetDisplay()
{
    const std::vector<COLORREF> background(static_cast<size_t>(DisplayWidth) * DisplayHeight, Background);
    PaintScaledPixels(this, &m_display, background.data(), DisplayWidth, DisplayHeight, DisplayScale);
    ShowDisplayBitmap();
}

void CDlgMAI_RemoteZentRovaB::ShowDisplayBitmap()
{
    // Set again: the picture shows the bitmap as it was when set.
    SendDlgItemMessage(IDC_MAI_REMOTE_DISPLAY, STM_SETIMAGE, IMAGE_BITMAP,
                       reinterpret_cast<LPARAM>(m_display.GetSafeHandle()));
    if (CWnd* pPicture = GetDlgItem(IDC_MAI_REMOTE_DISPLAY))
        pPicture->Invalidate();
}

// Clears the copied screen too, but asks only for clock and version; a new screen comes only
// through GetDisplay.
void CDlgMAI_RemoteZentRovaB::Refresh()
{
    ClearValues();
    ResetDisplay();
    if (m_pOwner != nullptr)
        m_pOwner->SendOrQueueCommand(TRUE, ClockAndVersionCommand);
}

void CDlgMAI_RemoteZentRovaB::GetDisplay()
{
    if (m_pOwner != nullptr)
        m_pOwner->SendOrQueueCommand(TRUE, DisplayCommand);
}

// The high byte comes first: bytes 2 and 15 give 2 * 256 + 15 = 527, which is version 5.27.
double CDlgMAI_RemoteZentRovaB::DecodeVersion(const CommPacketSlot& slot)
{
    return (LowByte(slot, 3) * 256 + LowByte(slot, 4)) / 100.0;
}

// Model B sends the day first, where model A starts with the second, so the two decoders cannot be
// shared.
RemoteClock CDlgMAI_RemoteZentRovaB::DecodeClock(const CommPacketSlot& slot)
{
    RemoteClock clock;
    clock.nDay = LowByte(slot, 3);
    clock.nMonth = LowByte(slot, 4);
    clock.nYear = 2000 + LowByte(slot, 5);
    clock.nHour = LowByte(slot, 6);
    clock.nMinute = LowByte(slot, 7);
    clock.nSecond = LowByte(slot, 8);
    return clock;
}

void CDlgMAI_RemoteZentRovaB::OnDevicePacket(const CommPacketSlot& slot)
{
    switch (LowByte(slot, 2)) {
    case ClockMessage:
        ShowClock(DecodeClock(slot));
        break;
    case VersionMessage:
        ShowVersion(DecodeVersion(slot));
        break;
    case DisplayChunkMessage:
        TakeChunk(slot);
        break;
    default:
        break;
    }
}

void CDlgMAI_RemoteZentRovaB::TakeChunk(const CommPacketSlot& slot)
{
    // Chunk 0 restarts the copy even in the middle of another one. After a gap or a repeated
    // chunk, the rest is ignored until the next 0.
    const int nChunk = LowByte(slot, 3);
    if (nChunk == 0) {
        m_bReceiving = TRUE;
        m_nExpectedChunk = 0;
    }
    // A gap drops the partial screen: only a copy from 0 to 63 is shown.
    if (!m_bReceiving || nChunk != m_nExpectedChunk) {
        m_bReceiving = FALSE;
        m_nExpectedChunk = 0;
        return;
    }
    // The chunk number equals the expected one here, so it is at most 63 and the last index is 63
    // * 60 + 59 = 3839, the end of m_screen.
    for (int i = 0; i < ChunkBytes; ++i)
        m_screen[static_cast<size_t>(nChunk * ChunkBytes + i)] = static_cast<BYTE>(LowByte(slot, 4 + i));
    if (nChunk == ChunkCount - 1) {
        PaintScreen(m_screen.data());
        m_bReceiving = FALSE;
        m_nExpectedChunk = 0;
    } else {
        m_nExpectedChunk = nChunk + 1;
    }
}

// The caller must pass all 3840 bytes (240 * 128 / 8). Pixel 250, row 1 column 10, is in byte 31
// under the mask 0x80 >> 2 = 0x20.
std::vector<COLORREF> CDlgMAI_RemoteZentRovaB::ScreenColours(const BYTE* pScreen)
{
    std::vector<COLORREF> colours(static_cast<size_t>(DisplayWidth) * DisplayHeight);
    for (size_t nPixel = 0; nPixel < colours.size(); ++nPixel) {
        const BYTE b = pScreen[nPixel / 8];
        colours[nPixel] = (b & (0x80 >> (nPixel % 8))) != 0 ? RGB(0, 0, 0) : Background;
    }
    return colours;
}

void CDlgMAI_RemoteZentRovaB::PaintScreen(const BYTE* pScreen)
{
    const std::vector<COLORREF> colours = ScreenColours(pScreen);
    PaintScaledPixels(this, &m_display, colours.data(), DisplayWidth, DisplayHeight, DisplayScale);
    ShowDisplayBitmap();
    // Counts whole copies only; ResetDisplay paints the background without coming through here.
    ++m_nPaintedScreens;
}
