#pragma once

#include <QString>

#include <span>

namespace gw {

// The papers a page layout names, each with its printer paper code, its
// size in the unit the designer keeps it in and the sheet the printer is
// asked for. One table for the designer, the page renderer and the
// printer, so that a page is laid out, shown and printed on the same sheet
// (the printer's sheet is made from these sizes: see PaperSpec::pageSize).
struct PaperSize
{
    const char *name; // as stored in a layout's paper name
    int code; // the printer's paper code
    double width; // portrait, in the layout's unit
    double height;
    bool inches; // unit: inches, else centimetres

    double widthInches() const { return inches ? width : width / 2.54; }
    double heightInches() const { return inches ? height : height / 2.54; }
};

class PaperSizes
{
public:
    // The code of a paper of one's own size.
    static constexpr int CustomCode = 256;

    static std::span<const PaperSize> all();
    static const PaperSize *byName(const QString &name);
    static const PaperSize *byCode(int code);
};

} // namespace gw
