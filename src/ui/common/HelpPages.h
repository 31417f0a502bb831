#pragma once

#include <QString>

class QWidget;

namespace gw {

// Help is a folder "help" beside the program with one HTML page per help
// keyword; a window's keyword is its "helpKeyword" property.
class HelpPages
{
public:
    // The page of a keyword: "Contents.htm" for none, the keyword itself when
    // it names a page, else keyword + ".htm"; found without regard to case.
    static QString pagePath(const QString &programFolder, const QString &keyword);
    // Opens the page in the browser, or reports the missing page.
    static void show(QWidget *parent, const QString &programFolder, const QString &keyword);
};

} // namespace gw
