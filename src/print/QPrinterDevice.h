#pragma once

#include "core/render/PrintDevice.h"

class QPrinter;

namespace gw {

// The document writer's printer mode over a QPrinter (a real printer, or a
// PDF file when the print dialog asks for one).
class QPrinterDevice : public PrintDevice
{
public:
    explicit QPrinterDevice(QPrinter &printer);

    // The outputs the print dialog offers: every printer of the system and
    // printing to a PDF file, which needs no printer at all.
    static int outputCount();

    double dpiX() const override;
    double dpiY() const override;
    double physicalOffsetX() const override;
    double physicalOffsetY() const override;
    double rightMarginInches() const override;
    double bottomMarginInches() const override;
    QString deviceName() const override;
    QString driverName() const override;
    QString portName() const override;
    void setUp(int paperCode, double widthInches, double heightInches, bool landscape) override;
    QSize printableSize() const override;
    QPaintDevice *beginDocument() override;
    void newPage() override;
    void endDocument() override;
    void abort() override;
    bool aborted() const override;

private:
    QPrinter &m_printer;
    bool m_aborted = false;
};

} // namespace gw
