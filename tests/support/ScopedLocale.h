#pragma once
// Test helpers that set the time zone or the user's locale for one test
// and put them back afterwards.

#include "platform/base/Locale.h"

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <locale.h>
#include <optional>
#include <string>

inline bool LocaleInstalled(const char* name)
{
    locale_t loc = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0))
        return false;
    freelocale(loc);
    return true;
}

// Sets the user's locale through the seam for one test.
class ScopedUserLocale {
public:
    explicit ScopedUserLocale(const char* name) { AfxSetUserLocaleName(name); }
    ~ScopedUserLocale() { AfxSetUserLocaleName(nullptr); }
    ScopedUserLocale(const ScopedUserLocale&) = delete;
    ScopedUserLocale& operator=(const ScopedUserLocale&) = delete;
};

// A POSIX TZ string, so no zone database is needed.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz)
    {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> m_old;
};
