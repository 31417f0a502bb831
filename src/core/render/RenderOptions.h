/*
 * Plain settings for the page renderer, each with its default: whether to draw boxes, answer keys,
 * partial answers, the title, body, clues, words and bonus, plus separator choices. fromSettings
 * builds one from a Settings value.
 */
#pragma once

#include <QChar>
#include <QString>

namespace gw {

struct Settings;

// The settings the page renderer reads.
struct RenderOptions
{
    bool useBoxes = true;
    int boxColor = 0;
    bool answerKey = false;
    bool partialAnswer = false;
    bool partialLetters = false;
    QString letters;
    bool printTitle = true;
    bool printBody = true;
    bool printClues = true;
    bool printWords = true;
    bool printBonus = true;
    bool sepDash = false;
    bool sepSlash = false;
    bool sepPlus = false;
    bool sepStar = false;
    bool sepOther = false;
    QChar sepChar = QLatin1Char(' ');
    QString puzzleFilesDir;

    static RenderOptions fromSettings(const Settings &settings);
};

} // namespace gw
