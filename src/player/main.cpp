// gridwright-player: the desktop player. Its command line is the play file
// and the player options the main program's Play Puzzle passes.
#include "core/io/FileSizeLimit.h"
#include "core/play/PlayerOptions.h"
#include "core/program/InstallLayout.h"
#include "ui/common/KeyboardAccess.h"
#include "ui/play/PlayerWindow.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    gw::letOversizedWritesFail();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gridwright Player"));
    // Alt with a letter presses a control or does nothing; it never types.
    app.installEventFilter(new gw::AltKeyFilter(&app));
    const gw::PlayerOptions options = gw::PlayerOptions::parse(QApplication::arguments().mid(1));
    // The sounds come with the program: beside the player, or in the shared
    // folder when installed.
    gw::PlayerWindow window(
        options, gw::InstallLayout::programFolderFor(QApplication::applicationDirPath()) + QDir::separator());
    // A play file that cannot be opened is reported, and that is all.
    if (!options.playFile.isEmpty() && !window.openPlayFile(options.playFile))
        return 1;
    window.show();
    return QApplication::exec();
}
