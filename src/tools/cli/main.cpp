// gridwright-cli: makes and inspects puzzles from the command line.
#include "CliCommands.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    gw::CliCommands commands(out, err);
    const int code = commands.run(QCoreApplication::arguments().mid(1));
    out.flush();
    err.flush();
    return code;
}
