/*
 * Builds the text of a bash completion script from the command list. bashCompletion gathers three
 * things from each command: its name, a case branch setting its options (commandCase), and
 * branches keyed by "command:argument index" (argumentCase). It then puts them into a fixed script
 * at %1, %2 and %3. reply turns a declared completion kind into the shell line that fills
 * COMPREPLY, and wordList quotes a word list for the shell. At completion time the script first
 * matches the command word to learn its options, then counts plain words to find which argument is
 * being typed.
 */
#include "tools/cli/BashCompletion.h"

namespace gw {

namespace {

// The words go into single quotes: none of the program's words holds one.
QString wordList(const QStringList &words)
{
    // For the words a and b the result is 'a b', one shell word that compgen -W splits on blanks;
    // an empty list gives '', which offers nothing.
    return QLatin1Char('\'') + words.join(QLatin1Char(' ')) + QLatin1Char('\'');
}

// The shell lines that fill COMPREPLY for one kind of completion.
QString reply(Command::Completion completion, const QStringList &words)
{
    // Files and Folders call the script's helper functions defined in its header lines. Words
    // completes from the quoted list against the current word. Nothing leaves the switch and gets
    // ":", the shell's no-op, so a case branch built from it still has a command and COMPREPLY
    // stays empty.
    switch (completion) {
    case Command::Completion::Files:
        return QStringLiteral("_gridwright_cli_files");
    case Command::Completion::Folders:
        return QStringLiteral("_gridwright_cli_folders");
    case Command::Completion::Words:
        return QStringLiteral("COMPREPLY=($(compgen -W %1 -- \"$cur\"))").arg(wordList(words));
    case Command::Completion::Nothing:
        break;
    }
    return QStringLiteral(":");
}

// One branch of the script's first case statement. It sets $options (every long name plus --help)
// and $valued (the names of options that take a value). When the previous word is a valued option,
// the branch completes that option's value and returns. For a command x with one valued option --t
// completing files, the inner case holds "--t) _gridwright_cli_files; return ;;".
QString commandCase(const Command &command)
{
    QStringList options;
    QStringList valued;
    QString values;
    for (const Command::Option &o : command.options()) {
        options << o.longName();
        if (o.takesValue()) {
            valued << o.longName();
            values += QStringLiteral("            %1) %2; return ;;\n").arg(o.longName(), reply(o.completion, o.words));
        }
    }
    // --help is offered for every command without being declared as an Option, so it is never in
    // $valued and the word after it is not treated as its value.
    options << QStringLiteral("--help");
    QString text = QStringLiteral("    %1)\n").arg(command.name());
    text += QStringLiteral("        options=%1\n").arg(wordList(options));
    text += QStringLiteral("        valued=%1\n").arg(wordList(valued));
    // The inner case on $prev is written only when at least one option takes a value.
    if (!values.isEmpty())
        text += QStringLiteral("        case $prev in\n") + values + QStringLiteral("        esac\n");
    text += QStringLiteral("        ;;\n");
    return text;
}

// Branches of the script's second case, keyed "name:index", where the index counts positional
// arguments from 0 as the script's loop does. An argument that completes nothing gets no branch,
// but n still advances so later indexes match the script's count. For example, arguments declared
// Files, Nothing, Folders give branches name:0 and name:2 only.
QString argumentCase(const Command &command)
{
    QString text;
    int n = 0;
    for (const Command::Argument &a : command.arguments()) {
        if (a.completion != Command::Completion::Nothing)
            text += QStringLiteral("    %1:%2) %3 ;;\n").arg(command.name()).arg(n).arg(reply(a.completion, a.words));
        ++n;
    }
    return text;
}

} // namespace

// The help and --completion branches come before the command branches, and the catch-all *) after
// them ends completion for any other first word. In the counting loop, a word listed in $valued
// skips the word after it (its value), and any other word not starting with - counts as one
// argument. The single arg call with three strings fills %1, %2 and %3 in one pass, so a %
// sequence inside a branch's text is not replaced again.
QString bashCompletion(const std::vector<std::unique_ptr<Command>> &commands)
{
    QStringList names;
    QString optionCases;
    QString argumentCases;
    for (const auto &command : commands) {
        names << command->name();
        optionCases += commandCase(*command);
        argumentCases += argumentCase(*command);
    }
    return QStringLiteral("# bash completion for gridwright-cli (made by gridwright-cli --completion bash)\n"
                          "\n"
                          "_gridwright_cli_files()\n"
                          "{\n"
                          "    compopt -o filenames 2>/dev/null\n"
                          "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
                          "}\n"
                          "\n"
                          "_gridwright_cli_folders()\n"
                          "{\n"
                          "    compopt -o filenames 2>/dev/null\n"
                          "    COMPREPLY=($(compgen -d -- \"$cur\"))\n"
                          "}\n"
                          "\n"
                          "_gridwright_cli()\n"
                          "{\n"
                          "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
                          "    local commands=%1\n"
                          "    local options valued argument=0 i\n"
                          "    COMPREPLY=()\n"
                          "    if ((COMP_CWORD == 1)); then\n"
                          "        COMPREPLY=($(compgen -W \"$commands help --help --completion\" -- \"$cur\"))\n"
                          "        return\n"
                          "    fi\n"
                          "    case ${COMP_WORDS[1]} in\n"
                          "    help)\n"
                          "        ((COMP_CWORD == 2)) && COMPREPLY=($(compgen -W \"$commands\" -- \"$cur\"))\n"
                          "        return\n"
                          "        ;;\n"
                          "    --completion)\n"
                          "        ((COMP_CWORD == 2)) && COMPREPLY=($(compgen -W 'bash' -- \"$cur\"))\n"
                          "        return\n"
                          "        ;;\n"
                          "%2"
                          "    *)\n"
                          "        return\n"
                          "        ;;\n"
                          "    esac\n"
                          "    if [[ $cur == -* ]]; then\n"
                          "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
                          "        return\n"
                          "    fi\n"
                          "    # Which argument the word is: options and their values do not count.\n"
                          "    for ((i = 2; i < COMP_CWORD; i++)); do\n"
                          "        if [[ \" $valued \" == *\" ${COMP_WORDS[i]} \"* ]]; then\n"
                          "            ((i++))\n"
                          "        elif [[ ${COMP_WORDS[i]} != -* ]]; then\n"
                          "            ((argument++))\n"
                          "        fi\n"
                          "    done\n"
                          "    case ${COMP_WORDS[1]}:$argument in\n"
                          "%3"
                          "    esac\n"
                          "}\n"
                          "\n"
                          "complete -F _gridwright_cli gridwright-cli\n")
        .arg(wordList(names), optionCases, argumentCases);
}

} // namespace gw
