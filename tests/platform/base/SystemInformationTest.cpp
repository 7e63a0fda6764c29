/*
 * Tests the parsers for memory and processor information on fixed text, then asks the running
 * machine for its real memory sizes.
 */
#include "platform/base/SystemInformation.h"

#include <gtest/gtest.h>

TEST(SystemInformationTest, MemInfoFieldsAreReadInBytes)
{
    const char* text =
        "MemTotal:        8048576 kB\n"
        "MemFree:          123456 kB\n"
        "MemAvailable:    4000000 kB\n"
        "HugePages_Total:       0\n"
        "Broken:          x12 kB\n";
    ULONGLONG n = 0;
    EXPECT_TRUE(AfxParseMemInfo(text, "MemTotal", n));
    // The kB figure is multiplied by 1024, giving 8241741824 bytes, which no longer fits in 32
    // bits.
    EXPECT_EQ(n, 8048576ULL * 1024);
    EXPECT_TRUE(AfxParseMemInfo(text, "MemAvailable", n));
    EXPECT_EQ(n, 4000000ULL * 1024);
    EXPECT_TRUE(AfxParseMemInfo(text, "HugePages_Total", n));
    // A line without a unit is taken as it stands, and zero is a valid value.
    EXPECT_EQ(n, 0u);

    // A marker value: the final check finds 7 still there, so failed parses leave the output
    // alone.
    n = 7;
    EXPECT_FALSE(AfxParseMemInfo(text, "Broken", n));
    // "Mem" alone is no field, and a field must start its line.
    EXPECT_FALSE(AfxParseMemInfo(text, "Mem", n));
    EXPECT_FALSE(AfxParseMemInfo(text, "Total", n));
    // Twenty nines exceed the 64-bit range and must be refused, not wrapped.
    EXPECT_FALSE(AfxParseMemInfo("MemTotal: 99999999999999999999 kB\n", "MemTotal", n));
    EXPECT_FALSE(AfxParseMemInfo("", "MemTotal", n));
    EXPECT_FALSE(AfxParseMemInfo(nullptr, "MemTotal", n));
    EXPECT_EQ(n, 7u);
}

TEST(SystemInformationTest, ProcessorClockAndType)
{
    DWORD mhz = 0;
    EXPECT_TRUE(AfxParseCpuInfoMHz("processor\t: 0\ncpu family\t: 6\ncpu MHz\t\t: 2399.6\n", mhz));
    // The clock is rounded to the nearest MHz: 2399.6 gives 2400, where cutting off the fraction
    // would give 2399.
    EXPECT_EQ(mhz, 2400u);
    EXPECT_FALSE(AfxParseCpuInfoMHz("processor\t: 0\nBogoMIPS\t: 50.00\n", mhz));
    EXPECT_FALSE(AfxParseCpuInfoMHz("cpu MHz\t\t: fast\n", mhz));

    EXPECT_EQ(AfxProcessorTypeFromMachine("x86_64"), ProcessorTypeAmdX8664);
    EXPECT_EQ(AfxProcessorTypeFromMachine("i686"), ProcessorTypeIntelPentium);
    EXPECT_EQ(AfxProcessorTypeFromMachine("i486"), 486u);
    EXPECT_EQ(AfxProcessorTypeFromMachine("aarch64"), ProcessorTypeUnknown);
    EXPECT_EQ(AfxProcessorTypeFromMachine(nullptr), ProcessorTypeUnknown);
}

TEST(SystemInformationTest, ThisMachineHasMemory)
{
    ULONGLONG total = 0;
    ULONGLONG available = 0;
    ASSERT_TRUE(AfxGetTotalPhysicalMemory(total));
    ASSERT_TRUE(AfxGetAvailablePhysicalMemory(available));
    EXPECT_GT(total, 0u);
    EXPECT_LE(available, total);
}
