#pragma once
// The content server: which one, and which addresses the downloader may reach.

#include <QString>
#include <QUrl>

#include <optional>

class QSettings;

// The environment variable that, when set, names the content server instead of the setting
// (tests point it at a server of their own).
inline constexpr char DlcServerVariable[] = "VERLANTO_DLC_SERVER";
// The setting that names the content server, in the program's user settings.
inline constexpr char DlcServerSetting[] = "DLC/Server";

// The server named in settings, without a trailing "/"; empty when none is set.
QString DlcServerFrom(const QSettings& settings);

// VERLANTO_DLC_SERVER when set and not empty, else the setting in the program's user settings.
QString ConfiguredDlcServer();

// Why the downloader will not reach address, if it will not: content comes only over https, or
// over plain http from this machine itself (a local mirror or a test server).
std::optional<QString> DlcAddressRefusal(const QUrl& address);
