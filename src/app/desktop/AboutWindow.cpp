#include "app/desktop/AboutWindow.h"

#include "app/desktop/FitPicture.h"
#include "app/desktop/OpenWithDesktop.h"
#include "app/desktop/WindowPlacement.h"
#include "app/shell/DesktopSettings.h"
#include "app/shell/ProductTexts.h"
#include "resources/PackagedResources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Creates one of the two pictures, named Image1 or Image2 after its number and loaded from the
// packaged picture of that number; the dialog is its parent and owns it.
FitPicture* packagedPicture(QWidget* parent, int number) {
    auto* picture = new FitPicture(parent);
    picture->setObjectName(QStringLiteral("Image%1").arg(number));
    picture->setPicture(QImage(PackagedResource::Picture(number)));
    return picture;
}

} // namespace

Tfabout::Tfabout(QWidget* owner, const WebAddresses& addresses) : QDialog(owner) {
    setObjectName(QStringLiteral("Tfabout"));
    setWindowTitle(QStringLiteral("About"));
    // Apart from the dialog flag, only the title, close-button, fixed-size and stay-on-top hints
    // are set.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(354, 371);
    // Runs before the pictures below are loaded from the packaged resources.
    RegisterPackagedResources();

    auto* name = new QLabel(ProductTexts::Name, this);
    QFont large = name->font();
    large.setPointSize(28);
    large.setBold(true);
    name->setFont(large);
    name->setAlignment(Qt::AlignCenter);
    auto* version = new QLabel(ProductTexts::AboutVersion, this);
    auto* released = new QLabel(ProductTexts::AboutReleased, this);
    for (QLabel* label : {version, released}) label->setAlignment(Qt::AlignCenter);

    auto* pictures = new QHBoxLayout;
    pictures->addWidget(packagedPicture(this, 1));
    pictures->addWidget(packagedPicture(this, 2));

    auto* home = new QPushButton(QStringLiteral("Visit Homepage"), this);
    auto* forum = new QPushButton(QStringLiteral("Visit forum"), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(home);
    buttons->addWidget(forum);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(version);
    layout->addWidget(released);
    // Stretch 1 gives the pictures row any height that the labels and buttons leave in the
    // fixed-size dialog.
    layout->addLayout(pictures, 1);
    layout->addLayout(buttons);

    // The address is copied into the lambda, so the button still works after the constructor's
    // addresses argument is gone.
    connect(home, &QPushButton::clicked, this,
            [this, url = addresses.home] { OpenWithDesktop(this, url); });
    connect(forum, &QPushButton::clicked, this,
            [this, url = addresses.forum] { OpenWithDesktop(this, url); });
    connect(close, &QPushButton::clicked, this, &Tfabout::close);
}

void Tfabout::present() {
    show();
    // Placed only once shown, then raised above other windows.
    CenterOn(this, parentWidget());
    raise();
}
