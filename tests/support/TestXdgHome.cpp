// Every test program keeps the user's data, settings and caches (GTK's
// recent files, fontconfig's cache, the program's own settings) inside the
// build tree, so that no test touches the home folder or the user's
// desktop settings. Set before any other static object of the program runs.

#include <cstdlib>
#include <string>

namespace {

struct TestXdgHome {
    TestXdgHome()
    {
        // A test's own child process keeps the folders its parent gave it.
        if (std::getenv("MORVEX_TEST_XDG_HOME") != nullptr)
            return;
        const std::string root = MORVEX_TEST_XDG_HOME;
        ::setenv("MORVEX_TEST_XDG_HOME", root.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
        // GTK's settings in memory: no session bus is started for them (it
        // would outlive the test and write below the home folder).
        ::setenv("GSETTINGS_BACKEND", "memory", 1);
        // Nor for the accessibility bridge or anything else GTK asks of one.
        ::setenv("NO_AT_BRIDGE", "1", 1);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        // Mesa compiles its shaders afresh in each test program rather than
        // share one disk cache between programs run side by side.
        ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    }
};

__attribute__((init_priority(101))) TestXdgHome g_testXdgHome;

} // namespace
