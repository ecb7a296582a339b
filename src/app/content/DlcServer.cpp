/*
 * Finds the configured content server and decides which addresses may be fetched. The environment
 * variable wins over the saved setting, and both are trimmed and stripped of trailing slashes.
 * DlcAddressRefusal lets through https to any host, but plain http only to this machine.
 */
#include "app/content/DlcServer.h"

#include <QHostAddress>
#include <QSettings>

namespace {

QString WithoutTrailingSlash(QString address) {
    while (address.endsWith('/')) address.chop(1);
    return address;
}

bool IsThisMachine(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

QString DlcServerFrom(const QSettings& settings) {
    return WithoutTrailingSlash(settings.value(DlcServerSetting).toString().trimmed());
}

QString ConfiguredDlcServer() {
    const QString fromEnvironment = qEnvironmentVariable(DlcServerVariable).trimmed();
    // A value of only spaces trims to empty and falls back to the setting.
    if (!fromEnvironment.isEmpty()) return WithoutTrailingSlash(fromEnvironment);
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, "Verlanto", "Verlanto");
    return DlcServerFrom(settings);
}

std::optional<QString> DlcAddressRefusal(const QUrl& address) {
    // An address without a host, such as a bare path, is refused before its scheme is looked at.
    if (!address.isValid() || address.host().isEmpty())
        return QStringLiteral("\"%1\" is no server address.").arg(address.toString());
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("https")) return std::nullopt;
    if (scheme == QLatin1String("http") && IsThisMachine(address.host())) return std::nullopt;
    return QStringLiteral("Content is fetched only over https; \"%1\" is refused.")
        .arg(address.toString());
}
