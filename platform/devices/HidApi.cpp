#include "platform/devices/HidApi.h"

#include "platform/base/KernelObject.h"
#include "platform/base/TextEncoding.h"

#include <hidapi/hidapi.h>

#include <dirent.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

struct MvxHidDevice {
    std::shared_ptr<CHidBackend> backend;
    void* hDevice = nullptr;
    bool bNonblocking = false;
    int nWakeFd = -1;   // readable once MvxHidInterrupt was called
};

namespace {

// A backend that cannot wait on the wake fd cuts a blocking read into
// slices this long so a set stop event is seen soon; a report that arrives
// meanwhile is returned at once.
constexpr int kReadSliceMs = 25;

bool IsStopped(HANDLE hStop)
{
    return hStop != NULL && WaitForSingleObject(hStop, 0) == WAIT_OBJECT_0;
}

CString NarrowText(const wchar_t* lpszText)
{
    std::string out;
    for (const wchar_t* p = lpszText; p != nullptr && *p != 0; ++p)
        textenc::AppendUtf8(out, static_cast<char32_t>(*p));
    return CString(out.c_str());
}

class CHidapiBackend : public CHidBackend {
public:
    CHidapiBackend() { hid_init(); }

    void* Open(WORD wVendorId, WORD wProductId, const wchar_t* lpszSerial) override
    {
        return hid_open(wVendorId, wProductId, lpszSerial);
    }

    int ReadTimeout(void* hDevice, BYTE* pBuffer, size_t nLength, int nMilliseconds) override
    {
        return hid_read_timeout(static_cast<hid_device*>(hDevice), pBuffer, nLength, nMilliseconds);
    }

    int Write(void* hDevice, const BYTE* pData, size_t nLength) override
    {
        return hid_write(static_cast<hid_device*>(hDevice), pData, nLength);
    }

    void Close(void* hDevice) override { hid_close(static_cast<hid_device*>(hDevice)); }

    std::vector<CString> EnumerateSerials(WORD wVendorId, WORD wProductId) override
    {
        std::vector<CString> serials;
        hid_device_info* pList = hid_enumerate(wVendorId, wProductId);
        for (hid_device_info* p = pList; p != nullptr; p = p->next)
            serials.push_back(NarrowText(p->serial_number));
        hid_free_enumeration(pList);
        return serials;
    }
};

class CSimBackend : public CHidBackend {
public:
    explicit CSimBackend(const CString& strFolder) : m_strFolder(strFolder) {}

    void* Open(WORD wVendorId, WORD wProductId, const wchar_t* lpszSerial) override
    {
        CString strPath = m_strFolder + "/" + MvxHidSimSocketName(wVendorId, wProductId, NarrowText(lpszSerial));
        sockaddr_un addr{};
        if (static_cast<size_t>(strPath.GetLength()) >= sizeof(addr.sun_path))
            return nullptr;
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, strPath.GetString(), static_cast<size_t>(strPath.GetLength()));
        int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return nullptr;
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
            close(fd);
            return nullptr;
        }
        return new int(fd);
    }

    int ReadTimeout(void* hDevice, BYTE* pBuffer, size_t nLength, int nMilliseconds) override
    {
        return ReadOrWake(hDevice, pBuffer, nLength, -1, nMilliseconds);
    }

    // An idle reader sleeps until a report or the wake comes.
    int ReadOrWake(void* hDevice, BYTE* pBuffer, size_t nLength, int nWakeFd, int nSliceMs) override
    {
        int fd = *static_cast<int*>(hDevice);
        pollfd pfds[2] = {{fd, POLLIN, 0}, {nWakeFd, POLLIN, 0}};
        int n = poll(pfds, nWakeFd >= 0 ? 2 : 1, nWakeFd >= 0 ? -1 : nSliceMs);
        if (n < 0)
            return errno == EINTR ? 0 : -1;
        if ((pfds[0].revents & (POLLIN | POLLERR | POLLHUP)) == 0) {
            if (nWakeFd >= 0 && (pfds[1].revents & POLLIN) != 0) {
                uint64_t nCount = 0;
                (void)!read(nWakeFd, &nCount, sizeof nCount);
            }
            return 0;
        }
        ssize_t got = recv(fd, pBuffer, nLength, MSG_DONTWAIT);
        if (got < 0)
            return (errno == EAGAIN || errno == EINTR) ? 0 : -1;
        // A packet of no bytes is the simulator hanging up.
        return got == 0 ? -1 : static_cast<int>(got);
    }

    int Write(void* hDevice, const BYTE* pData, size_t nLength) override
    {
        ssize_t sent = send(*static_cast<int*>(hDevice), pData, nLength, MSG_NOSIGNAL);
        return sent < 0 ? -1 : static_cast<int>(sent);
    }

    void Close(void* hDevice) override
    {
        int* pFd = static_cast<int*>(hDevice);
        close(*pFd);
        delete pFd;
    }

    std::vector<CString> EnumerateSerials(WORD wVendorId, WORD wProductId) override
    {
        std::vector<CString> serials;
        CString strPrefix = MvxHidSimSocketName(wVendorId, wProductId, "");
        strPrefix = strPrefix.Left(strPrefix.GetLength() - 5);   // without ".sock"
        DIR* pDir = opendir(m_strFolder);
        if (pDir == nullptr)
            return serials;
        while (dirent* pEntry = readdir(pDir)) {
            std::string name = pEntry->d_name;
            const std::string prefix = strPrefix.GetString();
            if (name.size() > prefix.size() + 5 && name.compare(0, prefix.size(), prefix) == 0 &&
                name.compare(name.size() - 5, 5, ".sock") == 0)
                serials.push_back(name.substr(prefix.size(), name.size() - prefix.size() - 5).c_str());
        }
        closedir(pDir);
        return serials;
    }

private:
    CString m_strFolder;
};

std::mutex g_backendMutex;
std::shared_ptr<CHidBackend> g_backend;

} // namespace

CString MvxHidSimSocketName(WORD wVendorId, WORD wProductId, const CString& strSerial)
{
    CString strName;
    strName.Format("hid-%04x-%04x-%s.sock", wVendorId, wProductId, strSerial.GetString());
    return strName;
}

std::shared_ptr<CHidBackend> MvxHidCreateHidapiBackend()
{
    return std::make_shared<CHidapiBackend>();
}

std::shared_ptr<CHidBackend> MvxHidCreateSimBackend(const CString& strFolder)
{
    return std::make_shared<CSimBackend>(strFolder);
}

std::shared_ptr<CHidBackend> MvxHidGetBackend()
{
    std::lock_guard<std::mutex> lock(g_backendMutex);
    if (!g_backend) {
        const char* pszFolder = std::getenv(MvxHidSimEnvironment);
        if (pszFolder != nullptr && *pszFolder != 0)
            g_backend = MvxHidCreateSimBackend(pszFolder);
        else
            g_backend = MvxHidCreateHidapiBackend();
    }
    return g_backend;
}

void MvxHidSetBackend(std::shared_ptr<CHidBackend> backend)
{
    std::lock_guard<std::mutex> lock(g_backendMutex);
    g_backend = std::move(backend);
}

MvxHidDevice* MvxHidOpen(WORD wVendorId, WORD wProductId, const wchar_t* lpszSerial)
{
    std::shared_ptr<CHidBackend> backend = MvxHidGetBackend();
    void* hDevice = backend->Open(wVendorId, wProductId, lpszSerial);
    if (hDevice == nullptr)
        return nullptr;
    auto* pDevice = new MvxHidDevice;
    pDevice->backend = std::move(backend);
    pDevice->hDevice = hDevice;
    // Without it the reads fall back to slices.
    pDevice->nWakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    return pDevice;
}

int MvxHidSetNonblocking(MvxHidDevice* pDevice, int nNonblock)
{
    if (pDevice == nullptr)
        return -1;
    pDevice->bNonblocking = nNonblock != 0;
    return 0;
}

int MvxHidRead(MvxHidDevice* pDevice, BYTE* pBuffer, size_t nLength, HANDLE hStop)
{
    if (pDevice == nullptr || IsStopped(hStop))
        return -1;
    if (pDevice->bNonblocking)
        return pDevice->backend->ReadTimeout(pDevice->hDevice, pBuffer, nLength, 0);
    for (;;) {
        int n = pDevice->backend->ReadOrWake(pDevice->hDevice, pBuffer, nLength, pDevice->nWakeFd, kReadSliceMs);
        if (n != 0)
            return n;
        if (IsStopped(hStop))
            return -1;
    }
}

int MvxHidReadTimeout(MvxHidDevice* pDevice, BYTE* pBuffer, size_t nLength, HANDLE hStop, int nTimeoutMs)
{
    if (pDevice == nullptr || IsStopped(hStop))
        return -1;
    // A short wait: a stop is seen once it is over.
    const int n = pDevice->backend->ReadTimeout(pDevice->hDevice, pBuffer, nLength, std::max(nTimeoutMs, 0));
    return n == 0 && IsStopped(hStop) ? -1 : n;
}

int MvxHidWrite(MvxHidDevice* pDevice, const BYTE* pData, size_t nLength, HANDLE hStop)
{
    if (pDevice == nullptr || IsStopped(hStop))
        return -1;
    int n = pDevice->backend->Write(pDevice->hDevice, pData, nLength);
    // A write that finished after the stop still counts as stopped: the
    // caller is ending and must not go on with the device.
    return IsStopped(hStop) ? -1 : n;
}

void MvxHidInterrupt(MvxHidDevice* pDevice)
{
    if (pDevice == nullptr || pDevice->nWakeFd < 0)
        return;
    const uint64_t nOne = 1;
    (void)!write(pDevice->nWakeFd, &nOne, sizeof nOne);
}

void MvxHidClose(MvxHidDevice* pDevice)
{
    if (pDevice == nullptr)
        return;
    if (pDevice->nWakeFd >= 0)
        close(pDevice->nWakeFd);
    pDevice->backend->Close(pDevice->hDevice);
    delete pDevice;
}

std::vector<CString> MvxHidEnumerateSerials(WORD wVendorId, WORD wProductId)
{
    return MvxHidGetBackend()->EnumerateSerials(wVendorId, wProductId);
}
