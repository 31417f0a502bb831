/*
 * arguments builds the player's command line from the settings, and parse reads such a line back
 * into a PlayerOptions. Both use the prefixes declared below and the PlaySounds table, so a prefix
 * changed on one side must still match the other. separatorChars turns the parsed mask back into
 * the separator characters.
 */
#include "core/play/PlayerOptions.h"

#include <QDir>

namespace gw {

namespace {

QString withoutTrailingSeparator(const QString &folder)
{
    QString f = folder;
    // Trailing separators are removed but a lone "/" is kept, e.g. "/tmp/gw//" gives "/tmp/gw".
    while (f.size() > 1 && (f.endsWith(QLatin1Char('/')) || f.endsWith(QDir::separator())))
        f.chop(1);
    return f;
}

const QString kSepChar = QStringLiteral("--sepchar=");
const QString kSeparators = QStringLiteral("--separators=");
const QString kDataFolder = QStringLiteral("--puzzledatafolder=");
const QString kTemp = QStringLiteral("--temp=");

} // namespace

// The characters come in bit order, e.g. mask 21 with sepChar '#' gives "-+#".
QString PlayerOptions::separatorChars() const
{
    QString chars;
    if (separators & SepDash)
        chars += QLatin1Char('-');
    if (separators & SepSlash)
        chars += QLatin1Char('/');
    if (separators & SepPlus)
        chars += QLatin1Char('+');
    if (separators & SepStar)
        chars += QLatin1Char('*');
    if (separators & SepOther)
        chars += sepChar;
    return chars;
}

QStringList PlayerOptions::arguments(const QString &playFile, const Settings &settings, const QString &programFolder,
    const QString &dataFolder, const QString &tempFolder, const SoundPicker &pick)
{
    const auto &player = settings.puzzlePlayer;
    const auto &options = settings.puzzleOptions;
    QStringList args{playFile};
    // Sound arguments are added only with sound enabled. A setting that resolves to blank is left
    // out altogether.
    if (!player.disableSoundEffects) {
        const std::array<QString, 4> names
            = {player.sounds.winner, player.sounds.didNotWin, player.sounds.rightAnswer, player.sounds.wrongAnswer};
        for (const PlaySoundInfo &info : PlaySounds) {
            // names is indexed in PlaySound order, matching the order of PlaySounds.
            const QString value = SoundChoice::resolve(names[std::size_t(info.sound)], programFolder, info.sound, pick);
            if (!value.isEmpty())
                args << QLatin1String(info.argument) + value;
        }
    }
    if (!player.showSolveButton)
        args << QStringLiteral("--nosolve");
    if (!player.showGiveUpButton)
        args << QStringLiteral("--nogiveup");
    if (!player.showGameTimer)
        args << QStringLiteral("--notimer");
    if (player.disableSoundEffects)
        args << QStringLiteral("--nosound");
    if (player.skipFilledSquares)
        args << QStringLiteral("--skipfilled");

    // Each enabled separator sets its bit, e.g. dash and star give 9.
    const int mask = (options.wordSepDash ? SepDash : 0) | (options.wordSepSlash ? SepSlash : 0)
        | (options.wordSepPlus ? SepPlus : 0) | (options.wordSepStar ? SepStar : 0)
        | (options.wordSepOther ? SepOther : 0);
    if (options.wordSepOther) {
        // A blank or empty character is sent as "%20", so the argument holds no space.
        const QChar c = options.wordSepChar.isEmpty() ? QLatin1Char(' ') : options.wordSepChar.front();
        args << kSepChar + (c == QLatin1Char(' ') ? QStringLiteral("%20") : QString(c));
    }
    // A zero mask is left out, and parse then keeps separators at 0.
    if (mask != 0)
        args << kSeparators + QString::number(mask);
    args << kDataFolder + withoutTrailingSeparator(dataFolder);
    args << kTemp + withoutTrailingSeparator(tempFolder);
    return args;
}

PlayerOptions PlayerOptions::parse(const QStringList &arguments)
{
    PlayerOptions o;
    for (const QString &arg : arguments) {
        // Only the first argument without "--" becomes the play file; later ones are ignored.
        if (!arg.startsWith(QLatin1String("--"))) {
            if (o.playFile.isEmpty())
                o.playFile = arg;
            continue;
        }
        bool matched = false;
        // At most one sound prefix can match, since none of them is a prefix of another.
        for (const PlaySoundInfo &info : PlaySounds) {
            if (arg.startsWith(QLatin1String(info.argument))) {
                o.sounds[std::size_t(info.sound)] = arg.mid(qsizetype(qstrlen(info.argument)));
                matched = true;
            }
        }
        if (matched)
            continue;
        if (arg == QLatin1String("--nosolve"))
            o.noSolve = true;
        else if (arg == QLatin1String("--nogiveup"))
            o.noGiveUp = true;
        else if (arg == QLatin1String("--notimer"))
            o.noTimer = true;
        else if (arg == QLatin1String("--nosound"))
            o.noSound = true;
        else if (arg == QLatin1String("--skipfilled"))
            o.skipFilled = true;
        else if (arg.startsWith(kSepChar)) {
            const QString c = arg.mid(kSepChar.size());
            // An empty value or "%20" gives a blank; otherwise only the first character is kept.
            o.sepChar = (c.isEmpty() || c == QLatin1String("%20")) ? QLatin1Char(' ') : c.front();
        } else if (arg.startsWith(kSeparators))
            o.separators = arg.mid(kSeparators.size()).toInt() & 31;
        else if (arg.startsWith(kDataFolder))
            o.dataFolder = arg.mid(kDataFolder.size());
        else if (arg.startsWith(kTemp))
            o.tempFolder = arg.mid(kTemp.size());
    }
    return o;
}

} // namespace gw
