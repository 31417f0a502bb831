#pragma once

#include "core/play/PlaySound.h"
#include "core/play/PlayerOptions.h"

#include <QObject>
#include <QString>

#include <array>

class QSoundEffect;

namespace gw {

// The player's four sounds, from the files its command line names. With no
// sound named at all (the player started by hand) the built-in sounds
// beside the program are used; "--nosound", "No_Sound" and a file that is
// missing or cannot be played give silence, never an error.
class PlayerSounds : public QObject
{
    Q_OBJECT

public:
    PlayerSounds(const PlayerOptions &options, const QString &programFolder, QObject *parent = nullptr);

    // The file a sound plays, or empty for silence.
    QString file(PlaySound sound) const { return m_files[std::size_t(sound)]; }
    void play(PlaySound sound);

Q_SIGNALS:
    // Every request, heard or not (tests follow the sounds here).
    void requested(gw::PlaySound sound);

private:
    std::array<QString, 4> m_files;
    std::array<QSoundEffect *, 4> m_effects{};
};

} // namespace gw
