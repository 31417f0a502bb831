/*
 * Maps the template editor's colour settings onto QsciLexerHTML styles. htmlLexerStyles lists the
 * lexer styles that one token class covers. settingColor turns a stored colour value into a
 * QColor, or into nothing so that the editor's own colour shows. lexerStyle combines a setting's
 * two colours and its style bits into one LexerStyle, which a caller can then give to each lexer
 * style in its class's list.
 */
#include "ui/web/TemplateStyles.h"

#include "ui/web/Scintilla.h"

#include <QGuiApplication>
#include <QPalette>

namespace gw {

QList<int> htmlLexerStyles(HtmlTokenClass tokenClass)
{
    using L = QsciLexerHTML;
    // Every enumerator returns inside the switch, so the empty list after it is reached only for a
    // value outside the enum.
    switch (tokenClass) {
    case HtmlTokenClass::And:
        return {L::Entity, L::SGMLEntity};
    case HtmlTokenClass::Comment:
        return {
            L::HTMLComment, L::SGMLComment, L::JavaScriptComment, L::JavaScriptCommentLine, L::JavaScriptCommentDoc};
    case HtmlTokenClass::Identifier:
        return {L::Attribute, L::UnknownAttribute, L::JavaScriptWord};
    case HtmlTokenClass::Key:
        return {L::Tag, L::Script, L::SGMLCommand, L::JavaScriptKeyword};
    case HtmlTokenClass::Space:
        return {L::OtherInTag};
    case HtmlTokenClass::Symbol:
        return {L::XMLTagEnd, L::XMLStart, L::XMLEnd, L::SGMLSpecial, L::JavaScriptSymbol};
    case HtmlTokenClass::Text:
        return {L::Default, L::CDATA, L::SGMLDefault, L::JavaScriptDefault};
    case HtmlTokenClass::UndefinedKey:
        return {L::UnknownTag, L::SGMLError};
    case HtmlTokenClass::Value:
        return {L::HTMLNumber, L::HTMLDoubleQuotedString, L::HTMLSingleQuotedString, L::HTMLValue, L::SGMLParameter,
            L::SGMLDoubleQuotedString, L::SGMLSingleQuotedString, L::JavaScriptNumber, L::JavaScriptDoubleQuotedString,
            L::JavaScriptSingleQuotedString, L::JavaScriptUnclosedString, L::JavaScriptRegex};
    }
    return {};
}

std::optional<QColor> settingColor(int value)
{
    // The test works on the unsigned bits, so a value whose int is negative (top byte 0xFF) is
    // still read by its bytes.
    const auto v = quint32(value);
    if (v == quint32(ColorNone))
        return std::nullopt;
    // Only the low byte picks the system colour; the middle two bytes are ignored, so 0xFF123405
    // also gives the palette's Base colour.
    if ((v & 0xFF000000u) == 0xFF000000u) {
        // The system colours a setting can name, as this desktop shows them.
        const QPalette palette = QGuiApplication::palette();
        switch (v & 0xFFu) {
        case 5: // window
            return palette.color(QPalette::Base);
        case 8: // window text
            return palette.color(QPalette::Text);
        case 15: // button face
            return palette.color(QPalette::Button);
        case 13: // highlight
            return palette.color(QPalette::Highlight);
        case 14: // highlighted text
            return palette.color(QPalette::HighlightedText);
        case 18: // button text
            return palette.color(QPalette::ButtonText);
        default:
            return std::nullopt;
        }
    }
    // Any other nonzero top byte is not a colour, so the editor's own colour shows.
    if ((v & 0xFF000000u) != 0)
        return std::nullopt;
    // Red is the low byte: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

LexerStyle lexerStyle(const Settings::SyntaxStyle &style)
{
    LexerStyle s;
    s.paper = settingColor(style.background);
    s.color = settingColor(style.foreground);
    // Bit 1 is bold, bit 2 underline and bit 4 italic, and other bits are ignored; a style of 5
    // gives bold italic.
    s.bold = (style.style & 1) != 0;
    s.underline = (style.style & 2) != 0;
    s.italic = (style.style & 4) != 0;
    return s;
}

} // namespace gw
