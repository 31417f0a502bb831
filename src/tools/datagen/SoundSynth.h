#pragma once

#include <QByteArray>
#include <QString>

namespace gw::SoundSynth {

// The built-in sounds of the player, synthesised: "winner" (a short
// fanfare), "lose" (three falling soft notes), "right" (a bell) and "wrong"
// (a pop). Each is a whole WAV file: 16-bit mono PCM at 22,050 Hz.
inline constexpr int SampleRate = 22050;

// The WAV file of a kind; empty for an unknown kind.
QByteArray wavFile(const QString &kind);

} // namespace gw::SoundSynth
