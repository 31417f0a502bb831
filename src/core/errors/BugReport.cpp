/*
 * Builds the bug report's text, reads the error log for it and saves the result as UTF-8. text()
 * joins, in this order, a header, the description, an aligned table of program information and the
 * log.
 */
#include "core/errors/BugReport.h"

#include "core/io/WholeFileWriter.h"

#include <QCoreApplication>
#include <QFile>

namespace gw {

QString BugReport::text() const
{
    QString out;
    const auto line = [&out](const QString &s) { out += s + QLatin1Char('\n'); };
    line(QCoreApplication::translate("gw::BugReport", "Bug report for %1").arg(productLabel));
    line(QCoreApplication::translate("gw::BugReport", "Settings key: %1").arg(settingsKey));
    if (!extra.trimmed().isEmpty())
        line(QCoreApplication::translate("gw::BugReport", "Extra information: %1").arg(extra));
    line(QString());
    line(QCoreApplication::translate("gw::BugReport", "Description:"));
    line(description.trimmed().isEmpty() ? QCoreApplication::translate("gw::BugReport", "(none given)")
                                         : description.trimmed());
    line(QString());
    line(QCoreApplication::translate("gw::BugReport", "Program information:"));
    // The width is the longest name plus its colon, and padding to one more leaves at least one
    // blank. So "OS" and "Version" become "OS:" plus six blanks and "Version:" plus one, with the
    // values in one column.
    int width = 0;
    for (const auto &[name, value] : programInformation)
        width = std::max(width, int(name.size()) + 1);
    for (const auto &[name, value] : programInformation)
        line(QStringLiteral("  ") + (name + QLatin1Char(':')).leftJustified(width + 1) + value);
    line(QString());
    line(QCoreApplication::translate("gw::BugReport", "Error log: %1").arg(logFile));
    QString log = logText;
    // The log's CR LF ends become LF to match the rest of the report.
    log.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out += log;
    if (!out.endsWith(QLatin1Char('\n')))
        out += QLatin1Char('\n');
    return out;
}

QString BugReport::readLog(const QString &logFile, qint64 limit)
{
    if (logFile.isEmpty())
        return QCoreApplication::translate("gw::BugReport", "(No error log was given.)");
    QFile file(logFile);
    if (!file.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("gw::BugReport", "(The error log could not be read: %1)")
            .arg(file.errorString());
    // A negative limit reads nothing; the notice is added whenever bytes remain past the limit.
    const QByteArray bytes = file.read(std::max<qint64>(limit, 0));
    QString text = QString::fromUtf8(bytes);
    if (!file.atEnd())
        text += QCoreApplication::translate("gw::BugReport", "\n(The rest of the error log is left out.)\n");
    return text;
}

FileStatus BugReport::save(const QString &file, const QString &text)
{
    return WholeFileWriter::write(file, text.toUtf8());
}

} // namespace gw
