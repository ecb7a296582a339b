/*
 * Every open goes through one replaceable function kept in a function-local static, so a test can
 * swap the desktop hand-off and restore it.
 */
#include "app/startup/Misc.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

TMisc::Opener& opener() {
    static TMisc::Opener desktopOpener = [](const QUrl& target) {
        return QDesktopServices::openUrl(target);
    };
    return desktopOpener;
}

} // namespace

bool TMisc::Open(const QString& sCommand) {
    // A path that exists becomes a local file URL, so it is opened as that file; any other text is
    // parsed as user input, such as a web address.
    const QUrl target =
        QFileInfo::exists(sCommand) ? QUrl::fromLocalFile(sCommand) : QUrl::fromUserInput(sCommand);
    return opener()(target);
}

TMisc::Opener TMisc::setOpener(Opener replacement) {
    // std::exchange installs the replacement and hands back the previous opener in one step.
    return std::exchange(opener(), std::move(replacement));
}

QString OpenFailedMessage(const QString& sCommand) {
    // Only an existing path is converted to native separators; other text is shown exactly as
    // given.
    const QString shown =
        QFileInfo::exists(sCommand) ? QDir::toNativeSeparators(sCommand) : sCommand;
    return QStringLiteral("No program on this desktop opens\n%1\nPlease open it by hand.")
        .arg(shown);
}
