#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace gw {

// The messages the running program takes on its local socket, from the
// defaults tool and from a second start. Each is one frame:
//
//   "GWMSG1"   six bytes that open every frame
//   type       one byte: 1 read the settings again, 2 open a file
//   length     four bytes, big-endian: the bytes of the text that follow
//   text       the file to open (UTF-8); nothing for a reload
//
// so no text, whatever it holds, is taken for another message. A stream
// that breaks the rules (other bytes, an unknown type, a text too long or
// not UTF-8) is refused as a whole.
struct InstanceMessage
{
    enum class Type : unsigned char { ReloadSettings = 1, OpenFile = 2 };

    Type type = Type::ReloadSettings;
    QString file; // OpenFile: the path

    // The longest text of a frame: a path is shorter.
    static constexpr qsizetype MaxText = 64 * 1024;

    static InstanceMessage reload() { return {Type::ReloadSettings, QString()}; }
    static InstanceMessage open(const QString &file) { return {Type::OpenFile, file}; }

    // The frame of a message.
    QByteArray encode() const;

    friend bool operator==(const InstanceMessage &, const InstanceMessage &) = default;
};

// Takes the bytes of a connection as they arrive, in pieces of any size,
// and gives the messages they complete. It keeps what it is given until
// next() takes the frames out: a reader that appends pieces of bounded size
// and takes every complete message after each holds at most a frame and a
// piece.
class InstanceMessageReader
{
public:
    // Adds bytes; false once the stream broke the rules (then nothing
    // more is read from it).
    bool append(QByteArrayView bytes);
    // The next complete message, if any.
    std::optional<InstanceMessage> next();
    bool failed() const { return m_failed; }

private:
    QByteArray m_pending;
    bool m_failed = false;
};

} // namespace gw
