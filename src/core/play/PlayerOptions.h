#pragma once

#include "core/config/Settings.h"
#include "core/play/PlaySound.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

namespace gw {

// What the player is told on its command line: the play file, then
// "--win=", "--lose=", "--right=", "--wrong=" (a sound file or "No_Sound"),
// "--nosolve", "--nogiveup", "--notimer", "--nosound", "--skipfilled"
// (typing jumps over filled squares), "--sepchar=" (a blank
// written "%20"), "--separators=" (the mask: 1 dash, 2 slash, 4 plus,
// 8 star, 16 the other character), "--puzzledatafolder=" and "--temp=",
// each one argument.
struct PlayerOptions
{
    enum SeparatorBit { SepDash = 1, SepSlash = 2, SepPlus = 4, SepStar = 8, SepOther = 16 };

    QString playFile;
    std::array<QString, 4> sounds; // by PlaySound; empty when not given
    bool noSolve = false;
    bool noGiveUp = false;
    bool noTimer = false;
    bool noSound = false;
    bool skipFilled = false;
    QChar sepChar = QLatin1Char(' ');
    int separators = 0;
    QString dataFolder;
    QString tempFolder;

    QString sound(PlaySound s) const { return sounds[std::size_t(s)]; }
    // The separator characters the mask names.
    QString separatorChars() const;

    // The arguments for the player, from the settings of the "Puzzle
    // Player" and "Puzzle Options" groups. Folders are given without their
    // trailing separator; `programFolder` ends with one.
    static QStringList arguments(const QString &playFile, const Settings &settings, const QString &programFolder,
        const QString &dataFolder, const QString &tempFolder, const SoundPicker &pick = {});
    // Reads the arguments back; unknown arguments are ignored, the first
    // argument not starting with "--" is the play file.
    static PlayerOptions parse(const QStringList &arguments);
};

} // namespace gw
