#pragma once
// The firmware-upload tests' bench: the simulated model-A bootloader on a
// pseudo-terminal that an adapter serial number points at, a scratch
// folder for HEX files, and the firmware images written into them.

#include "platform/devices/Ftd2xx.h"
#include "platform/isp/IntelHex.h"
#include "tools/bikesim/ModelABootloaderSim.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace testsupport {

// The flash of the model-A controller.
inline constexpr std::uint32_t ModelAFlashSize = 0x10000;

// What the bike carried before an upload: no cell erased.
inline std::vector<std::uint8_t> OldFirmware()
{
    std::vector<std::uint8_t> flash(ModelAFlashSize);
    for (std::uint32_t a = 0; a < flash.size(); ++a)
        flash[a] = static_cast<std::uint8_t>((a * 7 + 3) % 255);
    return flash;
}

// nBytes of new firmware from address 0; the flash it should leave.
inline isp::CHexImage NewFirmware(std::uint32_t nBytes)
{
    isp::CHexImage image(ModelAFlashSize);
    for (std::uint32_t a = 0; a < nBytes; ++a)
        image.Put(a, static_cast<BYTE>((a * 31 + (a >> 8)) & 0xFF));
    return image;
}

inline std::vector<std::uint8_t> FlashAfter(const isp::CHexImage& image)
{
    std::vector<std::uint8_t> flash(ModelAFlashSize);
    for (std::uint32_t a = 0; a < flash.size(); ++a)
        flash[a] = image.At(a);
    return flash;
}

class CBootloaderBench {
public:
    using Sim = bikesim::ModelABootloaderSim;

    explicit CBootloaderBench(std::string serial) : m_serial(std::move(serial))
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "morvex-isp-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_folder = pattern;
    }
    ~CBootloaderBench()
    {
        ::unsetenv(Variable().c_str());
        m_sim.reset();
        std::error_code ignored;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ignored);
    }
    CBootloaderBench(const CBootloaderBench&) = delete;
    CBootloaderBench& operator=(const CBootloaderBench&) = delete;

    // Starts a bootloader holding the old firmware, unless the options
    // give a flash of their own.
    bool Start(Sim::Options options = {})
    {
        if (options.flash.empty())
            options.flash = OldFirmware();
        m_sim = std::make_unique<Sim>(std::move(options));
        if (m_folder.empty() || !m_sim->Start())
            return false;
        ::setenv(Variable().c_str(), m_sim->SlavePath().c_str(), 1);
        return true;
    }

    Sim& Bootloader() { return *m_sim; }
    const std::string& Serial() const { return m_serial; }
    std::string Tty() const { return m_sim->SlavePath(); }

    // The adapter can be opened: nothing holds its port.
    bool PortIsFree() const
    {
        HANDLE h = FT_W32_CreateFile(m_serial.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                     FT_OPEN_BY_SERIAL_NUMBER, nullptr);
        if (h == INVALID_HANDLE_VALUE || h == nullptr)
            return false;
        FT_W32_CloseHandle(h);
        return true;
    }

    std::string PathOf(const std::string& name) const { return m_folder + "/" + name; }
    std::string WriteFile(const std::string& name, const std::string& text) const
    {
        const std::string path = PathOf(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

private:
    std::string Variable() const { return "MORVEX_FTDI_PORT_" + m_serial; }

    std::string m_serial;
    std::string m_folder;
    std::unique_ptr<Sim> m_sim;
};

}  // namespace testsupport
