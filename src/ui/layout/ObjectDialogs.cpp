#include "ui/layout/ObjectDialogs.h"

namespace gw::ObjectDialogs {

std::optional<LayoutObject> sizeAndLocation(AppSettings &, const LayoutObject &, const PageGeometry &, QWidget *)
{
    return std::nullopt;
}

std::optional<LayoutObject> border(AppSettings &, const LayoutObject &, QWidget *) { return std::nullopt; }

std::optional<LayoutObject> fill(AppSettings &, const LayoutObject &, QWidget *) { return std::nullopt; }

std::optional<LayoutObject> properties(AppSettings &, const LayoutObject &, QWidget *) { return std::nullopt; }

std::optional<LayoutObject> changeText(AppSettings &, const LayoutObject &, QWidget *) { return std::nullopt; }

std::optional<LayoutObject> clueNumberFont(AppSettings &, const LayoutObject &, QWidget *) { return std::nullopt; }

std::optional<LayoutObject> textFont(const LayoutObject &, QWidget *) { return std::nullopt; }

} // namespace gw::ObjectDialogs
