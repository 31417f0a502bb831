#pragma once

#include <QValidator>

namespace gw {

// Text fields take only what a puzzle can hold: characters outside
// Windows-1252 are dropped as they are typed or pasted.
class PuzzleTextValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

} // namespace gw
