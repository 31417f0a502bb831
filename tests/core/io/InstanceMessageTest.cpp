/*
 * Checks that each InstanceMessage encodes to a framed record and that InstanceMessageReader
 * rebuilds the same messages from a byte stream cut at any point. A frame is the six bytes GWMSG1,
 * one type byte, a four-byte big-endian text length, then the text. readStream feeds the stream
 * piece by piece and drains next() after every append, then reads failed() once at the end. The
 * second test feeds streams that break the rules and expects a refusal, keeping only the messages
 * that were complete before the bad bytes.
 */
#include "core/io/InstanceMessage.h"

#include <gtest/gtest.h>

#include <vector>

namespace gw {
namespace {

using Type = InstanceMessage::Type;

// What a reader makes of a stream given in pieces of `piece` bytes (0: at
// once): the messages, and whether it refused the stream.
struct Outcome
{
    std::vector<InstanceMessage> messages;
    bool refused = false;
};

Outcome readStream(const QByteArray &stream, qsizetype piece)
{
    InstanceMessageReader reader;
    Outcome out;
    // A piece size of 0 means the whole stream in one append. The max with 1 keeps the step
    // positive, so `at` always advances.
    const qsizetype step = piece > 0 ? piece : std::max<qsizetype>(stream.size(), 1);
    for (qsizetype at = 0; at < stream.size(); at += step) {
        // The last piece may be short: a 23-byte stream in pieces of 5 is appended as 5, 5, 5, 5
        // and 3 bytes.
        reader.append(QByteArrayView(stream).sliced(at, std::min(step, stream.size() - at)));
        // Draining after every append shows that a message is handed out as soon as its last byte
        // arrives, not only at the end of the stream.
        while (auto m = reader.next())
            out.messages.push_back(*m);
    }
    out.refused = reader.failed();
    return out;
}

QByteArray frame(quint8 type, const QByteArray &text, qint64 length = -1)
{
    // A negative length takes the real text size. Any other value writes a header that disagrees
    // with the text, so a test can claim a size that was never sent (0xFFFFFFFF becomes
    // 4294967295).
    const auto n = quint32(length < 0 ? text.size() : length);
    QByteArray out("GWMSG1");
    out.append(char(type));
    // Shifts 24, 16, 8 and 0 write the length most significant byte first: a length of 23 gives 00
    // 00 00 17.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((n >> shift) & 0xFF));
    return out + text;
}

TEST(InstanceMessage, FramesCarryTheirMessageWhateverTheTextHolds)
{
    const InstanceMessage reload = InstanceMessage::reload();
    const InstanceMessage open = InstanceMessage::open(QStringLiteral("/home/ann/Puzzles \u00e9t\u00e9/Birds.gw3"));
    // Texts that an unframed message would take for another one.
    const InstanceMessage lookalike = InstanceMessage::open(QStringLiteral("/tmp/0x0600/x0x0600.gw3"));
    const InstanceMessage lines = InstanceMessage::open(QStringLiteral("/tmp/a\nopen /etc/passwd\n"));
    // A reload is type 1 with no text, and an open is type 2 carrying the path. This pins the
    // exact bytes rather than only a round trip.
    EXPECT_EQ(reload.encode(), frame(1, QByteArray()));
    EXPECT_EQ(lookalike.encode(), frame(2, "/tmp/0x0600/x0x0600.gw3"));

    const QByteArray stream = open.encode() + reload.encode() + lookalike.encode() + lines.encode();
    const std::vector<InstanceMessage> expected{open, reload, lookalike, lines};
    // Piece sizes 1 and 5 cut inside the magic, 11 ends exactly on a header, and 12 ends one byte
    // into the text.
    for (const qsizetype piece : {0, 1, 5, 11, 12}) {
        const Outcome got = readStream(stream, piece);
        EXPECT_FALSE(got.refused) << piece;
        EXPECT_EQ(got.messages, expected) << piece;
    }
}

TEST(InstanceMessage, AStreamBreakingTheRulesIsRefusedAsSoonAsItShows)
{
    struct Case
    {
        const char *name;
        QByteArray stream;
        std::size_t messagesBefore;
    };
    // messagesBefore counts the frames delivered before the fault shows. Only the last case has a
    // complete frame ahead of the bad bytes.
    const Case cases[] = {
        {"the unframed reload of older tools", "0x0600", 0},
        {"an unframed open", "open /tmp/a.gw3\n", 0},
        {"an unknown type", frame(3, QByteArray()), 0},
        {"a text longer than a path", frame(2, QByteArray(), InstanceMessage::MaxText + 1), 0},
        {"a length of 4 GB", frame(2, QByteArray(), 0xFFFFFFFFLL), 0},
        {"a reload with a text", frame(1, "x"), 0},
        {"an open without a file", frame(2, QByteArray()), 0},
        {"a file that is not UTF-8", frame(2, "/tmp/\xFF.gw3"), 0},
        {"a file with a NUL", frame(2, QByteArray("/tmp/a\0b", 8)), 0},
        {"garbage after a good frame", InstanceMessage::reload().encode() + "garbage", 1},
    };
    for (const Case &c : cases) {
        for (const qsizetype piece : {0, 1}) {
            const Outcome got = readStream(c.stream, piece);
            EXPECT_TRUE(got.refused) << c.name << ", pieces of " << piece;
            EXPECT_EQ(got.messages.size(), c.messagesBefore) << c.name;
        }
    }
    // The header says how long a frame is: a refused length is noticed
    // before any of the text has arrived.
    InstanceMessageReader reader;
    // The header alone (11 bytes) already claims 2^30 text bytes, which is over MaxText, so append
    // itself returns false.
    EXPECT_FALSE(reader.append(frame(2, QByteArray(), 1 << 30)));
}

} // namespace
} // namespace gw
