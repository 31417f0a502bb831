/*
 * Resolves each of the four play sounds to a file when the object is built, then plays it on
 * request through a QSoundEffect created the first time that sound is played. If any sound is
 * named in the options, every sound takes its named value; otherwise each uses its built-in file
 * in the program folder.
 */
#include "ui/play/PlayerSounds.h"

#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace gw {

PlayerSounds::PlayerSounds(const PlayerOptions &options, const QString &programFolder, QObject *parent)
    : QObject(parent)
{
    if (options.noSound)
        return;
    bool anyNamed = false;
    for (const QString &s : options.sounds)
        anyNamed = anyNamed || !s.isEmpty();
    for (const PlaySoundInfo &info : PlaySounds) {
        const QString value = anyNamed
            ? options.sound(info.sound)
            : QDir(programFolder).filePath(QLatin1String(info.folder) + QLatin1String(info.builtInFile));
        // An empty value or the no-sound value leaves the slot empty, which means silence.
        if (!value.isEmpty() && value != SoundChoice::NoSoundValue)
            m_files[std::size_t(info.sound)] = value;
    }
}

void PlayerSounds::play(PlaySound sound)
{
    // The signal goes out before any checks, so silent requests are seen too. The file's existence
    // is checked again on every call.
    Q_EMIT requested(sound);
    const QString &f = m_files[std::size_t(sound)];
    if (f.isEmpty() || !QFileInfo(f).isFile())
        return;
    // A reference into the array, so a newly created effect is stored for reuse; it is owned by
    // this object.
    QSoundEffect *&effect = m_effects[std::size_t(sound)];
    if (!effect) {
        effect = new QSoundEffect(this);
        effect->setSource(QUrl::fromLocalFile(QFileInfo(f).absoluteFilePath()));
        effect->setVolume(0.8f);
    }
    // Without an audio device the effect reports an error and stays quiet.
    if (effect->status() != QSoundEffect::Error)
        effect->play();
}

} // namespace gw
