/*
 * The "Image Editor" window, on one tile of the edited library at a time. present stores the tile
 * and calls prepare. prepare loads the tile's photograph, shows the ready picture or else the
 * photograph, and resets the crop frame. computeCrop turns the frame's rectangle in photo
 * coordinates into the preview, and runs after prepare and after each drag ends. "Crop" also puts
 * that preview in the tile's place. "Apply Crop" writes the crop into the library through
 * ApplyTileCrop and announces the tile with tileCropped.
 */
#include "tilelib/ui/TfImageViewer.h"

#include "base/ui/Messages.h"
#include "base/ui/ToolWindow.h"
#include "tilelib/ReadyPicture.h"
#include "tilelib/TileCrop.h"
#include "tilelib/TileLib.h"
#include "tilelib/ui/CropFrameView.h"
#include "tilelib/ui/FittedPicture.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int PictureSide = 180;

QLabel* picture(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(PictureSide, PictureSide);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

TfImageViewer::TfImageViewer(QWidget* owner, TTilelib& lib)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint), lib_(lib),
      Image_view(new CropFrameView(this)), Image1(picture("Image1", this)),
      Image2(picture("Image2", this)) {
    setObjectName(QStringLiteral("TfImageViewer"));
    MakeOwnedToolWindow(this);
    setWindowTitle(QStringLiteral("Image Editor"));
    resize(605, 480);

    QPushButton* reload = button(QStringLiteral("Reload"), "Button_reload", this);
    QPushButton* crop = button(QStringLiteral("Crop"), "Button_crop", this);
    QPushButton* apply = button(QStringLiteral("Apply Crop"), "Button_applycrop", this);
    apply->setToolTip(QStringLiteral("Make the crop the tile's picture"));
    QPushButton* close = button(QStringLiteral("Close"), "Button_close", this);

    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel(QStringLiteral("Tile"), this));
    side->addWidget(Image1);
    side->addWidget(new QLabel(QStringLiteral("Crop preview"), this));
    side->addWidget(Image2);
    side->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {reload, crop, apply}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(6);
    grid->addWidget(Image_view, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    grid->addLayout(side, 0, 1);
    grid->addLayout(buttons, 1, 0, 1, 2);

    // "Reload" reads the photograph and ready picture from the library again and resets the frame,
    // dropping any unapplied drag.
    connect(reload, &QPushButton::clicked, this, &TfImageViewer::prepare);
    connect(crop, &QPushButton::clicked, this, &TfImageViewer::showCrop);
    connect(apply, &QPushButton::clicked, this, &TfImageViewer::applyCrop);
    connect(close, &QPushButton::clicked, this, &TfImageViewer::close);
    // The preview is recomputed only when a drag ends, not on every move.
    connect(Image_view, &CropFrameView::frameReleased, this, &TfImageViewer::computeCrop);
}

void TfImageViewer::present(int tile) {
    // tile_ must be set before prepare, which reads it; it starts at -1 until the first present.
    tile_ = tile;
    show();
    // prepare runs after show, so setPhoto reads the device pixel ratio of the window as shown.
    prepare();
    raise();
}

void TfImageViewer::prepare() {
    // A photograph that cannot be loaded gives a null image, which leaves the view blank.
    photo_ = QImage(lib_.GetsourceName(tile_));
    QImage ready; // stays empty for a picture that cannot be read: the photograph is shown
    ReadReadyPicture(lib_, tile_, ready);
    ShowFitted(Image1, ready.isNull() ? photo_ : ready);
    // The frame's aspect comes from the library's configured tile width and height in pixels.
    Image_view->setPhoto(photo_, QSize(lib_.cfg.widthPx, lib_.cfg.heightPx));
    // The preview is refreshed at once, so it matches the newly placed frame.
    computeCrop();
}

void TfImageViewer::computeCrop() {
    // The crop uses the frame's rectangle in the photograph's own coordinates, not in the view's
    // scaled pixels.
    crop_ = CropPreview(photo_, Image_view->frame().photoRect(),
                        QSize(lib_.cfg.widthPx, lib_.cfg.heightPx));
    ShowFitted(Image2, crop_);
}

void TfImageViewer::showCrop() {
    computeCrop();
    // Unlike the preview, this replaces the tile picture on the left until the next prepare.
    ShowFitted(Image1, crop_);
}

void TfImageViewer::applyCrop() {
    // On failure only a warning is shown; the previews and the editor stay as they were.
    if (const IoResult applied = ApplyTileCrop(lib_, tile_, Image_view->frame().photoRect());
        !applied) {
        ShowWarning(this, applied.message);
        return;
    }
    showCrop();
    // LibraryWindows routes this to the editor's fillList, so its list shows the new picture.
    emit tileCropped(tile_);
}
