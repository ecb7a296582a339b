/*
 * Keeps the platform's bindings first and appends the extra sequences, skipping duplicates.
 */
#include "base/ui/StandardKeys.h"

QList<QKeySequence> PlatformKeysAnd(QKeySequence::StandardKey standard,
                                    const QList<QKeySequence>& also) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    for (const QKeySequence& key : also)
        if (!keys.contains(key)) keys.append(key);
    return keys;
}
