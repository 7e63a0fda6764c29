#pragma once
// A made-up sysfs tree of attached USB devices in a temporary folder:
// <root>/bus/usb/devices/<name>/{idVendor,idProduct,serial} and, for a
// serial adapter, its interface folder with the ttyUSB child. Removed with
// the object.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class CSysfsUsbTree {
public:
    CSysfsUsbTree()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/morvex-sysfs-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr)
            m_root = pattern;
        std::filesystem::create_directories(Devices());
    }
    ~CSysfsUsbTree()
    {
        std::error_code ignored;
        if (!m_root.empty())
            std::filesystem::remove_all(m_root, ignored);
    }
    CSysfsUsbTree(const CSysfsUsbTree&) = delete;
    CSysfsUsbTree& operator=(const CSysfsUsbTree&) = delete;

    const char* Root() const { return m_root.c_str(); }

    // A device folder such as "1-2"; an empty tty makes no interface child.
    void Plug(const std::string& name, unsigned vendorId, unsigned productId, const std::string& serial,
              const std::string& tty = "")
    {
        const std::string dir = Devices() + "/" + name;
        std::filesystem::create_directories(dir);
        Write(dir + "/idVendor", Hex(vendorId));
        Write(dir + "/idProduct", Hex(productId));
        Write(dir + "/serial", serial);
        if (!tty.empty())
            std::filesystem::create_directories(dir + "/" + name + ":1.0/" + tty);
    }
    void Unplug(const std::string& name)
    {
        std::error_code ignored;
        std::filesystem::remove_all(Devices() + "/" + name, ignored);
    }

private:
    std::string Devices() const { return m_root + "/bus/usb/devices"; }
    static std::string Hex(unsigned id)
    {
        char text[8];
        std::snprintf(text, sizeof text, "%04x", id & 0xFFFFu);
        return text;
    }
    static void Write(const std::string& path, const std::string& line)
    {
        std::ofstream(path, std::ios::trunc) << line << "\n";
    }

    std::string m_root;
};
