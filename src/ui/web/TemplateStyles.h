#pragma once

#include "core/config/Settings.h"

#include <QColor>
#include <QList>

#include <optional>

namespace gw {

// The token classes of the template editor's colouring, in the order of
// Settings::HtmlTemplateEditor::styles.
enum class HtmlTokenClass { And, Comment, Identifier, Key, Space, Symbol, Text, UndefinedKey, Value };
inline constexpr int HtmlTokenClassCount = 9;

// The styles of QsciLexerHTML that show a token class: And the character
// entities, Comment the comments, Identifier the attribute names, Key the
// known tags, Space what else lies inside a tag (blanks), Symbol the
// closing "/>" and script punctuation, Text the text between tags,
// Undefined Key unknown tags, Value attribute values and numbers. Scripts
// in the page take the class of the like HTML token.
QList<int> htmlLexerStyles(HtmlTokenClass tokenClass);

// A colour setting (0x00BBGGRR; 0xFF0000nn a system colour) as a colour;
// nothing for "no colour" (0x1FFFFFFF) or a system colour the editor does
// not know, so the editor's own colour shows.
std::optional<QColor> settingColor(int value);

// How one lexer style looks for a class's setting.
struct LexerStyle
{
    std::optional<QColor> paper; // nothing: the editor's background
    std::optional<QColor> color; // nothing: the editor's text colour
    bool bold = false;
    bool italic = false;
    bool underline = false; // strike-out has no place in the editor
};
LexerStyle lexerStyle(const Settings::SyntaxStyle &style);

} // namespace gw
