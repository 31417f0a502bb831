/*
 * Provides the base every gridwright-cli command builds on: a subclass's constructor passes its
 * help texts and declares options and positional arguments with addOption and addArgument, which
 * must happen before run(). run() rewrites the typed words with parserWords so options come before
 * "--" and the positional words after it, and hands them to a QCommandLineParser built from the
 * declared options. It then answers --help, checks the positional count against the declared
 * arguments, and only then calls the subclass's execute. A line the parser refuses is reported
 * through parseError using the words as typed. helpText and overviewText render the same declared
 * options and arguments as text.
 */
#include "tools/cli/Command.h"

#include <algorithm>

namespace gw {

ConfigEnvironment CommandContext::environment() const
{
    // A caller-supplied environment is returned as it stands, with no change to exeName.
    if (settingsEnvironment)
        return *settingsEnvironment;
    // Otherwise the system environment is used, with only its exeName replaced.
    ConfigEnvironment env = ConfigEnvironment::fromSystem();
    env.exeName = QStringLiteral("gridwright"); // the program's settings, not a file of the tool's own
    return env;
}

Command::Command(QString name, QString description, QString usage, QStringList synopsis, QStringList details)
    : m_name(std::move(name))
    , m_description(std::move(description))
    , m_usage(std::move(usage))
    , m_synopsis(std::move(synopsis))
    , m_details(std::move(details))
{
}

// A function-local static, built once on first use, so every command and every parser share one
// option with the names "h" and "help".
const QCommandLineOption &Command::helpOption()
{
    static const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this text."));
    return help;
}

void Command::addOption(const QString &name, const QString &description, const QString &valueName,
    Completion completion, const QStringList &words)
{
    // The option gets the single name given, without dashes; findOption and longName rely on that
    // one name.
    QCommandLineOption option(name, description);
    // An empty valueName leaves the option a switch, because takesValue() tests only whether
    // valueName is empty.
    if (!valueName.isEmpty())
        option.setValueName(valueName);
    // Options keep the order of declaration, which is the order of both the help rows and the
    // parser registration.
    m_options.push_back({option, completion, words});
}

void Command::addArgument(
    const QString &name, const QString &description, Completion completion, const QStringList &words, bool optional)
{
    // Optional arguments are not checked for position here; run only counts how many arguments are
    // not optional.
    m_arguments.push_back({name, description, completion, words, optional});
}

void Command::addCollectionArgument(bool andNumber)
{
    // N is declared required, so a command using it gets at least two positional words in execute.
    addArgument(QStringLiteral("COLLECTION"), QStringLiteral("the collection file"), Completion::Files);
    if (andNumber)
        addArgument(QStringLiteral("N"), QStringLiteral("the puzzle's number, counted from 0"));
}

const Command::Option *Command::findOption(const QString &name) const
{
    // The name is compared with every name of the option, without leading dashes, so callers strip
    // "--" before the lookup.
    const auto it = std::find_if(
        m_options.begin(), m_options.end(), [&](const Option &o) { return o.option.names().contains(name); });
    return it == m_options.end() ? nullptr : &*it;
}

// Synopsis lines are indented two spaces and details six, so the details sit under their forms.
QString Command::overviewText() const
{
    QString text;
    for (const QString &line : m_synopsis)
        text += QStringLiteral("  ") + line + QLatin1Char('\n');
    for (const QString &line : m_details)
        text += QStringLiteral("      ") + line + QLatin1Char('\n');
    return text;
}

namespace {

// Rows of two columns, the second starting at the same place in each.
QString columns(const std::vector<std::pair<QString, QString>> &rows)
{
    // The width is the longest left cell, and every left cell is padded to width + 2. For example,
    // with "--shrink" (8) and "--out COLLECTION" (16), each right cell starts 2 + 18 = 20
    // characters in.
    qsizetype width = 0;
    for (const auto &row : rows)
        width = std::max(width, row.first.size());
    QString text;
    for (const auto &[left, right] : rows)
        text += QStringLiteral("  ") + left.leftJustified(width + 2) + right + QLatin1Char('\n');
    return text;
}

} // namespace

QString Command::helpText() const
{
    QString text = QStringLiteral("usage: gridwright-cli ") + m_usage + QStringLiteral("\n\n") + m_description
        + QLatin1Char('\n');
    // The details appear only when present, indented two spaces here rather than six as in the
    // overview.
    if (!m_details.isEmpty()) {
        text += QLatin1Char('\n');
        for (const QString &line : m_details)
            text += QStringLiteral("  ") + line + QLatin1Char('\n');
    }
    if (!m_arguments.empty()) {
        std::vector<std::pair<QString, QString>> rows;
        for (const Argument &a : m_arguments)
            rows.emplace_back(a.name, a.description);
        text += QStringLiteral("\nArguments:\n") + columns(rows);
    }
    std::vector<std::pair<QString, QString>> rows;
    // The row names the option by its long name, followed by a blank and the value name when it
    // takes one, as in "--words FILE".
    for (const Option &o : m_options)
        rows.emplace_back(o.longName() + (o.takesValue() ? QLatin1Char(' ') + o.option.valueName() : QString()),
            o.option.description());
    // The help row always comes last, because the help option is not among the declared options.
    rows.emplace_back(QStringLiteral("-h, --help"), helpOption().description());
    text += QStringLiteral("\nOptions:\n") + columns(rows);
    return text;
}

// fail and usageError write the same prefixed line and differ only in the exit code.
int Command::fail(CommandContext &context, const QString &message) const
{
    context.err << "gridwright-cli: " << message << '\n';
    return 1;
}

int Command::usageError(CommandContext &context, const QString &message) const
{
    context.err << "gridwright-cli: " << message << '\n';
    return 2;
}

int Command::usage(CommandContext &context) const
{
    return usageError(context, QStringLiteral("usage: gridwright-cli ") + m_usage);
}

// For example, {"col.dat", "-3", "--out", "x.puz"}, where --out takes a value, becomes
// {"gridwright-cli", "--out", "x.puz", "--", "col.dat", "-3"}. QCommandLineParser::parse treats
// the first word as the program name, so "gridwright-cli" heads the list.
QStringList Command::parserWords(const QStringList &arguments) const
{
    QStringList options;
    QStringList positional;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        // Everything after a typed "--" is positional, even words that start with dashes.
        if (a == QLatin1String("--")) {
            positional += arguments.mid(i + 1);
            break;
        }
        // A word with one dash, other than "-h", is kept as an argument so that negative numbers
        // are not read as options; "--help" passes because it starts with "--".
        if (!a.startsWith(QLatin1String("--")) && a != QLatin1String("-h")) {
            positional.append(a);
            continue;
        }
        options.append(a);
        // "--out=x" looks up "out=x", finds nothing and is passed whole, so the parser itself
        // splits the "=" form; "-h" looks up the empty name.
        const Option *option = findOption(a.mid(2));
        if (option && option->takesValue()) {
            // Without its value the option is the last word: the parser
            // refuses it.
            if (i + 1 >= arguments.size())
                return QStringList{QStringLiteral("gridwright-cli")} + options;
            // The next word is taken as the value even if it starts with dashes.
            options.append(arguments[++i]);
        }
    }
    // The "--" keeps the parser from reading any positional word as an option.
    return QStringList{QStringLiteral("gridwright-cli")} + options + QStringList{QStringLiteral("--")} + positional;
}

QString Command::parseError(const QStringList &arguments, const QCommandLineParser &parser) const
{
    // The parser's own messages name options in its own words; the tool
    // names the word as it was typed.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // The scan covers the words as typed; it stops at "--" and skips words without "--", "-h"
        // included.
        const QString &a = arguments[i];
        if (a == QLatin1String("--"))
            break;
        if (!a.startsWith(QLatin1String("--")))
            continue;
        // For "--out=x.puz", name is "out" and withValue is true; for "--out", withValue is false.
        const QString name = a.mid(2).section(QLatin1Char('='), 0, 0);
        const bool withValue = a.contains(QLatin1Char('='));
        const Option *option = findOption(name);
        if (!option) {
            // A bare "--help" is accepted here, but "--help=x" is reported as an unknown option.
            if (helpOption().names().contains(name) && !withValue)
                continue;
            return QStringLiteral("unknown option %1").arg(a);
        }
        // A switch given "=value" is reported as unknown, naming the whole word as typed.
        if (!option->takesValue() && withValue)
            return QStringLiteral("unknown option %1").arg(a);
        if (option->takesValue() && !withValue) {
            if (i + 1 >= arguments.size())
                return QStringLiteral("option %1 needs a value").arg(a);
            // The separate value word is skipped so that it is never checked as an option.
            ++i;
        }
    }
    // If no typed word explains the refusal, the parser's own text is used.
    return parser.errorText();
}

int Command::run(const QStringList &arguments, CommandContext &context)
{
    QCommandLineParser parser;
    // The help option is registered before the declared ones, so --help is accepted by every
    // command.
    parser.addOption(helpOption());
    for (const Option &o : m_options)
        parser.addOption(o.option);
    if (!parser.parse(parserWords(arguments)))
        return usageError(context, parseError(arguments, parser));
    // Help is answered before the argument count is checked, so "COMMAND --help" works without the
    // required arguments.
    if (parser.isSet(helpOption())) {
        context.out << helpText();
        return 0;
    }
    const QStringList positional = parser.positionalArguments();
    const auto required
        = std::count_if(m_arguments.begin(), m_arguments.end(), [](const Argument &a) { return !a.optional; });
    // A command with no declared arguments names the first stray word instead of printing its
    // usage line.
    if (m_arguments.empty() && !positional.isEmpty())
        return usageError(context, QStringLiteral("unexpected argument %1").arg(positional.first()));
    // For example, export declares two required arguments: one or three positional words give the
    // usage error, and two go on to execute.
    if (positional.size() < required || positional.size() > qsizetype(m_arguments.size()))
        return usage(context);
    // execute can index the positional words up to the required count without checking.
    return execute(parser, context);
}

// The text is parsed as a base-10 integer that may carry a minus sign; text that is not a number,
// or is out of range, gives nullopt, and callers check the range.
std::optional<long long> commandLineNumber(const QString &text)
{
    bool ok = false;
    const long long v = text.toLongLong(&ok);
    return ok ? std::optional<long long>(v) : std::nullopt;
}

} // namespace gw
