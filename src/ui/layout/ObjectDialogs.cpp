/*
 * Starts the layout designer's property dialogs. Each function builds the matching dialog on the
 * stack, runs it modally through edit() and returns the edited copy, or nothing when it is
 * cancelled. properties and changeText choose the dialog class by the object's kind. textFont and
 * textFontColor need no settings: they call the font and colour choosers directly and copy the
 * object only after a choice is made.
 */
#include "ui/layout/ObjectDialogs.h"

#include "ui/layout/HeaderTextDialog.h"
#include "ui/layout/LayoutFontChoice.h"
#include "ui/layout/NumberFontDialog.h"
#include "ui/layout/ObjectBorderDialog.h"
#include "ui/layout/ObjectFillDialog.h"
#include "ui/layout/ObjectPropertiesDialog.h"
#include "ui/layout/PuzzlePropertiesDialog.h"
#include "ui/layout/SizeLocationDialog.h"
#include "ui/layout/TextInputDialog.h"

namespace gw::ObjectDialogs {

std::optional<LayoutObject> sizeAndLocation(
    AppSettings &settings, const LayoutObject &object, const PageGeometry &page, QWidget *parent)
{
    return SizeLocationDialog(settings, object, page, parent).edit();
}

std::optional<LayoutObject> border(AppSettings &settings, const LayoutObject &object, QWidget *parent)
{
    return ObjectBorderDialog(settings, object, parent).edit();
}

std::optional<LayoutObject> fill(AppSettings &settings, const LayoutObject &object, QWidget *parent)
{
    return ObjectFillDialog(settings, object, parent).edit();
}

std::optional<LayoutObject> properties(AppSettings &settings, const LayoutObject &object, QWidget *parent)
{
    // A Puzzle gets its own dialog for the grid's colours and line width. Every other kind, Image
    // included, goes to the general dialog, which picks its own fields by kind.
    if (object.kind() == ObjKind::Puzzle)
        return PuzzlePropertiesDialog(settings, object, parent).edit();
    return ObjectPropertiesDialog(settings, object, parent).edit();
}

std::optional<LayoutObject> changeText(AppSettings &settings, const LayoutObject &object, QWidget *parent)
{
    // Only the two header kinds get the one-line dialog. Any other kind, not only Text, gets the
    // multi-line text dialog.
    if (object.kind() == ObjKind::AcrossHeader || object.kind() == ObjKind::DownHeader)
        return HeaderTextDialog(settings, object, parent).edit();
    return TextInputDialog(settings, object, parent).edit();
}

std::optional<LayoutObject> clueNumberFont(AppSettings &settings, const LayoutObject &object, QWidget *parent)
{
    return NumberFontDialog(settings, object, parent).edit();
}

std::optional<LayoutObject> textFont(const LayoutObject &object, QWidget *parent)
{
    const auto chosen = chooseLayoutFont(parent, object.font());
    // A cancelled chooser returns nothing and the object is left as it was, so the caller records
    // no change.
    if (!chosen)
        return std::nullopt;
    LayoutObject edited = object;
    edited.setFont(*chosen);
    return edited;
}

std::optional<LayoutObject> textFontColor(const LayoutObject &object, QWidget *parent)
{
    // Only the colour is replaced. The name, size and every other part of the font are kept from
    // the object.
    LayoutFont font = object.font();
    const auto chosen = chooseLayoutColor(parent, font.color);
    if (!chosen)
        return std::nullopt;
    font.color = *chosen;
    LayoutObject edited = object;
    edited.setFont(font);
    return edited;
}

} // namespace gw::ObjectDialogs
