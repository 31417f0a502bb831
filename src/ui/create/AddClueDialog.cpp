#include "ui/create/AddClueDialog.h"
#include "ui/common/HelpPages.h"

#include "core/config/AppSettings.h"
#include "core/puzzle/PuzzleRecordFormat.h"
#include "ui/common/PuzzleTextValidator.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace gw {

AddClueDialog::AddClueDialog(const QString &word, AppSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("frmAddAClue"));
    HelpPages::setTopic(this, HelpTopic::ManuallyAddWords);
    setWindowTitle(tr("Add A Clue"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(363, 151);

    auto *wordCaption = new QLabel(tr("Word:"), this);
    wordCaption->setGeometry(8, 12, 44, 17);
    m_word = new QLabel(word, this);
    m_word->setObjectName(QStringLiteral("lblWord"));
    QFont bold = m_word->font();
    bold.setBold(true);
    m_word->setFont(bold);
    m_word->setGeometry(56, 12, 299, 17);

    auto *clueCaption = new QLabel(tr("Clue:"), this);
    clueCaption->setGeometry(8, 42, 44, 17);
    m_clue = new QLineEdit(this);
    m_clue->setObjectName(QStringLiteral("edtClue"));
    m_clue->setMaxLength(PuzzleRecordFormat::ClueCap);
    m_clue->setValidator(new PuzzleTextValidator(m_clue));
    m_clue->setGeometry(56, 38, 299, 24);
    clueCaption->setBuddy(m_clue);

    using C = ManualPlacement::LetterCase;
    const auto makeCaseButton = [this](const QString &text, const QString &name, C letterCase, int top) {
        auto *button = new QRadioButton(text, this);
        button->setObjectName(name);
        button->setGeometry(56, top, 200, 20);
        connect(button, &QRadioButton::clicked, this, [this, letterCase] {
            m_settings.settings.createOptions.caseSensitivity = int(letterCase);
            m_settings.save(SettingsGroup::CreateOptions);
        });
        return button;
    };
    m_upper = makeCaseButton(tr("&Upper Case"), QStringLiteral("rbUpper"), C::Upper, 70);
    m_lower = makeCaseButton(tr("&Lower Case"), QStringLiteral("rbLower"), C::Lower, 94);
    m_firstCapital = makeCaseButton(tr("&First Letter Cap"), QStringLiteral("rbFirstCap"), C::FirstCapital, 118);
    caseButton(ManualPlacement::letterCase(settings.settings.createOptions.caseSensitivity))->setChecked(true);

    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setGeometry(280, 118, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Centred on the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_clue->setFocus();
}

QString AddClueDialog::clue() const { return m_clue->text().trimmed(); }

ManualPlacement::LetterCase AddClueDialog::letterCase() const
{
    if (m_upper->isChecked())
        return ManualPlacement::LetterCase::Upper;
    if (m_lower->isChecked())
        return ManualPlacement::LetterCase::Lower;
    return ManualPlacement::LetterCase::FirstCapital;
}

QRadioButton *AddClueDialog::caseButton(ManualPlacement::LetterCase letterCase) const
{
    switch (letterCase) {
    case ManualPlacement::LetterCase::Upper:
        return m_upper;
    case ManualPlacement::LetterCase::Lower:
        return m_lower;
    default:
        return m_firstCapital;
    }
}

} // namespace gw
