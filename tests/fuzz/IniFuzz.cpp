// The INI reader: whatever it loads, saving and loading again gives the same
// sections, names and values.
#include "FuzzSupport.h"

#include "core/config/IniFile.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Flattens the file into one line per section header and one per name=value pair, in the order the
// reader reports them, so two loads compare as plain lists; a name without a value shows as
// <missing>.
QStringList listing(const gw::IniFile &ini)
{
    QStringList lines;
    for (const QString &section : ini.sections()) {
        lines << QLatin1Char('[') + section + QLatin1Char(']');
        for (const QString &name : ini.names(section))
            lines << name + QLatin1Char('=') + ini.value(section, name).value_or(QStringLiteral("<missing>"));
    }
    return lines;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace gw;
    IniFile first;
    if (!first.load(fuzz::writeScratch(QStringLiteral("first.ini"), data, size)))
        return 0;
    const QStringList before = listing(first);
    const QString again = fuzz::scratchPath(QStringLiteral("again.ini"));
    // A failed save is not a finding, and the run just ends.
    if (!first.save(again))
        return 0;
    IniFile second;
    // A file this reader has just saved must load again; anything else aborts.
    if (!second.load(again))
        std::abort();
    const QStringList after = listing(second);
    if (before != after) {
        std::fprintf(stderr, "load, save and load changed the listing:\n%s\n---\n%s\n",
            qPrintable(before.join(QLatin1Char('\n'))), qPrintable(after.join(QLatin1Char('\n'))));
        std::abort();
    }
    return 0;
}
