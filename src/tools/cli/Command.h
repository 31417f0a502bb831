#pragma once

#include "core/config/PrefStore.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>
#include <vector>

namespace gw {

// What a command works with: where it writes its output and its messages,
// and the settings location (the program's unless a caller sets another).
struct CommandContext
{
    QTextStream &out;
    QTextStream &err;
    const std::optional<ConfigEnvironment> &settingsEnvironment;

    // The settings environment of the program (not a file of the tool's own).
    ConfigEnvironment environment() const;
};

// One command of gridwright-cli: its name, a one-line description, its
// options and arguments (which also make its help text and its shell
// completion), and what it does. run() parses the command's own arguments
// and returns the process exit code: 0 done; after one line on standard
// error, 1 when the input was refused or a file could not be read or
// written, 2 when the command line was wrong.
class Command
{
public:
    // What completes an option's value or an argument in a shell.
    enum class Completion { Nothing, Files, Folders, Words };

    struct Option
    {
        QCommandLineOption option;
        Completion completion = Completion::Nothing;
        QStringList words; // for Completion::Words
        bool takesValue() const { return !option.valueName().isEmpty(); }
        QString longName() const { return QStringLiteral("--") + option.names().constLast(); }
    };

    struct Argument
    {
        QString name; // COLLECTION
        QString description;
        Completion completion = Completion::Nothing;
        QStringList words;
        bool optional = false;
    };

    virtual ~Command() = default;
    Command(const Command &) = delete;
    Command &operator=(const Command &) = delete;

    const QString &name() const { return m_name; }
    const QString &description() const { return m_description; }
    const std::vector<Option> &options() const { return m_options; }
    const std::vector<Argument> &arguments() const { return m_arguments; }

    // The command's lines in the tool's overall help: its forms, then what
    // it does, indented below them.
    QString overviewText() const;
    // `gridwright-cli COMMAND --help`: the usage, the description, the
    // arguments and every option.
    QString helpText() const;

    int run(const QStringList &arguments, CommandContext &context);

    // The option every command has.
    static const QCommandLineOption &helpOption();

protected:
    // `usage` follows "usage: gridwright-cli " in the message of a wrong
    // command line; `synopsis` are the forms the overall help shows and
    // `details` what it says of them.
    Command(QString name, QString description, QString usage, QStringList synopsis, QStringList details);

    void addOption(const QString &name, const QString &description, const QString &valueName = {},
        Completion completion = Completion::Nothing, const QStringList &words = {});
    void addArgument(const QString &name, const QString &description, Completion completion = Completion::Nothing,
        const QStringList &words = {}, bool optional = false);
    // The COLLECTION argument, and with `andNumber` the N of one of its puzzles.
    void addCollectionArgument(bool andNumber);

    // Runs the command on its parsed command line; the arguments have the
    // count the command declared.
    virtual int execute(const QCommandLineParser &parser, CommandContext &context) = 0;

    int fail(CommandContext &context, const QString &message) const;
    int usageError(CommandContext &context, const QString &message) const;
    // The wrong-command-line error with the command's usage.
    int usage(CommandContext &context) const;

private:
    // The words for the parser: the options with their values, then "--"
    // and the arguments. A word that starts with one dash is an argument (a
    // negative number, a file named so), "-h" aside.
    QStringList parserWords(const QStringList &arguments) const;
    // The message for a command line the parser refused.
    QString parseError(const QStringList &arguments, const QCommandLineParser &parser) const;
    const Option *findOption(const QString &name) const;

    QString m_name;
    QString m_description;
    QString m_usage;
    QStringList m_synopsis;
    QStringList m_details;
    std::vector<Option> m_options;
    std::vector<Argument> m_arguments;
};

// A number typed on the command line.
std::optional<long long> commandLineNumber(const QString &text);

} // namespace gw
