#pragma once
// The keys of a command: the platform's standard ones first, then the ones this program has
// always used, so both work on every desktop.

#include <QKeySequence>
#include <QList>

// The platform's keys for standard followed by each of also that is not among them.
QList<QKeySequence> PlatformKeysAnd(QKeySequence::StandardKey standard,
                                    const QList<QKeySequence>& also);
