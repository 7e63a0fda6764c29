// Program entry. The application object and its start-up arrive with the
// application shell; until then the program starts and ends cleanly.
#include <cstdio>

int main()
{
    std::puts("Morvex: the application window is not built yet.");
    return 0;
}
