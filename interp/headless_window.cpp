/*
 * Constructing the window fills its registry, then snapshots both sorted lists.
 */
#include "interp/headless_window.h"

namespace vorlan {

HeadlessWindow::HeadlessWindow() { loadFunctionRegistry(); }

void HeadlessWindow::loadFunctionRegistry()
{
    m_registry.installFunctions();
    m_registry.buildPrototypes();
    // Must follow buildPrototypes, because installing leaves the prototypes empty.
    m_registry.refreshSortedLists();
    m_registry.getSortedList(m_functionPrototypes, true);
    m_registry.getSortedList(m_functionNames, false);
}

}  // namespace vorlan
