#pragma once

#include <QString>

#include <array>
#include <functional>

namespace gw {

// The four sounds of the player: each has its folder below the program
// folder, its built-in file there and the name the settings give it.
enum class PlaySound { Winner, DidNotWin, RightAnswer, WrongAnswer };

struct PlaySoundInfo
{
    PlaySound sound;
    const char *folder; // below the program folder, with a trailing '/'
    const char *builtInFile;
    const char *builtInName;
    const char *argument; // "--win=" and the others
};

inline constexpr std::array<PlaySoundInfo, 4> PlaySounds = {{
    {PlaySound::Winner, "Multimedia/Winner/", "Congrats.wav", "Congrats (built in)", "--win="},
    {PlaySound::DidNotWin, "Multimedia/DidNotWin/", "Taps.wav", "Taps (built in)", "--lose="},
    {PlaySound::RightAnswer, "Multimedia/RightAnswer/", "Ding.wav", "Ding (built in)", "--right="},
    {PlaySound::WrongAnswer, "Multimedia/WrongAnswer/", "Bottle_pop.wav", "Bottle_pop (built in)", "--wrong="},
}};

inline const PlaySoundInfo &playSoundInfo(PlaySound sound) { return PlaySounds[std::size_t(sound)]; }

// Picks an index 0..count-1 (count > 0); tests make it predictable.
using SoundPicker = std::function<int(int count)>;

namespace SoundChoice {

inline const QString NoSound = QStringLiteral("No sound");
inline const QString NoSoundValue = QStringLiteral("No_Sound");
inline const QString SurpriseMe = QStringLiteral("Surprise me (let computer choose)");

// The file a sound setting stands for: "No_Sound" for "No sound"; the
// built-in file for the built-in name; for "Surprise me" any ".wav" file of
// the sound's folder (picked by `pick`, uniformly at random when empty);
// otherwise the last ".wav" file of the folder whose name holds the value
// (ignoring case). Blank when there is no such file or no folder.
// `programFolder` ends with a separator.
QString resolve(const QString &value, const QString &programFolder, PlaySound sound, const SoundPicker &pick = {});

} // namespace SoundChoice

} // namespace gw
