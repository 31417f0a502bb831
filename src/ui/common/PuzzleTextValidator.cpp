/*
 * Removes every character that Windows-1252 cannot encode and keeps the cursor among the same
 * surviving characters.
 */
#include "ui/common/PuzzleTextValidator.h"

#include "core/text/Cp1252.h"

namespace gw {

QValidator::State PuzzleTextValidator::validate(QString &input, int &pos) const
{
    if (Cp1252::canEncode(input))
        return Acceptable;
    QString kept;
    int keptBeforeCursor = 0;
    for (int i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        // A surrogate pair is never held; both halves go.
        if (!c.isSurrogate() && Cp1252::canEncode(QString(c))) {
            kept += c;
            // For "aЖb" with the cursor at 2, this keeps "ab" and puts the cursor at 1.
            if (i < pos)
                ++keptBeforeCursor;
        }
    }
    input = kept;
    pos = keptBeforeCursor;
    return Acceptable;
}

} // namespace gw
