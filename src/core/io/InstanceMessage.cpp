/*
 * Builds and parses the framed messages. encode writes the magic, the type byte, a big-endian
 * length and the UTF-8 text. The reader buffers incoming pieces and checks each frame's header as
 * soon as its bytes arrive. next() cuts a frame only once its whole text is buffered, decodes the
 * path strictly, then feeds the remaining bytes back through append so the following frame's
 * header is checked too. Any broken rule clears the buffer and sets the failed state for good,
 * after which both calls give nothing.
 */
#include "core/io/InstanceMessage.h"

#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace gw {

namespace {

constexpr QByteArrayView kMagic("GWMSG1");
// Six magic bytes, one type byte and a four-byte length: 11 bytes before any text.
constexpr qsizetype kHeader = 6 + 1 + 4;

// Big-endian; the bytes 00 00 01 02 give 258. Callers make sure four bytes exist at `at`.
quint32 lengthAt(const QByteArray &bytes, qsizetype at)
{
    quint32 n = 0;
    for (qsizetype i = 0; i < 4; ++i)
        n = (n << 8) | quint8(bytes.at(at + i));
    return n;
}

bool knownType(quint8 type)
{
    return type == quint8(InstanceMessage::Type::ReloadSettings) || type == quint8(InstanceMessage::Type::OpenFile);
}

} // namespace

QByteArray InstanceMessage::encode() const
{
    // A reload carries no text even when `file` is set, matching the reader's rule that a reload's
    // length is zero.
    const QByteArray text = type == Type::OpenFile ? file.toUtf8() : QByteArray();
    QByteArray out = kMagic.toByteArray();
    out.append(char(type));
    const auto n = quint32(text.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((n >> shift) & 0xFF));
    out.append(text);
    return out;
}

bool InstanceMessageReader::append(QByteArrayView bytes)
{
    if (m_failed)
        return false;
    m_pending.append(bytes);
    // Checked as soon as the bytes are there, so a stream that breaks the
    // rules is refused before anything more of it is kept.
    const qsizetype magic = std::min(m_pending.size(), kMagic.size());
    if (QByteArrayView(m_pending).first(magic) != kMagic.first(magic))
        m_failed = true;
    else if (m_pending.size() > kMagic.size() && !knownType(quint8(m_pending.at(kMagic.size()))))
        m_failed = true;
    else if (m_pending.size() >= kHeader) {
        const quint32 n = lengthAt(m_pending, kMagic.size() + 1);
        const auto type = InstanceMessage::Type(quint8(m_pending.at(kMagic.size())));
        // A frame announcing more than MaxText bytes is refused as soon as its header is complete,
        // before any of its text arrives.
        if (n > quint32(InstanceMessage::MaxText) || (type == InstanceMessage::Type::ReloadSettings && n != 0)
            || (type == InstanceMessage::Type::OpenFile && n == 0))
            m_failed = true;
    }
    if (m_failed)
        m_pending.clear();
    return !m_failed;
}

std::optional<InstanceMessage> InstanceMessageReader::next()
{
    if (m_failed || m_pending.size() < kHeader)
        return std::nullopt;
    const qsizetype n = qsizetype(lengthAt(m_pending, kMagic.size() + 1));
    if (m_pending.size() < kHeader + n)
        return std::nullopt;
    InstanceMessage message;
    message.type = InstanceMessage::Type(quint8(m_pending.at(kMagic.size())));
    if (message.type == InstanceMessage::Type::OpenFile) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        message.file = utf8.decode(QByteArrayView(m_pending).sliced(kHeader, n));
        // Malformed UTF-8 or a NUL in the path fails the whole stream, not just this message.
        if (utf8.hasError() || message.file.contains(QChar(0))) {
            m_failed = true;
            m_pending.clear();
            return std::nullopt;
        }
    }
    m_pending.remove(0, kHeader + n);
    // The bytes after the frame start the next one: check its header now.
    const QByteArray rest = std::exchange(m_pending, QByteArray());
    append(rest);
    return message;
}

} // namespace gw
