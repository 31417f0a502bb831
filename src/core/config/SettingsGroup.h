#pragma once

namespace gw {

// The groups in which settings are read and saved. Each is one key below
// the program key (one INI section); SettingsTable gives its name and scope.
// The numbers are the group numbers the settings have always been known by.
enum class SettingsGroup {
    AdvOptions = 1, // read only, never saved
    Appearance = 2,
    FilePaths = 3,
    Graphics = 4,
    Keyboard = 5,
    Language = 6,
    PuzzleOptions = 7,
    PuzzlePlayer = 8,
    Startup = 9, // holds no values
    CreateOptions = 10,
    Html = 11,
    Misc = 13, // "$Temp\Misc": last file names and the recent files
    PageLayouts = 14,
    Reports = 15,
    HtmlTemplateEditor = 16,
    MainWindow = 17, // "$Temp\Main Window"
    SearchHistory = 18,
    Program = 20, // the values of the program key itself
    QuickStart, // the quick start key, outside the program key
};

} // namespace gw
