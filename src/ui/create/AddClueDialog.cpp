/*
 * Builds the "Add A Clue" dialog: a bold label with the word, a clue edit that is capped at
 * PuzzleRecordFormat::ClueCap characters and filtered by PuzzleTextValidator, three letter-case
 * radio buttons, and OK. Each case button writes its case into createOptions.caseSensitivity and
 * saves the CreateOptions group as soon as it is clicked, so the setting is stored however the
 * dialog then closes. The caller reads clue() and letterCase() after the dialog returns.
 */
#include "ui/create/AddClueDialog.h"
#include "ui/common/HelpPages.h"

#include "core/config/AppSettings.h"
#include "core/puzzle/PuzzleRecordFormat.h"
#include "ui/common/PuzzleTextValidator.h"

#include <QGridLayout>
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
    setWindowFlags(Qt::Dialog);

    auto *wordCaption = new QLabel(tr("Word:"), this);
    m_word = new QLabel(word, this);
    QFont bold = m_word->font();
    bold.setBold(true);
    m_word->setFont(bold);

    auto *clueCaption = new QLabel(tr("Clue:"), this);
    m_clue = new QLineEdit(this);
    m_clue->setMaxLength(PuzzleRecordFormat::ClueCap);
    m_clue->setValidator(new PuzzleTextValidator(m_clue));
    // Room for a clue of a few words.
    m_clue->setMinimumWidth(m_clue->fontMetrics().averageCharWidth() * 45);
    clueCaption->setBuddy(m_clue);

    using C = ManualPlacement::LetterCase;
    const auto makeCaseButton = [this](const QString &text, C letterCase) {
        auto *button = new QRadioButton(text, this);
        connect(button, &QRadioButton::clicked, this, [this, letterCase] {
            // The setting holds the enum as a plain int; the next dialog starts from it.
            m_settings.settings.createOptions.caseSensitivity = int(letterCase);
            m_settings.save(SettingsGroup::CreateOptions);
        });
        return button;
    };
    m_upper = makeCaseButton(tr("&Upper Case"), C::Upper);
    m_lower = makeCaseButton(tr("&Lower Case"), C::Lower);
    m_firstCapital = makeCaseButton(tr("&First Letter Cap"), C::FirstCapital);
    // The stored int is turned back into a case; any case caseButton does not match as Upper or
    // Lower checks First Letter Cap.
    caseButton(ManualPlacement::letterCase(settings.settings.createOptions.caseSensitivity))->setChecked(true);

    auto *ok = new QPushButton(tr("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The captions left of the word and the clue, the letter cases under
    // the clue, OK beside the last of them.
    auto *layout = new QGridLayout(this);
    layout->addWidget(wordCaption, 0, 0);
    layout->addWidget(m_word, 0, 1, 1, 2);
    layout->addWidget(clueCaption, 1, 0);
    layout->addWidget(m_clue, 1, 1, 1, 2);
    layout->addWidget(m_upper, 2, 1);
    layout->addWidget(m_lower, 3, 1);
    layout->addWidget(m_firstCapital, 4, 1);
    layout->addWidget(ok, 4, 2, Qt::AlignRight | Qt::AlignBottom);
    layout->setColumnStretch(1, 1);
    adjustSize();

    // Centred on the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Typing starts in the clue edit; the word itself cannot be edited.
    m_clue->setFocus();
}

// Spaces at either end are dropped, so a clue of only spaces comes back empty.
QString AddClueDialog::clue() const { return m_clue->text().trimmed(); }

// The result comes from the buttons, not the setting; if neither Upper nor Lower is checked, the
// answer is First Letter Cap.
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
    // Every case other than Upper and Lower maps to the First Letter Cap button.
    default:
        return m_firstCapital;
    }
}

} // namespace gw
