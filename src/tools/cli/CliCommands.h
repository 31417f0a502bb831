#pragma once

#include <QStringList>
#include <QTextStream>

namespace gw {

// The commands of gridwright-cli. Each returns the process exit code: 0 on
// success, 2 after writing a one-line error to `err`.
class CliCommands
{
public:
    CliCommands(QTextStream &out, QTextStream &err);

    int run(const QStringList &arguments);

private:
    int create(const QStringList &args);
    int list(const QStringList &args);
    int show(const QStringList &args);
    int render(const QStringList &args);
    int usage();
    int fail(const QString &message);

    QTextStream &m_out;
    QTextStream &m_err;
};

} // namespace gw
