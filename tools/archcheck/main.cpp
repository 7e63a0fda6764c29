// morvex_archcheck: checks that every library source includes only its own
// library or those below it, and that no library's folders include each
// other in a circle.
//   morvex_archcheck --layers FILE --root DIR [--exceptions FILE]
#include "tools/archcheck/ArchCheck.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    return archcheck::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
