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

// While alive, files may grow to at most `bytes`: writes past the limit fail
// with "File too large", the way a full disk makes them fail (for root too).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(unsigned long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    unsigned long long m_old = 0;
    void (*m_oldHandler)(int) = nullptr;
};

inline QByteArray toByteArray(std::span<const std::uint8_t> bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

} // namespace gw::test
