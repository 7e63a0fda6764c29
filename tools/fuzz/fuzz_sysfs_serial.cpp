// The text the FTDI layer reads from sysfs to find a bike's adapter
// (platform/devices/Ftd2xx.cpp: idVendor, idProduct and serial of each USB
// device, and the tty below its interface): the input describes up to
// four devices, NUL-separated as name, idVendor, idProduct, serial, tty;
// a made-up sysfs tree holds them, and ListUsbSerialNumbers and
// FindUsbSerialTty read it. Every serial listed finds a tty or none, and a
// device found has the ids asked for.

#include "tools/fuzz/FuzzSupport.h"

#include "platform/base/CArray.h"
#include "platform/devices/Ftd2xx.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

std::string g_root;

std::string FileName(const std::string& text)
{
    std::string name;
    for (char c : text)
        name += (c == '/' || c == '\0') ? '_' : c;
    if (name.empty() || name == "." || name == "..")
        name = "d" + name;
    return name.substr(0, 200);
}

std::string Join(std::initializer_list<const char*> parts)
{
    std::string s;
    for (const char* p : parts) {
        s += p;
        s.push_back('\0');
    }
    return s;
}

} // namespace

void FuzzSetUp()
{
    g_root = fuzz::ScratchDir() + "/sysfs";
    // Simulated adapters of the caller's shell would join every list.
    std::vector<std::string> simulated;
    for (char** env = environ; *env != nullptr; ++env) {
        const std::string entry = *env;
        if (entry.rfind("MORVEX_FTDI_PORT_", 0) == 0)
            simulated.push_back(entry.substr(0, entry.find('=')));
    }
    for (const std::string& name : simulated)
        ::unsetenv(name.c_str());
}

std::vector<std::string> FuzzSeeds()
{
    return {Join({"1-2", "0403", "6001", "22000001", "ttyUSB0", "1-3", "04d8", "0033", "1234", "", "usb1", "1d6b",
                  "0002", "0000:00:14.0", ""}),
            Join({"1-4", "403\n", "6001 \r", "22000002\nmore", "tty", "1-4.1", "0403", "6001", "22000002", "ttyUSB3"})};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::ResetCommonState();
    std::error_code ignored;
    std::filesystem::remove_all(g_root, ignored);
    const std::string devices = g_root + "/bus/usb/devices";
    std::filesystem::create_directories(devices);

    const std::string text(reinterpret_cast<const char*>(pData), nSize);
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < text.size() && parts.size() < 20) {
        std::size_t end = text.find('\0', start);
        if (end == std::string::npos)
            end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.resize((parts.size() + 4) / 5 * 5);
    for (std::size_t i = 0; i + 4 < parts.size(); i += 5) {
        const std::string name = FileName(parts[i]);
        const std::string dir = devices + "/" + name;
        std::filesystem::create_directories(dir, ignored);
        fuzz::WriteFile(dir + "/idVendor", parts[i + 1]);
        fuzz::WriteFile(dir + "/idProduct", parts[i + 2]);
        fuzz::WriteFile(dir + "/serial", parts[i + 3]);
        if (!parts[i + 4].empty())
            std::filesystem::create_directories(dir + "/" + name + ":1.0/" + FileName(parts[i + 4]), ignored);
    }

    const std::pair<WORD, WORD> ids[] = {{FTDI_VENDOR_ID, FTDI_PRODUCT_ID}, {0x04D8, 0x0033}};
    for (const auto& [wVendor, wProduct] : ids) {
        CStringArray serials;
        const int n = ListUsbSerialNumbers(wVendor, wProduct, serials, g_root.c_str());
        if (n != serials.GetSize())
            __builtin_trap();
        for (INT_PTR i = 0; i < serials.GetSize(); ++i) {
            const CString tty = FindUsbSerialTty(wVendor, wProduct, serials[i], g_root.c_str());
            if (!tty.IsEmpty() && tty.Find("/dev/") != 0)
                __builtin_trap();   // a tty outside /dev
        }
    }
    return 0;
}
