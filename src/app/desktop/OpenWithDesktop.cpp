/*
 * Opens target through TMisc::Open, and warns over parent with its name when that fails.
 */
#include "app/desktop/OpenWithDesktop.h"

#include "app/desktop/Messages.h"
#include "app/startup/Misc.h"

void OpenWithDesktop(QWidget* parent, const QString& target) {
    if (!TMisc::Open(target)) ShowWarning(parent, OpenFailedMessage(target));
}
