#pragma once

// QScintilla's headers, which use Qt's "signals" and "slots" keywords; the
// project builds without them (QT_NO_KEYWORDS), so they are lent for these
// headers alone.
#ifndef signals
#define GW_LEND_SIGNALS
#define signals Q_SIGNALS
#endif
#ifndef slots
#define GW_LEND_SLOTS
#define slots Q_SLOTS
#endif

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#ifdef GW_LEND_SIGNALS
#undef signals
#undef GW_LEND_SIGNALS
#endif
#ifdef GW_LEND_SLOTS
#undef slots
#undef GW_LEND_SLOTS
#endif
