#pragma once

#include <QString>
#include <QStringList>

namespace gw {

// The list text an entry is compared by: the paper part of a layout entry
// (from the blank before "(Custom" to the end, and every "(Letter)",
// "(Legal)", "(A4)", "(A5)", "(B5)", "(Executive)") removed, then trimmed.
QString uniqueNameKey(const QString &entry);

// Gives a copied or imported shape, layout or puzzle a name no list entry
// has: the candidate itself, else the candidate followed by " (n)" for the
// first n = 1..99 that is free; the candidate itself when all are taken.
// With a field size (`maxLength` >= 0) every name is made to fit it: the
// candidate is cut to it, and a numbered name cuts the candidate so that
// " (n)" still fits, so the name stays unique once stored.
QString makeUniqueName(const QString &candidate, const QStringList &entries, qsizetype maxLength = -1);

} // namespace gw
