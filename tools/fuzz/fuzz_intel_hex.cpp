// Firmware files for the model-A upload: isp::ReadHexText, which checks a
// whole file before anything reaches the bike, and isp::ParseHexRecord,
// which also reads the bootloader's answers. The first byte picks the
// flash size. A file read writes back to one that reads the same; a file
// refused names a line of the file and leaves the image as it was; a
// record read formats back to its own line.

#include "tools/fuzz/FuzzSupport.h"

#include "platform/isp/IntelHex.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr DWORD kFlashSizes[] = {0x10000, 0x100, 0x30000, 0};

std::string Record(BYTE type, WORD address, std::initializer_list<BYTE> data)
{
    const std::vector<BYTE> bytes(data);
    return isp::FormatHexRecord(type, address, bytes.data(), bytes.size()) + "\r\n";
}

}  // namespace

void FuzzSetUp() {}

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::string> seeds;
    isp::CHexImage firmware(0x10000);
    for (DWORD a = 0; a < 1024; ++a)
        firmware.Put(a, static_cast<BYTE>(a * 31));
    for (DWORD a = 0xFFF0; a < 0x10000; ++a)
        firmware.Put(a, static_cast<BYTE>(a));
    firmware.SetStartAddress(0x100);
    seeds.push_back(std::string(1, '\0') + isp::WriteHexText(firmware));

    const std::string eof = Record(isp::HexEndOfFile, 0, {});
    seeds.push_back(std::string(1, '\2') + Record(isp::HexExtendedLinear, 0, {0, 1}) +
                    Record(isp::HexData, 0xFFF8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) +
                    Record(isp::HexStartLinear, 0, {0, 1, 0, 0}) + eof);
    seeds.push_back(std::string(1, '\0') + Record(isp::HexExtendedSegment, 0, {0x08, 0x00}) +
                    Record(isp::HexData, 0x10, {0xAA, 0xBB}) + Record(isp::HexStartSegment, 0, {0x08, 0, 0, 0x10}) +
                    eof);
    // Faults: a checksum, a short line, an unknown type, beyond the flash.
    seeds.push_back(std::string(1, '\1') + ":0400000001020304F3\r\n" + eof);
    seeds.push_back(std::string(1, '\0') + ":10010000214601360121470136007EFE09D219\n" + eof);
    seeds.push_back(std::string(1, '\0') + Record(6, 0, {1}) + eof);
    seeds.push_back(std::string(1, '\1') + Record(isp::HexData, 0xF8, {1, 2, 3, 4, 5, 6, 7, 8, 9}) + eof);
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::ResetCommonState();
    fuzz::InputReader in(pData, nSize);
    const DWORD flash = kFlashSizes[in.Byte() % std::size(kFlashSizes)];
    const std::string text = in.Rest();

    isp::CHexImage image(flash);
    image.Put(0, 0x5A);
    const isp::CHexImage before = image;
    isp::HexFault fault;
    if (isp::ReadHexText(text, flash, image, fault)) {
        if (image.IsEmpty() || image.GetFlashSize() != flash)
            __builtin_trap();
        isp::CHexImage again;
        isp::HexFault none;
        if (!isp::ReadHexText(isp::WriteHexText(image), flash, again, none) || !(again == image))
            __builtin_trap();
    } else {
        const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
        if (fault.nLine < 0 || fault.nLine > lines + 1 || fault.strReason.IsEmpty() || !(image == before))
            __builtin_trap();
    }

    // Every line alone as a record, as the bootloader's answers are read.
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        isp::HexRecord record;
        if (!isp::ParseHexRecord(line, record))
            continue;
        std::string upper = line;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        if (isp::FormatHexRecord(record.type, record.address, record.data.data(), record.data.size()) != upper)
            __builtin_trap();
    }
    return 0;
}
