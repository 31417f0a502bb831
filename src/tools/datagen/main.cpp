// gridwright-datagen: builds the files that come with the program from the
// readable sources under data/: the shape library, the page layout library,
// the sample collection, the two sample pictures, the web player's
// congratulation picture, the player's sounds and the icons' pictures at
// each size.
#include "core/io/WholeFileWriter.h"
#include "tools/datagen/DataSources.h"
#include "tools/datagen/SoundSynth.h"

#include <QDir>
#include <QFileInfo>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

// Draws an SVG icon into a square PNG of `size` pixels.
bool renderIcon(const QString &svg, const QString &size, const QString &out, QString &error)
{
    bool sized = false;
    const int pixels = size.toInt(&sized);
    // Text that is not a number, or a size outside 1..1024, is rejected before the SVG is read.
    if (!sized || pixels < 1 || pixels > 1024) {
        error = QStringLiteral("not an icon size: ") + size;
        return false;
    }
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        error = QStringLiteral("cannot read the icon ") + svg;
        return false;
    }
    // The image starts fully transparent, so whatever the SVG does not cover stays transparent in
    // the PNG.
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    // The output folder is created first. If that fails, it surfaces as the save error below.
    QDir().mkpath(QFileInfo(out).absolutePath());
    if (!image.save(out, "PNG")) {
        error = QStringLiteral("cannot write ") + out;
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Without a display, the offscreen platform still lets the GUI application start and render
    // SVGs. A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments().mid(1);
    QString error;
    bool ok = false;
    // Each command is picked by its name together with its exact argument count. Anything else
    // falls through to the usage text.
    if (args.size() == 3 && args[0] == QLatin1String("shapes"))
        ok = gw::DataSources::buildShapes(args[1], args[2], error);
    else if (args.size() == 3 && args[0] == QLatin1String("layouts"))
        ok = gw::DataSources::buildLayouts(args[1], args[2], error);
    else if (args.size() == 5 && args[0] == QLatin1String("puzzles"))
        ok = gw::DataSources::buildPuzzles(args[1], args[2], args[3], args[4], error);
    else if (args.size() == 3 && args[0] == QLatin1String("picture"))
        ok = gw::DataSources::buildPicture(args[1], args[2], error);
    else if (args.size() == 2 && args[0] == QLatin1String("win"))
        ok = gw::DataSources::buildWinPicture(args[1], error);
    else if (args.size() == 3 && args[0] == QLatin1String("sound")) {
        const QByteArray wav = gw::SoundSynth::wavFile(args[1]);
        // The folder is created even for an unknown kind, since the kind is checked only
        // afterwards.
        QDir().mkpath(QFileInfo(args[2]).absolutePath());
        if (wav.isEmpty())
            error = QStringLiteral("no sound of the kind ") + args[1];
        else if (auto written = gw::WholeFileWriter::write(args[2], wav); !written)
            error = written.error().message;
        else
            ok = true;
    } else if (args.size() == 4 && args[0] == QLatin1String("icon"))
        ok = renderIcon(args[1], args[2], args[3], error);
    else
        error = QStringLiteral("usage: gridwright-datagen shapes SRC OUT | layouts SRC OUT | "
                               "puzzles SRCDIR SHAPES LAYOUTS OUT | picture KIND OUT | win OUT | sound KIND OUT | "
                               "icon SVG SIZE OUT");
    // Every failure prints "gridwright-datagen: " and the message to stderr, then exits with 1;
    // success exits with 0.
    if (!ok) {
        std::fprintf(stderr, "gridwright-datagen: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
