#pragma once

#include "core/io/FileError.h"

#include <QList>
#include <QPair>
#include <QString>

namespace gw {

// The report the bug-report program saves for the user to send: the
// user's description, the program information and the error log, as one
// text file. Nothing goes in that the user was not shown first.
struct BugReport
{
    QString productLabel;
    QString settingsKey;
    QString logFile;
    QString logText; // the log as read, or why it could not be read
    QString extra; // the crash's extra text, if any
    QString description; // typed by the user
    QList<QPair<QString, QString>> programInformation; // name and value, in order

    // The report's text, LF line ends.
    QString text() const;

    // The log's text: at most `limit` bytes of it, decoded as UTF-8, or a
    // line saying why it could not be read.
    static QString readLog(const QString &logFile, qint64 limit = 1024 * 1024);
    // Writes the text to the file (UTF-8, whole or not at all).
    static FileStatus save(const QString &file, const QString &text);
};

} // namespace gw
