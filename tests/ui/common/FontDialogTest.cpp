// OK in a font dialog without a change keeps the font as it was stored:
// the real dialog, offscreen, on every way the program opens it.
#include "core/collection/PuzzleSession.h"
#include "core/config/AppSettings.h"
#include "core/layout/PageLayout.h"
#include "ui/common/FontSettings.h"
#include "ui/common/UiServices.h"
#include "ui/layout/LayoutFontChoice.h"
#include "ui/layout/ObjectDialogs.h"
#include "ui/render/PrintOptionsDialog.h"

#include "support/ConfigSandbox.h"
#include "support/ModalScript.h"
#include "support/TestPuzzles.h"

#include <QFontDialog>
#include <QPrinter>

#include <algorithm>

#include <gtest/gtest.h>

namespace gw {
namespace {

// Presses OK on the next font dialog.
void acceptNextFontDialog()
{
    test::whenModal<QFontDialog>([](QFontDialog &dialog) { dialog.accept(); });
}

// The names the shipped layouts and the program's defaults store: names
// the system maps to a family of its own, and a family of the font list.
const FontSetting kStored[] = {
    {QStringLiteral("Arial"), 20, 0x0000FF, 1},
    {QStringLiteral("Calibri"), 11, 0, 0},
    {QStringLiteral("Arial"), 12, 0x00FF00, 1 | 2 | 4},
    {QStringLiteral("Times New Roman"), 9, 0, 4},
};

TEST(FontDialog, OkWithoutAChangeKeepsTheStoredFont)
{
    // Through the font settings (interface fonts, the web page's fonts).
    for (const FontSetting &stored : kStored) {
        acceptNextFontDialog();
        const auto chosen = UiServices::instance().fontDialog(nullptr, FontSettings::font(stored));
        ASSERT_TRUE(chosen) << stored.name.toStdString();
        EXPECT_EQ(FontSettings::setting(*chosen, stored.color, 10), stored) << stored.name.toStdString();
    }

    // The page designer's text fonts: the object's bytes are the same.
    for (const FontSetting &stored : kStored) {
        LayoutObject object = PageLayout::builtInDefault().object(1);
        LayoutFont font{stored.name, std::int16_t(stored.size), LayoutColor(stored.color), bool(stored.style & 1),
            bool(stored.style & 4), bool(stored.style & 2), false};
        object.setFont(font);
        acceptNextFontDialog();
        const auto edited = ObjectDialogs::textFont(object, nullptr);
        ASSERT_TRUE(edited) << stored.name.toStdString();
        EXPECT_TRUE(std::ranges::equal(edited->bytes(), object.bytes())) << stored.name.toStdString();
        acceptNextFontDialog();
        EXPECT_EQ(chooseLayoutFont(nullptr, font), font) << stored.name.toStdString();
    }
}

// The print options' Fonts menu: every font of the layout, OK each time,
// and the puzzle's layout is byte for byte the same.
TEST(FontDialog, PrintOptionsFontsMenuKeepsTheLayout)
{
    test::ConfigSandbox sandbox;
    auto config = sandbox.manager();
    config->loadAll();
    PuzzleSession session(*config);
    QPrinter printer;
    PageLayout layout = PageLayout::builtInDefault();
    for (int slot = 1; slot <= layout.validObjectCount(); ++slot) {
        LayoutObject o = layout.object(slot);
        LayoutFont f = o.font();
        f.name = QStringLiteral("Arial");
        f.bold = true;
        o.setFont(f);
        layout.setObject(slot, o);
    }
    const PuzzleRecord record = test::printablePuzzle(QStringLiteral("Farm"), QStringLiteral("Barnyard"), layout);
    PrintOptionsDialog dialog(session, printer, record, QStringLiteral("Print puzzle"));
    ASSERT_FALSE(dialog.fontEntries().empty());
    for (std::size_t i = 0; i < dialog.fontEntries().size(); ++i) {
        acceptNextFontDialog();
        dialog.chooseFont(i);
    }
    EXPECT_TRUE(std::ranges::equal(dialog.record().pageLayout().bytes(), record.pageLayout().bytes()));
}

} // namespace
} // namespace gw
