/*
 * Starts up a fuzz process and gives the targets their common helpers. libFuzzer calls
 * LLVMFuzzerInitialize once before the first input; it prepares the process, runs the target's
 * FuzzSetUp, then either writes the seeds and exits or returns to let the fuzzing begin. The
 * scratch path and the pointer to the recorded boxes are process-wide state set on that way, so
 * the helpers that use them need it to have run. InputReader cuts an input into values and stops
 * at its end.
 */
#include "tools/fuzz/FuzzSupport.h"

#include "db/CMorvexDB.h"
#include "model/CBMemFile.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArray.h"
#include "platform/base/Registry.h"
#include "platform/base/UiServices.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace {

std::string g_scratch;
CRecordingUiServices* g_pBoxes = nullptr;

std::string MakeScratchDir()
{
    std::string base = "/tmp";
    // A relative TMPDIR is passed over, since such a path would depend on the working directory.
    if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && tmp[0] == '/')
        base = tmp;
    else if (std::filesystem::is_directory("/dev/shm"))
        base = "/dev/shm";   // the file targets write every input
    std::string pattern = base + "/morvex-fuzz-XXXXXX";
    // mkdtemp fills in the X characters in place and creates the folder, so processes running side
    // by side each get their own.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    return pattern;
}

void RemoveScratchDir()
{
    // With the error code a failed removal does not throw; an exception leaving an exit handler
    // would terminate the process.
    std::error_code ignored;
    if (!g_scratch.empty())
        std::filesystem::remove_all(g_scratch, ignored);
}

void PrepareProcess()
{
    g_scratch = MakeScratchDir();
    // Exit handlers and static destructors run in reverse order: the statics below are destroyed
    // first, then the folder goes, and g_scratch is still alive for it.
    std::atexit(RemoveScratchDir);
    for (const char* name : {"config", "data", "cache"})
        std::filesystem::create_directories(g_scratch + "/" + name);
    ::setenv("XDG_CONFIG_HOME", (g_scratch + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (g_scratch + "/data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (g_scratch + "/cache").c_str(), 1);
    ::setenv("MORVEX_DISPLAY", "headless", 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    AfxRegistryReload();

    // Live for the whole run: the parsers reach them through globals.
    static CMORuntimeClasses registry;
    static CMOMVX_Errors errors;
    static CRecordingUiServices boxes;
    g_pBoxes = &boxes;
    AfxSetUiServices(&boxes);
}

int WriteSeeds(const std::string& dir)
{
    std::filesystem::create_directories(dir);
    const std::vector<std::string> seeds = FuzzSeeds();
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        // Seed 7 becomes /seed-007; even a 20-digit index fits with its terminator (27
        // characters).
        char name[32];
        std::snprintf(name, sizeof name, "/seed-%03zu", i);
        if (!fuzz::WriteFile(dir + name, seeds[i])) {
            std::fprintf(stderr, "cannot write %s%s\n", dir.c_str(), name);
            return 1;
        }
    }
    std::printf("%zu seeds written to %s\n", seeds.size(), dir.c_str());
    return 0;
}

} // namespace

// fontconfig keeps its configuration until the process ends; LeakSanitizer
// would take that for a leak of whichever input loaded it first.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv)
{
    PrepareProcess();
    FuzzSetUp();
    // libFuzzer leaves arguments that start with "--" alone.
    constexpr char kMakeCorpus[] = "--make-corpus=";
    for (int i = 1; i < *pArgc; ++i) {
        const char* arg = (*pArgv)[i];
        // sizeof counts the terminating null, so the 1 taken off leaves a prefix comparison, and
        // the same offset finds the folder: --make-corpus=out gives "out".
        if (std::strncmp(arg, kMakeCorpus, sizeof kMakeCorpus - 1) == 0) {
            const int nResult = WriteSeeds(arg + sizeof kMakeCorpus - 1);
            std::fflush(stdout);
            // exit rather than return, or fuzzing would start; it also runs the handler that
            // removes the scratch folder.
            std::exit(nResult);
        }
    }
    return 0;
}

namespace fuzz {

const std::string& ScratchDir()
{
    return g_scratch;
}

CRecordingUiServices& Boxes()
{
    return *g_pBoxes;
}

void ResetCommonState()
{
    g_pBoxes->Clear();
    g_pBoxes->messageBoxAnswers.clear();
    g_pBoxes->questionAnswers.clear();
    g_pBoxes->trashAnswers.clear();
    if (g_pMOMVX_Errors != nullptr)
        g_pMOMVX_Errors->RemoveAll();
}

void ToByteArray(const std::uint8_t* pData, std::size_t nSize, CByteArray& out)
{
    out.SetSize(static_cast<INT_PTR>(nSize));
    // An empty input may come with null pointers, which memcpy must not get even for zero bytes.
    if (nSize > 0)
        std::memcpy(out.GetData(), pData, nSize);
}

std::string FromByteArray(const CByteArray& bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), static_cast<std::size_t>(bytes.GetSize()));
}

std::string ArchiveBytes(const std::function<void(CArchive&)>& fnWrite)
{
    CByteArray bytes;
    StoreArchiveBytes(bytes, fnWrite);
    return FromByteArray(bytes);
}

std::string UseStagedInstallation()
{
    const std::filesystem::path dir = std::filesystem::path(g_scratch) / "install";
    // The copy below fails on files that already exist, so a repeated call has to start from no
    // folder.
    std::filesystem::remove_all(dir);
    std::filesystem::copy(MORVEX_STAGING_DIR, dir, std::filesystem::copy_options::recursive);
    SetWorkingDirectory(dir.string().c_str());
    BuildProgramPaths();
    SetErrorsDialogPresenter([] {
        if (g_pMOMVX_Errors != nullptr)
            g_pMOMVX_Errors->RemoveAll();
    });
    return dir.string();
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // A missing file and an empty one both give an empty string.
    out << in.rdbuf();
    return out.str();
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk shows in the state tested next; a failed open
    // shows there too.
    out.close();
    return static_cast<bool>(out);
}

std::uint8_t InputReader::Byte()
{
    // Past the end every read gives 0, so loops must test Empty() or Left() to stop.
    if (m_nSize == 0)
        return 0;
    const std::uint8_t b = *m_pData;
    ++m_pData;
    --m_nSize;
    return b;
}

std::uint32_t InputReader::Word32()
{
    // The bytes 78 56 34 12 (hex) give 0x12345678; if only 01 02 are left, the result is 0x0201.
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return v;
}

std::string InputReader::Bytes(std::size_t n)
{
    // Asking for 10 bytes with 3 left gives those 3.
    const std::size_t nTake = n < m_nSize ? n : m_nSize;
    std::string s(reinterpret_cast<const char*>(m_pData), nTake);
    m_pData += nTake;
    m_nSize -= nTake;
    return s;
}

std::string InputReader::Rest()
{
    return Bytes(m_nSize);
}

} // namespace fuzz
