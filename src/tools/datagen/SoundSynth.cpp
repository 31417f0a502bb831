/*
 * Synthesises the player's four sounds as sample buffers and packs each one into a whole WAV file.
 * Each sound function starts from a silent buffer of fixed length. Three of them mix notes into it
 * with addTone; "wrong" computes every sample itself. wave then scales the buffer so its loudest
 * sample reaches 0.7 of full scale, converts it to 16-bit little-endian PCM and puts a 44-byte
 * RIFF header in front. wavFile is the only entry from outside and picks the sound by its kind
 * string.
 */
#include "tools/datagen/SoundSynth.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace gw::SoundSynth {

namespace {

using Samples = std::vector<double>;
constexpr double TwoPi = 2 * std::numbers::pi;

// The length is truncated toward zero; for example 1.9 s at 22,050 Hz gives 41,895 samples.
Samples silence(double seconds) { return Samples(std::size_t(seconds * SampleRate), 0.0); }

// A tone of a few harmonics (frequency multiple, amplitude) starting at
// `at` seconds, with a short attack and an exponential decay.
void addTone(Samples &out, double at, double seconds, double frequency, double volume, double decay,
    std::initializer_list<std::pair<double, double>> partials, double vibrato = 0)
{
    // Start and length are both truncated to whole samples.
    const auto first = std::size_t(at * SampleRate);
    const auto count = std::size_t(seconds * SampleRate);
    // The loop bound drops samples that would fall past the buffer's end, so a tone reaching
    // beyond it is cut short and never writes out of range.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = double(i) / SampleRate;
        // The attack ramps linearly to full level over the first 8 ms, and the release ramps down
        // over the last 30 ms, so each tone starts and ends at zero without a click. For example,
        // at t = 4 ms the attack factor is 0.5.
        const double attack = std::min(1.0, t / 0.008);
        const double release = std::min(1.0, (seconds - t) / 0.03);
        const double envelope = volume * attack * release * std::exp(-decay * t);
        // The vibrato shifts the time at which each partial is evaluated by up to vibrato /
        // (2π·5.5) seconds. It swings at 5.5 Hz and fades in over the first 0.3 s; with vibrato 0
        // the tone is plain.
        const double wobble = vibrato * std::sin(TwoPi * 5.5 * t) * std::min(1.0, t / 0.3);
        double v = 0;
        for (const auto &[multiple, amplitude] : partials)
            v += amplitude * std::sin(TwoPi * frequency * multiple * (t + wobble / (TwoPi * 5.5)));
        // Tones are added, not written, so overlapping notes mix. The sum may exceed 1 here
        // because wave rescales the whole buffer afterwards.
        out[first + i] += envelope * v;
    }
}

Samples winner()
{
    // C5 E5 G5 rising, then a held C major chord with a little vibrato.
    Samples s = silence(1.9);
    const std::initializer_list<std::pair<double, double>> brass = {{1, 1.0}, {2, 0.45}, {3, 0.25}, {4, 0.12}};
    const double notes[] = {523.25, 659.25, 783.99};
    for (int k = 0; k < 3; ++k)
        addTone(s, 0.14 * k, 0.16, notes[k], 0.5, 3.0, brass);
    for (const double f : {523.25, 659.25, 783.99, 1046.5})
        addTone(s, 0.42, 1.45, f, 0.28, 1.6, brass, 0.004);
    return s;
}

Samples lose()
{
    // G4, E4, C4: soft, falling, and done in under a second.
    Samples s = silence(0.95);
    const double notes[] = {392.0, 329.63, 261.63};
    // The notes start 0.3 s apart. The last one runs 0.35 s from 0.6 s, so it ends exactly at the
    // buffer's 0.95 s.
    for (int k = 0; k < 3; ++k)
        addTone(s, 0.3 * k, k == 2 ? 0.35 : 0.28, notes[k], 0.55, 3.5, {{1, 1.0}, {2, 0.2}, {3, 0.05}});
    return s;
}

Samples right()
{
    // A bell on E6: inharmonic partials that die away at their own speeds.
    Samples s = silence(0.7);
    addTone(s, 0, 0.7, 1318.5, 0.6, 6.0, {{1, 1.0}});
    // The higher partials, at 2.76 and 5.4 times the fundamental, are quieter and decay faster, so
    // the sound's colour changes as they die away.
    addTone(s, 0, 0.7, 1318.5 * 2.76, 0.2, 11.0, {{1, 1.0}});
    addTone(s, 0, 0.7, 1318.5 * 5.4, 0.08, 20.0, {{1, 1.0}});
    return s;
}

Samples wrong()
{
    // A cork's pop: a click and a quick upward "bloop".
    Samples s = silence(0.3);
    const std::size_t count = s.size();
    double phase = 0;
    unsigned noise = 12345;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / SampleRate;
        // The pitch glides from 260 Hz toward 1,160 Hz with a time constant of about 33 ms. For
        // example, at t = 0.1 s: 260 + 900·(1 − e⁻³) ≈ 1,115 Hz.
        const double frequency = 260 + 900 * (1 - std::exp(-t * 30));
        // The phase is accumulated sample by sample rather than computed as frequency·t. This is
        // what keeps a changing frequency free of phase jumps.
        phase += TwoPi * frequency / SampleRate;
        const double attack = std::min(1.0, t / 0.002);
        double v = 0.7 * attack * std::exp(-t * 22) * std::sin(phase);
        // For the first 6 ms, a linearly fading burst of noise from a fixed-seed linear
        // congruential step adds the click, so every run produces the same bytes. (noise >> 16) &
        // 0x7FFF lies in 0..32767, which the expression maps to roughly −1..1.
        if (t < 0.006) {
            noise = noise * 1103515245u + 12345u;
            v += 0.5 * (1 - t / 0.006) * (double((noise >> 16) & 0x7FFF) / 16384.0 - 1.0);
        }
        s[i] = v;
    }
    return s;
}

QByteArray wave(const Samples &samples)
{
    double peak = 0;
    for (const double v : samples)
        peak = std::max(peak, std::abs(v));
    // An all-zero buffer gets gain 0 instead of a division by zero, and becomes silent PCM.
    const double gain = peak > 0 ? 0.7 / peak : 0;
    QByteArray pcm(qsizetype(samples.size() * 2), '\0');
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Clamping before the ×32767 scale keeps each value within the range of qint16.
        const auto v = qint16(std::lround(std::clamp(samples[i] * gain, -1.0, 1.0) * 32767));
        qToLittleEndian(v, pcm.data() + 2 * i);
    }
    QByteArray file;
    const auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        file.append(b, 4);
    };
    const auto u16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        file.append(b, 2);
    };
    file.append("RIFF");
    // The RIFF size counts everything after these first eight bytes: the 36 header bytes that
    // follow plus the PCM data.
    u32(quint32(36 + pcm.size()));
    file.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(SampleRate);
    // Byte rate, then block align: one mono 16-bit sample is 2 bytes.
    u32(SampleRate * 2);
    u16(2);
    u16(16);
    file.append("data");
    u32(quint32(pcm.size()));
    file.append(pcm);
    return file;
}

} // namespace

QByteArray wavFile(const QString &kind)
{
    if (kind == QLatin1String("winner"))
        return wave(winner());
    if (kind == QLatin1String("lose"))
        return wave(lose());
    if (kind == QLatin1String("right"))
        return wave(right());
    if (kind == QLatin1String("wrong"))
        return wave(wrong());
    // An unknown kind yields an empty array, which the datagen tool reports as an error.
    return {};
}

} // namespace gw::SoundSynth
