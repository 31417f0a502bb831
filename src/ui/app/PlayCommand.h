#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace gw {

class PuzzleSession;

// Play Puzzle: writes the selected puzzle into a play file in the run's
// temporary folder and starts the player beside the program on it, with the
// player options and sounds of the settings as its arguments.
class PlayCommand
{
    Q_DECLARE_TR_FUNCTIONS(PlayCommand)

public:
    // Starts a program detached with an argument list (never through a
    // shell); returns the reason when it could not be started, else empty.
    using Starter = std::function<QString(const QString &program, const QStringList &arguments)>;
    // Tests replace the starter; an empty one restores the real one.
    static void setStarter(Starter starter);

    // The player program in the folder of the executables (ending with a
    // separator).
    static QString playerPath(const QString &executableFolder);

    // Plays the session's selected puzzle; `category` is the caption of the
    // selected category, nothing when none is selected. True when a player
    // was started.
    static bool run(QWidget *parent, PuzzleSession &session, const std::optional<QString> &category);
};

} // namespace gw
