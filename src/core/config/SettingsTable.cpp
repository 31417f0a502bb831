#include "core/config/SettingsTable.h"

namespace gw {

namespace {
const SettingsGroup kGroups[] = {
    {1, "AdvOptions", DataScope::PerMachine},
    {2, "Appearance", DataScope::PerUserRoam},
    {3, "File Paths", DataScope::PerUserRoam},
    {4, "Graphics", DataScope::PerUserRoam},
    {5, "Keyboard", DataScope::PerUserRoam},
    {6, "Language", DataScope::PerUserRoam},
    {7, "Puzzle Options", DataScope::PerUserRoam},
    {8, "Puzzle Player", DataScope::PerUserRoam},
    {9, "Startup", DataScope::PerUserRoam},
    {10, "Create Options", DataScope::PerUserRoam},
    {11, "HTML", DataScope::PerUserRoam},
    {13, "$Temp\\Misc", DataScope::PerUserRoam},
    {14, "Page Layouts", DataScope::PerUserRoam},
    {15, "Reports", DataScope::PerUserRoam},
    {16, "HTML Template Editor", DataScope::PerUserRoam},
    {17, "$Temp\\Main Window", DataScope::PerUserRoam},
    // The two separators are part of this group's name.
    {18, "$Temp\\\\Search History", DataScope::PerUserRoam},
    {20, "", DataScope::PerUserRoam},
};
} // namespace

std::span<const SettingsGroup> SettingsTable::groups() { return kGroups; }

const SettingsGroup *SettingsTable::group(int number)
{
    for (const SettingsGroup &g : kGroups) {
        if (g.number == number)
            return &g;
    }
    return nullptr;
}

QString SettingsTable::groupSection(int number)
{
    const SettingsGroup *g = group(number);
    return g ? QString::fromLatin1(g->name) : QString();
}

} // namespace gw
