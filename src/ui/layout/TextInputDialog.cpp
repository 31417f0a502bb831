#include "ui/layout/TextInputDialog.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

namespace gw {

TextInputDialog::TextInputDialog(AppSettings &settings, const LayoutObject &object, QWidget *parent)
    : ObjectDialog(settings, object, QStringLiteral("frmTextInput"), parent)
{
    setWindowTitle(tr("Text"));
    m_text = new QPlainTextEdit(this);
    // Stored with CR LF line breaks; the editor holds LF alone.
    QString text = object.text();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_text->setPlainText(text);
    m_text->setFixedSize(360, 200);
    connect(m_text, &QPlainTextEdit::textChanged, this, &TextInputDialog::keepWithinLimit);
    auto *body = new QVBoxLayout;
    body->addWidget(m_text);
    setBody(body);
    m_text->setFocus();
}

void TextInputDialog::keepWithinLimit()
{
    // The limit counts the text as it is stored, each line break as two
    // characters; typing or pasting past it drops what goes beyond.
    const QString text = m_text->toPlainText();
    int stored = 0;
    qsizetype end = 0;
    for (; end < text.size(); ++end) {
        stored += text.at(end) == u'\n' ? 2 : 1;
        if (stored > MaxLength)
            break;
    }
    if (end == text.size())
        return;
    QTextCursor cursor(m_text->document());
    cursor.setPosition(int(end));
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

bool TextInputDialog::collect()
{
    QString text = m_text->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    m_object.setText(text.left(StoredLength));
    return true;
}

} // namespace gw
