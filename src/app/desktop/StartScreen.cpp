/*
 * Builds the start screen once: a fitted splash picture, the product's version lines and four
 * buttons. Start Mosaic closes it, and the web site and forum buttons open their addresses on the
 * desktop. Free DLC hides the screen and emits freeDlcAsked for its owner to act on. present shows
 * it centred on the owner.
 */
#include "app/desktop/StartScreen.h"

#include "app/desktop/FitPicture.h"
#include "app/desktop/OpenWithDesktop.h"
#include "app/desktop/WindowPlacement.h"
#include "app/shell/DesktopSettings.h"
#include "app/shell/ProductTexts.h"
#include "base/ui/ToolWindow.h"
#include "resources/PackagedResources.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Tfstartscreen::Tfstartscreen(QWidget* owner, const WebAddresses& addresses) : QWidget(owner) {
    setObjectName(QStringLiteral("Tfstartscreen"));
    CloseOnEscape(this);
    setWindowTitle(ProductTexts::Name);
    MakeToolWindow(this, true);
    resize(876, 505);
    // Registered before the splash picture is read from the packaged resources below.
    RegisterPackagedResources();

    auto* splash = new FitPicture(this);
    splash->setObjectName(QStringLiteral("Image_splash"));
    // The splash area has a fixed size and does not follow the window's size.
    splash->setFixedSize(640, 480);
    splash->setPicture(QImage(PackagedResource::Picture(1)));

    auto* info = new QGroupBox(QStringLiteral("Version Info"), this);
    auto* infoLines = new QVBoxLayout(info);
    auto* name = new QLabel(ProductTexts::Name, info);
    QFont large = name->font();
    large.setPointSize(18);
    large.setBold(true);
    name->setFont(large);
    infoLines->addWidget(name);
    for (const QString& line : {ProductTexts::Version, ProductTexts::StartDate,
                                ProductTexts::StartLine1, ProductTexts::StartLine2})
        infoLines->addWidget(new QLabel(line, info));

    auto* start = new QPushButton(QStringLiteral("Start Mosaic"), this);
    start->setObjectName(QStringLiteral("bt_start"));
    start->setDefault(true);
    auto* website = new QPushButton(QStringLiteral("Visit Website"), this);
    auto* forum = new QPushButton(QStringLiteral("Visit Forum"), this);
    auto* freeDlc = new QPushButton(QStringLiteral("Free DLC"), this);
    freeDlc->setObjectName(QStringLiteral("bt_freedlc"));

    auto* side = new QVBoxLayout;
    side->addWidget(info);
    side->addStretch();
    for (QPushButton* button : {start, website, forum, freeDlc}) side->addWidget(button);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splash);
    layout->addLayout(side);

    connect(start, &QPushButton::clicked, this, &Tfstartscreen::close);
    connect(website, &QPushButton::clicked, this,
            [this, url = addresses.site] { OpenWithDesktop(this, url); });
    connect(freeDlc, &QPushButton::clicked, this, [this] {
        // The screen is hidden before the signal, so whatever the owner opens in response is not
        // covered by it.
        hide();
        emit freeDlcAsked();
    });
    connect(forum, &QPushButton::clicked, this,
            [this, url = addresses.forum] { OpenWithDesktop(this, url); });
}

void Tfstartscreen::present() {
    show();
    CenterOn(this, parentWidget());
    raise();
}
