// The CalibrationCoefs and CalibrationDefs columns: CCalibrationCoefs and
// CCalibrationDefs::LoadFromBlob (the first byte picks which). A damaged
// blob throws CArchiveException before anything is appended.

#include "tools/fuzz/FuzzSupport.h"

#include "db/CCalibrationCoefs.h"
#include "platform/base/CException.h"

#include <cmath>
#include <limits>

void FuzzSetUp() {}

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::string> seeds;
    const std::vector<std::vector<double>> lists = {
        {}, {1.0}, {0.0, 1.25, -3.5e-4, 2.0e-7}, {std::numeric_limits<double>::quiet_NaN(), 1.0}};
    // Four lists for each of the two kinds make eight seeds. The kind byte is 0 for coefs and 1
    // for defs, matching the low bit tested on input.
    for (char kind = 0; kind < 2; ++kind) {
        for (const auto& list : lists) {
            CCalibrationValues values;
            for (double v : list)
                values.Add(v);
            // CCalibrationCoefs writes the blob for both kinds; only the leading byte differs.
            CCalibrationCoefs coefs;
            CByteArray blob;
            coefs.SaveToBlob(blob, &values);
            seeds.push_back(std::string(1, kind) + fuzz::FromByteArray(blob));
        }
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::ResetCommonState();
    fuzz::InputReader in(pData, nSize);
    const bool bCoefs = (in.Byte() & 1) == 0;
    const std::string rest = in.Rest();
    CByteArray blob;
    fuzz::ToByteArray(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size(), blob);
    CCalibrationValues output;
    // A value already in the list shows whether loading appends to it or replaces it: a blob of
    // three values must leave four.
    output.Add(42.0);
    try {
        if (bCoefs) {
            CCalibrationCoefs coefs;
            coefs.LoadFromBlob(blob, &output);
            if (output.GetSize() != coefs.GetCount() + 1)
                __builtin_trap();
            // Only coefs must come out finite; the defs branch checks the count alone. The NaN
            // seed aims at this check.
            for (INT_PTR i = 0; i < output.GetSize(); ++i) {
                if (!std::isfinite(output[i]))
                    __builtin_trap();
            }
        } else {
            CCalibrationDefs defs;
            defs.LoadFromBlob(blob, &output);
            if (output.GetSize() != defs.GetCount() + 1)
                __builtin_trap();
        }
    } catch (CArchiveException* e) {
        // The exception arrives as a pointer the handler has to release. Other exception types are
        // not caught here and end the run as a crash.
        e->Delete();
        // Just the 42.0 may be left; a larger count means values were appended before the blob was
        // refused.
        if (output.GetSize() != 1)
            __builtin_trap();
    }
    return 0;
}
