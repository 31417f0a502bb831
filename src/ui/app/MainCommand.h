#pragma once

#include <cstddef>

namespace gw {

// The commands of the main window's menus, toolbar and popup menu.
enum class MainCommand {
    NewCollection,
    OpenCollection,
    ImportPuzzle,
    ExportPuzzles,
    PrintPuzzle,
    PrinterSetup,
    Exit,
    NewPuzzle,
    ModifyPuzzle,
    CopyPuzzle,
    DeletePuzzle,
    PlayPuzzle,
    SendPuzzle,
    PageLayout,
    PuzzleShape,
    PuzzleWords,
    AddToDictionary,
    ExcludeFromDictionary,
    ConfigureBugReporter,
    Preferences,
    RestoreDefaults,
    ImportConfiguration,
    ExportConfiguration,
    Help,
    QuickStart,
    Tutorial,
    Support,
    CheckForUpdate,
    DownloadPuzzles,
    About,
    ProgramInformation,
    ExportPuzzle, // popup menu only
};

inline constexpr std::size_t MainCommandCount = std::size_t(MainCommand::ExportPuzzle) + 1;

} // namespace gw
