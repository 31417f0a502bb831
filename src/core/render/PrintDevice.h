#pragma once

#include <QSize>
#include <QString>

class QPaintDevice;

namespace gw {

// A printer as the document writer sees it. The ui layer implements it over
// QPrinter (the core never links the print support module); tests use a
// fake.
class PrintDevice
{
public:
    virtual ~PrintDevice() = default;

    virtual double dpiX() const = 0;
    virtual double dpiY() const = 0;
    // Distance in device pixels from the paper's edge to the printable area.
    virtual double physicalOffsetX() const = 0;
    virtual double physicalOffsetY() const = 0;
    // Unprintable width at the right and bottom, in inches.
    virtual double rightMarginInches() const = 0;
    virtual double bottomMarginInches() const = 0;
    virtual QString deviceName() const = 0;
    virtual QString driverName() const = 0;
    virtual QString portName() const = 0;

    // Applies a paper (a driver paper code, or 256 with a custom size in
    // inches) and the orientation.
    virtual void setUp(int paperCode, double widthInches, double heightInches, bool landscape) = 0;
    // The printable page in device pixels.
    virtual QSize printableSize() const = 0;

    // The document: the device to paint on between begin and end.
    virtual QPaintDevice *beginDocument() = 0;
    virtual void newPage() = 0;
    virtual void endDocument() = 0;
    virtual void abort() = 0;
    virtual bool aborted() const = 0;
};

} // namespace gw
