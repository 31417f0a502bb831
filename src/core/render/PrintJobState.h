#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace gw {

class PageLayout;

// The state one print job shares between its options, its renderer and its
// exports: header labels, the partial-answer choice and what did not fit.
struct PrintJobState
{
    QString acrossLabel;
    QString downLabel;
    std::array<bool, 200> partialSelection{}; // per word entry, index 0 = entry 1
    bool cluesOverflow = false;
    bool wordsOverflow = false;
    std::array<bool, 21> textOverflow{}; // per Text object drawn, index 0 = the first
    bool warnedOnce = false;

    void clearOverflow()
    {
        cluesOverflow = wordsOverflow = false;
        textOverflow.fill(false);
    }

    // The header labels of a job: the settings' labels, overridden by the
    // texts of the layout's Across Header, Down Header and Combined Clues
    // objects (split at the first ":"), each up to 25 characters.
    void takeLabels(const QString &acrossDefault, const QString &downDefault, const PageLayout &layout);

    // The warnings to show after the first complete run, in order.
    QStringList overflowWarnings() const;
};

} // namespace gw
