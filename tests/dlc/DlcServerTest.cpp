/*
 * Tests which content addresses may be asked, and how the server address is read from settings or
 * from the environment.
 */
#include "app/content/DlcServer.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(DlcAddressRefusal, OnlyHttpsOrThisMachine) {
    struct Case {
        const char* address;
        bool allowed;
    };
    // https is allowed for any host and port, in either case; plain http only for 127.x.x.x,
    // localhost and ::1; other schemes, relative paths and the empty address are refused.
    const Case cases[] = {
        {"https://content.example/dlc/qdrn7/cld.txt", true},
        {"HTTPS://content.example:8443/x", true},
        {"http://127.0.0.1:8080/dlc/qdrn7/cld.txt", true},
        {"http://127.9.9.9/x", true},
        {"http://localhost/x", true},
        {"http://[::1]:81/x", true},
        {"http://content.example/dlc/qdrn7/cld.txt", false},
        {"http://192.168.1.5/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"/dlc/qdrn7/cld.txt", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!DlcAddressRefusal(QUrl(c.address)).has_value(), c.allowed) << c.address;
    EXPECT_EQ(*DlcAddressRefusal(QUrl("http://content.example/x")),
              "Content is fetched only over https; \"http://content.example/x\" is refused.");
}

TEST(DlcServer, TheSettingAndTheEnvironmentNameIt) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("settings.ini"), QSettings::IniFormat);
    EXPECT_EQ(DlcServerFrom(settings), "");
    settings.setValue(DlcServerSetting, " https://content.example/ ");
    // Spaces around the setting and a trailing slash are removed.
    EXPECT_EQ(DlcServerFrom(settings), "https://content.example");

    // With the variable set, ConfiguredDlcServer returns its value without the trailing slash; the
    // variable is unset again for the other tests.
    qputenv(DlcServerVariable, "http://127.0.0.1:4567/");
    EXPECT_EQ(ConfiguredDlcServer(), "http://127.0.0.1:4567");
    qunsetenv(DlcServerVariable);
}
