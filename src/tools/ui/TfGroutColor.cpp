/*
 * A tool window with a colour box, a colour dialog, the colour's text and Apply and Close buttons.
 * The box opens the dialog at the current colour, and a selected colour comes back through
 * setColor, which repaints the swatch and the label. Apply writes the colour into the render
 * options and draws the final picture as long work. finish then puts the finished picture into the
 * main view's target.
 */
#include "tools/ui/TfGroutColor.h"

#include "base/ui/ToolWindow.h"
#include "output/DrawModes.h"
#include "tools/InfoText.h"
#include "tools/ui/MessageBoxes.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <memory>

TfGroutColor::TfGroutColor(MosaicEditor& editor, LongWork runLongWork, QWidget* parent)
    : QWidget(parent, Qt::Tool), editor_(editor), runLongWork_(std::move(runLongWork)) {
    setObjectName(QStringLiteral("TfGroutColor"));
    MakeOwnedToolWindow(this);
    setWindowTitle(QStringLiteral("Change Grout Color"));

    auto* caption = new QLabel(QStringLiteral("Grout Color"), this);
    colorBox_ = new QPushButton(this);
    colorBox_->setObjectName(QStringLiteral("ColorBox_grout"));
    colorBox_->setIconSize(QSize(96, 16));
    dialog_ = new QColorDialog(this);
    dialog_->setObjectName(QStringLiteral("ColorDialog_grout"));
    dialog_->setWindowTitle(QStringLiteral("Grout Color"));
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("Label_groutcolor"));
    auto* apply = new QPushButton(QStringLiteral("Apply "), this);
    apply->setObjectName(QStringLiteral("Button_apply"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Button_close"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(caption, 0, 0);
    layout->addWidget(colorBox_, 0, 1);
    layout->addWidget(label_, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addWidget(close);
    layout->addLayout(buttons, 2, 0, 1, 2);
    setFixedSize(300, 130);
    // Paints the swatch and the label once, so the window never shows an empty box; color_ starts
    // white.
    setColor(color_);

    connect(colorBox_, &QPushButton::clicked, this, [this] {
        dialog_->setCurrentColor(color_);
        // open() makes the dialog modal to this window without blocking; colorSelected arrives
        // only when the user confirms with OK.
        dialog_->open();
    });
    connect(dialog_, &QColorDialog::colorSelected, this, &TfGroutColor::setColor);
    connect(apply, &QPushButton::clicked, this, &TfGroutColor::apply);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
}

void TfGroutColor::showForProject() {
    setColor(QColor::fromRgba(editor_.targets().options.GroutColor));
    show();
    raise();
}

void TfGroutColor::setColor(const QColor& color) {
    color_ = color;
    QPixmap swatch(colorBox_->iconSize());
    swatch.fill(color_);
    colorBox_->setIcon(QIcon(swatch));
    label_->setText(RgbText(color_.rgba()));
}

void TfGroutColor::apply() {
    if (editor_.busy()) return;
    const EditTargets& t = editor_.targets();
    // The old options are kept so they can be restored if the work cannot start.
    const TRenderOptions before = t.options;
    ApplyGroutColor(t.options, color_.rgba());
    // The drawing is shared between the work and the finishing call, which runs later; the shared
    // pointer keeps it alive for both.
    auto drawing = std::make_shared<FinalDrawing>();
    const bool started = runLongWork_(
        [inputs = editor_.drawInputs(), scale = editor_.previewScale(),
         screenScale = t.view.screenScale(), drawing](const Progress& progress) {
            *drawing = DrawFinalPicture(inputs, scale, screenScale, progress);
            return drawing->result;
        },
        [this, drawing](const IoResult&) { finish(*drawing); });
    // Other long work runs: the project keeps its colours until the user applies again.
    if (!started) t.options = before;
}

void TfGroutColor::finish(const FinalDrawing& drawing) {
    // A cancelled drawing leaves the view untouched, while the options already hold the new
    // colour.
    if (drawing.result.cancelled) return;
    DrawTarget& view = editor_.targets().view;
    view.setSize(drawing.size);
    view.bitmap() = drawing.bitmap;
    view.bitmapChanged();
    // The view now shows the final mode, so the editor is told, and viewRedrawn lets the main
    // window show it.
    editor_.setViewMode(dmFinal);
    emit viewRedrawn();
    // A drawing that failed without being cancelled still puts what it returned into the view
    // before the error is shown.
    if (!drawing.result)
        ShowMessage(this, QMessageBox::Critical, windowTitle(), drawing.result.message);
}
