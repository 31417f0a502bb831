/*
 * Holds the fixed list of the program key's settings groups, each with its key name and data
 * scope, and answers lookups by group with a linear search over that list.
 */
#include "core/config/SettingsTable.h"

namespace gw {

namespace {
// AdvOptions alone is per-machine. Program's empty name means its values sit in the program key
// itself, and QuickStart has no row.
const SettingsGroupInfo kGroups[] = {
    {SettingsGroup::AdvOptions, "AdvOptions", DataScope::PerMachine},
    {SettingsGroup::Appearance, "Appearance", DataScope::PerUserRoam},
    {SettingsGroup::FilePaths, "File Paths", DataScope::PerUserRoam},
    {SettingsGroup::Graphics, "Graphics", DataScope::PerUserRoam},
    {SettingsGroup::Keyboard, "Keyboard", DataScope::PerUserRoam},
    {SettingsGroup::Language, "Language", DataScope::PerUserRoam},
    {SettingsGroup::PuzzleOptions, "Puzzle Options", DataScope::PerUserRoam},
    {SettingsGroup::PuzzlePlayer, "Puzzle Player", DataScope::PerUserRoam},
    {SettingsGroup::Startup, "Startup", DataScope::PerUserRoam},
    {SettingsGroup::CreateOptions, "Create Options", DataScope::PerUserRoam},
    {SettingsGroup::Html, "HTML", DataScope::PerUserRoam},
    {SettingsGroup::Misc, "$Temp\\Misc", DataScope::PerUserRoam},
    {SettingsGroup::PageLayouts, "Page Layouts", DataScope::PerUserRoam},
    {SettingsGroup::Reports, "Reports", DataScope::PerUserRoam},
    {SettingsGroup::HtmlTemplateEditor, "HTML Template Editor", DataScope::PerUserRoam},
    {SettingsGroup::MainWindow, "$Temp\\Main Window", DataScope::PerUserRoam},
    // The two separators are part of this group's name.
    {SettingsGroup::SearchHistory, "$Temp\\\\Search History", DataScope::PerUserRoam},
    {SettingsGroup::Program, "", DataScope::PerUserRoam},
};
} // namespace

std::span<const SettingsGroupInfo> SettingsTable::groups() { return kGroups; }

const SettingsGroupInfo *SettingsTable::group(SettingsGroup group)
{
    // Returns a pointer into the static array, valid for the whole run; a group without a row,
    // such as QuickStart, gives nullptr.
    for (const SettingsGroupInfo &g : kGroups) {
        if (g.group == group)
            return &g;
    }
    return nullptr;
}

QString SettingsTable::groupSection(SettingsGroup group)
{
    const SettingsGroupInfo *g = SettingsTable::group(group);
    // A missing group yields a null QString, while Program yields an empty one.
    return g ? QString::fromLatin1(g->name) : QString();
}

} // namespace gw
