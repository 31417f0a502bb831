#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <span>

namespace gw::test {

QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);

// A byte pattern that fills every byte of a record with a value that
// differs from its neighbours, so a misplaced field shows.
void fillPattern(std::span<std::uint8_t> bytes, unsigned seed);

inline QByteArray toByteArray(std::span<const std::uint8_t> bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

} // namespace gw::test
