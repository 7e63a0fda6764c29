// The device names of the USB and udev paths: the first byte picks
//  - a WM_DEVICECHANGE record as a sender hands it over, read by
//    CHIDDeviceList::OnDeviceChange (ParseInterfaceName on its name), or
//  - what the udev monitor reads of a device (NUL-separated: subsystem,
//    devtype, sysname, vendor, product, PRODUCT, serial, HID_ID, then the
//    uevent's action and sysfs path), named by devnotify::DescribeDevice and
//    CDeviceNames, whose name then goes the first way.
// A name that parses gives the ids the name was built from.

#include "tools/fuzz/FuzzSupport.h"

#include "device/CHIDDeviceList.h"
#include "platform/devices/DeviceNotification.h"

#include <cstring>

namespace {

constexpr WORD kModelBVendor = 0x04D8;
constexpr WORD kModelBProduct = 0x0033;

// Stops where the list would look for the device among the definitions:
// no timers, no windows.
class CProbeList : public CHIDDeviceList {
public:
    int m_nMatched = 0;
    WORD m_wVendorId = 0;
    WORD m_wProductId = 0;

protected:
    BOOL MatchType(DWORD, WORD wVendorId, WORD wProductId, DWORD) override
    {
        ++m_nMatched;
        m_wVendorId = wVendorId;
        m_wProductId = wProductId;
        return FALSE;
    }
    BOOL GetModelBIds(WORD& wVendorId, WORD& wProductId) override
    {
        wVendorId = kModelBVendor;
        wProductId = kModelBProduct;
        return TRUE;
    }
};

CProbeList* g_pList = nullptr;

std::string Join(std::initializer_list<const char*> parts)
{
    std::string s;
    for (const char* p : parts) {
        s += p;
        s.push_back('\0');
    }
    return s;
}

// One to four hexadecimal digits and nothing else.
bool IsHexId(const CString& str)
{
    const int n = str.GetLength();
    return n >= 1 && n <= 4 && std::strspn(str.GetString(), "0123456789abcdefABCDEF") == static_cast<std::size_t>(n);
}

void CheckName(const CString& strName, WORD wVendor, WORD wProduct, bool bUsb)
{
    HidInterfaceName name;
    if (CHIDDeviceList::ParseInterfaceName(strName, name) && bUsb &&
        (name.wVendorId != wVendor || name.wProductId != wProduct))
        __builtin_trap();   // a name that parses gives other ids than it was made of
    g_pList->OnDeviceChange(static_cast<DWORD>(DBT_DEVICEARRIVAL), DBT_DEVTYP_DEVICEINTERFACE, strName);
    g_pList->OnDeviceChange(static_cast<DWORD>(DBT_DEVICEREMOVECOMPLETE), DBT_DEVTYP_DEVICEINTERFACE, strName);
}

void FromBroadcast(fuzz::InputReader& in)
{
    const WPARAM nEvent = (in.Byte() & 1) != 0 ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE;
    DEV_BROADCAST_DEVICEINTERFACE record{};
    const std::string bytes = in.Rest();
    std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof record));
    record.dbcc_devicetype = (record.dbcc_devicetype & 1) != 0 ? DBT_DEVTYP_DEVICEINTERFACE : record.dbcc_devicetype;
    g_pList->OnDeviceChange(static_cast<UINT>(nEvent), reinterpret_cast<DWORD_PTR>(&record));
}

void FromUdev(fuzz::InputReader& in)
{
    const std::string rest = in.Rest();
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= rest.size() && parts.size() < 10) {
        std::size_t end = rest.find('\0', start);
        if (end == std::string::npos)
            end = rest.size();
        parts.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    parts.resize(10);
    devnotify::DeviceFacts facts;
    CString* fields[] = {&facts.strSubsystem, &facts.strDevtype,   &facts.strSysname, &facts.strVendorId,
                         &facts.strProductId, &facts.strProduct, &facts.strSerial,  &facts.strHidId};
    for (std::size_t i = 0; i < 8; ++i)
        *fields[i] = parts[i].c_str();

    devnotify::DeviceEvent event;
    if (devnotify::DescribeDevice(facts, event)) {
        const bool bUsb = event.classGuid == GUID_DEVINTERFACE_USB_DEVICE;
        WORD wVendor = 0;
        WORD wProduct = 0;
        if (bUsb && IsHexId(facts.strVendorId) && IsHexId(facts.strProductId)) {
            // The ids the name must give back, as the describer read them.
            wVendor = static_cast<WORD>(std::strtoul(facts.strVendorId.GetString(), nullptr, 16));
            wProduct = static_cast<WORD>(std::strtoul(facts.strProductId.GetString(), nullptr, 16));
            CheckName(event.strName, wVendor, wProduct, true);
        } else {
            CheckName(event.strName, 0, 0, false);
        }
    }

    devnotify::CDeviceNames names;
    names.Learn(parts[9].c_str(), facts);
    devnotify::DeviceEvent uevent;
    if (names.OnUevent(parts[8].c_str(), parts[9].c_str(), facts, uevent))
        CheckName(uevent.strName, 0, 0, false);
}

} // namespace

void FuzzSetUp()
{
    static CProbeList list;
    g_pList = &list;
}

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::string> seeds;
    // Broadcast records of the two bikes arriving.
    for (const CString& name : {devnotify::MakeUsbInterfaceName(0x0403, 0x6001, "22000001"),
                                devnotify::MakeUsbInterfaceName(kModelBVendor, kModelBProduct, "1234")}) {
        DEV_BROADCAST_DEVICEINTERFACE record{};
        record.dbcc_size = sizeof record;
        record.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        record.dbcc_classguid = GUID_DEVINTERFACE_USB_DEVICE;
        std::strncpy(record.dbcc_name, name.GetString(), sizeof record.dbcc_name - 1);
        seeds.push_back(std::string(1, '\0') + std::string(1, '\1') +
                        std::string(reinterpret_cast<const char*>(&record), sizeof record));
    }
    // What udev tells of a USB serial adapter, a HID node, a disk and a network adapter.
    seeds.push_back("\1" + Join({"usb", "usb_device", "1-2", "0403", "6001", "403/6001/600", "22000001", "", "add",
                                 "/sys/devices/pci0000:00/usb1/1-2"}));
    seeds.push_back("\1" + Join({"usb", "usb_device", "1-3", "", "", "4d8/33/100", "", "", "remove",
                                 "/sys/devices/pci0000:00/usb1/1-3"}));
    seeds.push_back("\1" + Join({"hidraw", "", "hidraw0", "", "", "", "1234", "0003:000004D8:00000033", "add",
                                 "/sys/class/hidraw/hidraw0"}));
    seeds.push_back("\1" + Join({"block", "disk", "sdb", "", "", "", "USB_STICK_01#A", "", "add", "/sys/block/sdb"}));
    seeds.push_back("\1" + Join({"net", "", "eth0", "", "", "", "", "", "add", "/sys/class/net/eth0"}));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::ResetCommonState();
    fuzz::InputReader in(pData, nSize);
    if ((in.Byte() & 1) == 0)
        FromBroadcast(in);
    else
        FromUdev(in);
    return 0;
}
