#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace gw::test {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void fillPattern(std::span<std::uint8_t> bytes, unsigned seed)
{
    std::uint32_t x = seed * 2654435761u + 12345u;
    for (auto &b : bytes) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
}

} // namespace gw::test
