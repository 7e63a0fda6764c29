/*
 * Sets up the page keys of a bar that otherwise behaves as its base class.
 */
#include "views/documents/CPFL_Bar_Analysis.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_Analysis, CViewBar)

CPFL_Bar_Analysis::CPFL_Bar_Analysis()
{
    m_visibility = {{32, 1, 1, 0}, {32, 64, 1, 0}, {32, 4, 1, 0}, {32, 8, 1, 0}, {32, 16, 1, 0}, {32, 32, 1, 0}};
}
