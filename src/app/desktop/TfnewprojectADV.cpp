/*
 * The wizard window that sets up a mosaic project: the user loads a source picture (picker,
 * overview press or drag and drop), picks a tile library and a pattern, sets size and render
 * options, crops the picture, paints cell priorities, previews and finally creates the mosaic. The
 * control handlers read the widgets through settings(), apply them to the shared Session's project
 * with NPA_SizeUpdate, then redo the crop and redraw the views. Previews and creations go through
 * startRun onto BackgroundWork. While it is busy, commandsFree() is false, updateEnabled disables
 * the project controls and shows the cancel buttons, and the results come back in finished
 * callbacks. NPA_Init fills the library and pattern lists and makes the first selections.
 */
#include "app/desktop/TfnewprojectADV.h"

#include "app/desktop/CropView.h"
#include "app/desktop/FileDialogs.h"
#include "app/desktop/FloatTrackBar.h"
#include "app/desktop/Messages.h"
#include "app/desktop/PictureView.h"
#include "app/desktop/Screenshots.h"
#include "app/desktop/WindowPlacement.h"
#include "app/flow/ColorRangeCharts.h"
#include "app/flow/ElapsedText.h"
#include "app/flow/NumberText.h"
#include "app/flow/Priority.h"
#include "app/flow/QualityReport.h"
#include "app/flow/QuickSave.h"
#include "app/flow/Session.h"
#include "app/flow/SizeReport.h"
#include "app/shell/DesktopSettings.h"
#include "base/BackgroundWork.h"
#include "base/WrittenText.h"
#include "base/ui/ToolWindow.h"
#include "output/DrawModes.h"
#include "pattern/PatternFile.h"
#include "pattern/ShapeSample.h"
#include "tilelib/LibraryTexts.h"
#include "tilelib/TileLibFolder.h"
#include "tilelib/ui/TfColorRangeViewer.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Compared against the dropped file's lowercased suffix, so "PNG" also passes; any other format is
// refused on drop.
const QStringList PictureSuffixes{"jpg", "jpeg", "bmp", "png"};
// Shown in the creation page's time label in place of an elapsed total when a creation run ends
// cancelled.
const QString CancelledRunText =
    QStringLiteral("Cancelled: the project is as it was before Create Mosaic.");
// Shown after a cell preview has finished if MosaicTooBig holds for the project's cfg.
const QString TooBigMessage =
    QStringLiteral("Mosaic size too big. render will not create the mosaic");

// The one local picture file of a drag, if it carries one.
QString droppedPicture(const QMimeData* mime) {
    // A drag with no URLs or with several yields an empty string, so a multi-file drop is refused
    // whole rather than taking the first file.
    if (!mime->hasUrls() || mime->urls().size() != 1) return {};
    // A URL that is not a local file gives an empty path, whose empty suffix then fails the check
    // below.
    const QString file = mime->urls().first().toLocalFile();
    return PictureSuffixes.contains(QFileInfo(file).suffix().toLower()) ? file : QString();
}

// "TfnewprojectADV-3-size-and-pattern": the window's class, the page's number and caption.
QString pageFileName(int number, const QString& caption) {
    // Only spaces become hyphens; for example number 3 and caption "Size and Pattern" give
    // "TfnewprojectADV-3-size-and-pattern".
    QString slug = caption.toLower().trimmed();
    slug.replace(QLatin1Char(' '), QLatin1Char('-'));
    return QStringLiteral("TfnewprojectADV-%1-%2").arg(number).arg(slug);
}

// Fills list with names and makes row current without a click's consequences (-1: none).
void RefillList(QListWidget* list, const QStringList& names, int row) {
    // The list emits no signals while it is emptied, refilled and given its row, so listeners
    // never see the in-between states; the blocker lifts when it goes out of scope.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(names);
    // A row of -1, from indexOf not finding the remembered name, leaves no current row.
    list->setCurrentRow(row);
}

// A picture drawn for logical size at the display's scale factor.
QImage atScale(QImage picture, double scale) {
    // The pixel size stays the same, so at scale 2 a 400x300 picture lays out as 200x150 logical
    // pixels.
    picture.setDevicePixelRatio(scale);
    return picture;
}

} // namespace

// The screen scale is taken once, here, and every picture this window draws or shows is made at
// that scale. The layout puts the page tabs above a right-aligned Back/Next row.
TfnewprojectADV::TfnewprojectADV(Session& session, const AppFolders& folders, BackgroundWork& work,
                                 QWidget* owner)
    : QWidget(owner, Qt::Dialog), session_(session), folders_(folders), work_(work), form_(this),
      CellViewMode(dmSourceColor), PriorityViewMode(PriorityViewModeFor(false)),
      mainformScreenScale(devicePixelRatioF()) {
    setObjectName(QStringLiteral("TfnewprojectADV"));
    CloseOnEscape(this);
    setWindowTitle(QStringLiteral("Create Mosaic Project"));
    setAcceptDrops(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->addWidget(form_.tab1);
    auto* steps = new QHBoxLayout;
    steps->addStretch(1);
    steps->addWidget(form_.bt_back);
    steps->addWidget(form_.bt_next);
    column->addLayout(steps);
    // setGroutColor also paints the picker button, so the button shows the default grout colour
    // from the start.
    setGroutColor(DefaultRenderOptions().GroutColor);

    // Every interactive child of every page goes into projectControls_, which updateEnabled turns
    // off during a run. The cancel buttons, the unit combo box and the PPI box are left out and
    // keep their state.
    for (int i = 0; i < WizardPage::Count; ++i)
        for (QWidget* w : form_.tab1->widget(i)->findChildren<QWidget*>()) {
            const bool control =
                qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                qobject_cast<QAbstractSlider*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                qobject_cast<QTabWidget*>(w) || qobject_cast<CropView*>(w) ||
                qobject_cast<PictureView*>(w);
            const bool runControl = w == form_.C_MosaicUnit || w == form_.E_MosaicPPI ||
                                    w == form_.bt_cancelCreate || w == form_.bt_cancelPreview;
            if (control && !runControl) projectControls_ << w;
        }
    connectControls();
    // Each start and end of background work enables or disables the controls again.
    connect(&work_, &BackgroundWork::busyChanged, this, &TfnewprojectADV::updateEnabled);
    updateEnabled();
    // currentChanged does not fire for the starting page, so Back and Next are set up for it here.
    onPageChanged(form_.tab1->currentIndex());
    // Activating the layout first makes minimumSizeHint reflect the laid-out pages before the size
    // is fixed.
    layout()->activate();
    // 678 x 495 where the fonts allow; wider when every page tab needs it.
    const int tabsWidth = form_.tab1->tabBar()->sizeHint().width() + 8;
    // For example, a tab bar hint of 700 gives a width of at least 708; the size is then fixed, so
    // the user cannot resize the window.
    setFixedSize(minimumSizeHint().expandedTo(QSize(std::max(678, tabsWidth), 495)));
}

TfnewprojectADV::~TfnewprojectADV() = default;

// ---- wiring ------------------------------------------------------------------------------------

void TfnewprojectADV::connectControls() {
    WizardForm& f = form_;
    connect(f.tab1, &QTabWidget::currentChanged, this, &TfnewprojectADV::onPageChanged);
    // Back and Next step one page; onPageChanged disables them on the first and last pages.
    connect(f.bt_back, &QPushButton::clicked, this,
            [&f] { f.tab1->setCurrentIndex(f.tab1->currentIndex() - 1); });
    connect(f.bt_next, &QPushButton::clicked, this,
            [&f] { f.tab1->setCurrentIndex(f.tab1->currentIndex() + 1); });

    // All three ways of choosing a picture go through onPickPicture, which does nothing while a
    // run is going.
    connect(f.Button_loadMainimage, &QPushButton::clicked, this, &TfnewprojectADV::onPickPicture);
    connect(f.BT_loadmainimage, &QPushButton::clicked, this, &TfnewprojectADV::onPickPicture);
    connect(f.npa_mainimageOV, &PictureView::pressed, this, &TfnewprojectADV::onPickPicture);
    // itemClicked, not a row change, so the rows set in code (refills, going back after a failed
    // load) do not load a library again.
    connect(f.lb_imgliblist, &QListWidget::itemClicked, this, &TfnewprojectADV::onLibraryClicked);
    connect(f.Button7, &QPushButton::clicked, this, &TfnewprojectADV::onColorRange);
    connect(f.Button8, &QPushButton::clicked, this, &TfnewprojectADV::onColorRange);

    connect(f.lbPatterns, &QListWidget::itemClicked, this, &TfnewprojectADV::onPatternClicked);
    connect(f.ListBox1, &QListWidget::itemClicked, this, &TfnewprojectADV::onTileShapeClicked);
    // Switching between the grid and circle pattern pages changes the size settings, as settings()
    // reads the current page.
    connect(f.TabPattern, &QTabWidget::currentChanged, this,
            &TfnewprojectADV::onSizeSettingChanged);
    for (QSpinBox* box : {f.sbhcc, f.sbvcc, f.sb_circleCount, f.sb_commonDivisor, f.E_MosaicPPI})
        connect(box, &QSpinBox::valueChanged, this, &TfnewprojectADV::onSizeSettingChanged);
    for (QDoubleSpinBox* box : {f.SpinBox_horzGap, f.SpinBox_vertgap, f.sb_rstart, f.sb_rinc,
                                f.sb_cellSpace, f.sb_rotateStart, f.sb_rotatestep})
        connect(box, &QDoubleSpinBox::valueChanged, this, &TfnewprojectADV::onSizeSettingChanged);
    connect(f.C_MosaicUnit, &QComboBox::currentIndexChanged, this,
            &TfnewprojectADV::onSizeSettingChanged);
    // These two also redraw the shape sample, unlike the other size settings.
    for (QDoubleSpinBox* box : {f.sbcellwd, f.sb_SrcColorEnhance})
        connect(box, &QDoubleSpinBox::valueChanged, this, &TfnewprojectADV::onCapSizeChanged);
    connect(f.Button3, &QPushButton::clicked, this, &TfnewprojectADV::onUpdatePreview);
    connect(f.Button6, &QPushButton::clicked, this, &TfnewprojectADV::onUpdatePreview);

    // Button4 draws the preview into the cell preview view; Button5 sends it out through
    // mainViewPicture.
    connect(f.Button4, &QPushButton::clicked, this,
            [this] { NPA_Preview(PreviewTarget::CellPreview); });
    connect(f.Button5, &QPushButton::clicked, this,
            [this] { NPA_Preview(PreviewTarget::MainView); });
    for (QPushButton* b : {f.bt_cellpreview_QS, f.Button2})
        connect(b, &QPushButton::clicked, this, &TfnewprojectADV::onQuickSave);
    for (QPushButton* b : {f.bt_cellpreview_QL, f.Button1})
        connect(b, &QPushButton::clicked, this, &TfnewprojectADV::onQuickLoad);
    // A press on the cell preview draws it again.
    connect(f.Image_CellPreview, &PictureView::pressed, this, &TfnewprojectADV::drawCellPreview);

    connectCropView();
    connectPriorityPage();
    connectOptionsPage();
}

void TfnewprojectADV::connectCropView() {
    CropView* view = form_.Img_maincrop;
    // A fresh auto crop for the project's pixel size, drawn at once.
    connect(form_.BT_autocrop, &QPushButton::clicked, this, [this] {
        NPA_AutoCrop();
        NPA_ShowCrop();
    });
    // Press, move and release drive cropDrag_. Leaving the view only ends the drag, without the
    // size update and full-size image that a release brings.
    connect(view, &CropView::pressed, this, &TfnewprojectADV::onCropPressed);
    connect(view, &CropView::moved, this, &TfnewprojectADV::onCropMoved);
    connect(view, &CropView::released, this, &TfnewprojectADV::onCropReleased);
    connect(view, &CropView::left, this, [this] { cropDrag_.end(); });
    connect(view, &CropView::arrowKey, this, &TfnewprojectADV::onCropArrowKey);
}

void TfnewprojectADV::connectPriorityPage() {
    // Press and drag both paint, so a stroke paints each cell it passes over.
    connect(form_.Image_Priority, &PictureView::pressed, this, &TfnewprojectADV::onPriorityPaint);
    connect(form_.Image_Priority, &PictureView::dragged, this, &TfnewprojectADV::onPriorityPaint);
    connect(form_.RB_Prishownumber, &QRadioButton::toggled, this,
            &TfnewprojectADV::onPriorityShowChanged);
    connect(form_.bt_PriorityReset, &QPushButton::clicked, this, [this] {
        // The view is redrawn only when ResetPriorities reports a change.
        if (ResetPriorities(session_.project)) drawPriorityView();
    });
    connect(form_.bt_PriorityFit, &QToolButton::clicked, this, &TfnewprojectADV::fitPriorityView);
    connect(form_.bt_PriorityZoomIn, &QToolButton::clicked, this, [this] { stepPriorityZoom(1); });
    connect(form_.bt_PriorityZoomOut, &QToolButton::clicked, this,
            [this] { stepPriorityZoom(-1); });
    // A wheel notch does half a button's step, as in the main view.
    connect(form_.Image_Priority, &PictureView::zoomWheel, this,
            [this](double notches) { stepPriorityZoom(notches / 2); });
    // A fitted picture follows its area's size.
    form_.priorityScroll->installEventFilter(this);
}

// Refits on a resize of the scroll area only while the view is fitted; a manual zoom clears
// priorityFitted_, so later resizes keep that zoom. The event is always passed on, never consumed.
bool TfnewprojectADV::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_.priorityScroll && event->type() == QEvent::Resize && priorityFitted_)
        fitPriorityView();
    return QWidget::eventFilter(watched, event);
}

void TfnewprojectADV::connectOptionsPage() {
    WizardForm& f = form_;
    // Ties a track bar to its value label; the label is the connection's context, so the
    // connection ends with the label.
    const auto numberLabel = [](FloatTrackBar* bar, QLabel* label) {
        connect(bar, &FloatTrackBar::changed, label,
                [label](double value) { label->setText(FormatNumber(value)); });
    };
    numberLabel(f.tb_coloradj, f.Lb_colorenhance);
    numberLabel(f.tb_alphablend, f.lb_alphablend);
    numberLabel(f.TrackBar_Randomlevel, f.lb_randomlevel);
    // The dither label shows a whole percentage instead of a plain number.
    connect(
        f.TrackBar_dither, &FloatTrackBar::changed, f.Label_ditherLevel,
        [label = f.Label_ditherLevel](double value) { label->setText(WholePercentText(value)); });
    connect(f.colorpicker1, &QPushButton::clicked, this, &TfnewprojectADV::onGroutColorClicked);
    connect(f.ButtonStartMosaic, &QPushButton::clicked, this, &TfnewprojectADV::onCreateMosaic);
    // Cancel goes straight to the background work. These buttons stay out of projectControls_ and
    // are shown only while a run is going.
    for (QPushButton* cancel : {f.bt_cancelCreate, f.bt_cancelPreview})
        connect(cancel, &QPushButton::clicked, &work_, &BackgroundWork::requestCancel);
}

// ---- operations --------------------------------------------------------------------------------

void TfnewprojectADV::NPA_Init() {
    // Must run once after construction, before the lists hold anything. It picks the first
    // library, and the third pattern if there are at least three, then takes the tile shape from
    // the pattern's first cell group. ready_ is set only at the end.
    WizardForm& f = form_;
    QStringList names;
    // Fills names for display and lb_imgliblist_fullname in parallel, so row i of the list is the
    // folder at index i of the full names.
    ListTileLibs(folders_.builtinTilelibs, folders_.userTilelibs, names, f.lb_imgliblist_fullname);
    f.lb_imgliblist->addItems(LibraryListTexts(names, f.lb_imgliblist_fullname));
    if (f.lb_imgliblist->count() > 0) {
        f.lb_imgliblist->setCurrentRow(0);
        NPA_SelectTileLib(0);
    }
    names.clear();
    ListPatternFiles(folders_.builtinPatterns, folders_.userPatterns, names, f.lbPatterns_fullname);
    f.lbPatterns->addItems(names);
    // Row 2 is picked only when at least three patterns are listed; with fewer, no pattern is
    // loaded here.
    if (f.lbPatterns->count() > 2) {
        f.lbPatterns->setCurrentRow(2);
        NPA_SelectPattern(2);
    }
    CurrentTileShape = session_.project.patterncfg.CellGroup[0][0].CellShape;
    NPA_DrawShapeSample();
    NPA_SizeUpdate();
    {
        const QSignalBlocker quiet(f.ListBox1);
        f.ListBox1->setCurrentRow(0);
    }
    // Drawn again once NPA_SizeUpdate has applied the size settings to the project, which the
    // first drawing came before.
    NPA_DrawShapeSample();
    ready_ = true;
}

void TfnewprojectADV::NPA_RefreshLists() {
    WizardForm& f = form_;
    // The chosen library and pattern are remembered by full name before the refill, so the rows
    // follow them even if the list order changes. A name no longer listed leaves no row.
    const QString library = f.lb_imgliblist_fullname.value(f.lb_imgliblist->currentRow());
    const QString pattern = f.lbPatterns_fullname.value(f.lbPatterns->currentRow());
    QStringList names;
    ListTileLibs(folders_.builtinTilelibs, folders_.userTilelibs, names, f.lb_imgliblist_fullname);
    RefillList(f.lb_imgliblist, LibraryListTexts(names, f.lb_imgliblist_fullname),
               f.lb_imgliblist_fullname.indexOf(library));
    names.clear();
    ListPatternFiles(folders_.builtinPatterns, folders_.userPatterns, names, f.lbPatterns_fullname);
    RefillList(f.lbPatterns, names, f.lbPatterns_fullname.indexOf(pattern));
    // The library editor saves the stock with the library: read it again for the library the
    // search reads, if that is the chosen one.
    if (commandsFree() && !library.isEmpty() &&
        QDir(session_.projectLibrary.rootFolder()) == QDir(library))
        loadStock(library);
}

void TfnewprojectADV::loadStock(const QString& folder) {
    // stockLoaded_ records whether the read succeeded; updateStockOption then enables the Use
    // stock box or clears it.
    stockLoaded_ = LoadLibraryStock(session_.projectStock, folder);
    updateStockOption();
}

void TfnewprojectADV::loadFirstPicture(const QString& packagedPicture) {
    // A packaged picture that cannot be opened is skipped without a message.
    QFile picture(packagedPicture);
    if (!picture.open(QIODevice::ReadOnly)) return;
    NPA_LoadMainImage(picture, picture.fileName());
}

void TfnewprojectADV::showOwnedBy(QWidget* owner) {
    // Reparents only when the owner differs, since setParent hides the widget. show() then brings
    // it back.
    if (owner && parentWidget() != owner) setParent(owner, Qt::Dialog);
    if (owner) CenterOn(this, owner);
    show();
    raise();
    activateWindow();
}

void TfnewprojectADV::NPA_LoadMainImage(const QString& fileName) {
    // Both overloads give the source the crop view's size and the screen scale before loading, so
    // its zoom image is made for that view.
    if (!commandsFree()) return;
    session_.source.setView(CropViewSize, mainformScreenScale);
    pictureLoaded(session_.source.load(fileName));
}

void TfnewprojectADV::NPA_LoadMainImage(QIODevice& stream, const QString& name) {
    // An empty stream is refused without a message, like a load attempted during a run.
    if (!commandsFree() || stream.size() == 0) return;
    session_.source.setView(CropViewSize, mainformScreenScale);
    pictureLoaded(session_.source.load(stream, name));
}

// On failure only the error is shown and the views keep the previous picture. On success the zoom
// image goes to both the crop view and the overview, and the crop is redone for the project's
// pixel size.
void TfnewprojectADV::pictureLoaded(const IoResult& loaded) {
    if (!loaded) {
        ShowError(this, loaded.message);
        return;
    }
    const QImage zoom = atScale(session_.source.zoomImage(), mainformScreenScale);
    form_.Img_maincrop->setZoomImage(zoom);
    form_.npa_mainimageOV->setPicture(zoom);
    form_.lb_miSize->setText(FileSizeText(session_.source.original().size()));
    NPA_AutoCrop();
    NPA_ShowCrop();
    // A picture read only in part (a JPEG cut short) is shown, and the user hears why it looks so.
    if (!loaded.message.isEmpty()) ShowInformation(this, loaded.message);
}

// The preview image is read first; a missing preview counts as a failure before the library data
// is touched. On failure the list row goes back quietly to libraryIndex_, the library still
// loaded.
void TfnewprojectADV::NPA_SelectTileLib(int index) {
    const QString folder = form_.lb_imgliblist_fullname.value(index);
    const QImage preview(LibPreviewFile(folder));
    IoResult loaded =
        preview.isNull()
            ? IoResult::failure(QStringLiteral("The library preview %1 cannot be read.")
                                    .arg(QDir::toNativeSeparators(LibPreviewFile(folder))))
            : session_.projectLibrary.LoadTilelib(LibDataFile(folder));
    if (!loaded) {
        ShowError(this, loaded.message);
        const QSignalBlocker quiet(form_.lb_imgliblist);
        form_.lb_imgliblist->setCurrentRow(libraryIndex_);
        return;
    }
    libraryIndex_ = index;
    loadStock(folder);
    // The tile count comes from the library's data file, read apart from the loaded library.
    form_.Lb_tileLibCount->setText(
        QStringLiteral("Tile Count: %1").arg(ReadLibCount(LibDataFile(folder))));
    form_.Img_imglibpreview->setPicture(preview);
}

// The pattern loads into a copy, so a failed load leaves the project's pattern as it was. The
// preview is the pattern file's full name with ".jpg" appended. It returns whether the pattern was
// taken.
bool TfnewprojectADV::NPA_SelectPattern(int index) {
    const QString file = form_.lbPatterns_fullname.value(index);
    const QString previewFile = file + QStringLiteral(".jpg");
    const QImage preview(previewFile);
    TpatternCfg pattern = session_.project.patterncfg;
    PatternLoadResult loaded;
    if (preview.isNull())
        loaded = {false, QStringLiteral("The pattern preview %1 cannot be read.")
                             .arg(QDir::toNativeSeparators(previewFile))};
    else
        loaded = LoadPatternFile(file, pattern);
    if (!loaded.ok) {
        ShowError(this, loaded.message);
        const QSignalBlocker quiet(form_.lbPatterns);
        form_.lbPatterns->setCurrentRow(patternIndex_);
        return false;
    }
    patternIndex_ = index;
    session_.project.patterncfg = pattern;
    form_.Img_patternov->setPicture(preview);
    return true;
}

void TfnewprojectADV::NPA_DrawShapeSample() {
    const TprojectCFG& cfg = session_.project.cfg;
    // Skips when the cell width times height is not positive; the negated test also skips a NaN
    // product. A width of 0 gives 0 and returns.
    if (!(cfg.CellWdf * cfg.CellHtf > 0)) return;
    const QSize size = form_.Image_ShapeSample->size();
    // A logical 120x80 view at scale 1.5 gets a 180x120 pixel picture, and atScale makes it lay
    // out at 120x80 again.
    QImage sample(static_cast<int>(size.width() * mainformScreenScale),
                  static_cast<int>(size.height() * mainformScreenScale), QImage::Format_ARGB32);
    DrawCellShapeSample(sample, static_cast<float>(cfg.CellWdf), static_cast<float>(cfg.CellHtf),
                        CurrentTileShape);
    form_.Image_ShapeSample->setPicture(atScale(sample, mainformScreenScale));
}

void TfnewprojectADV::NPA_SizeUpdate() {
    // The settings are applied to the project first; the report is then built from the project.
    // Both size labels get the same text, opaque red when the mosaic is too big, black otherwise.
    ApplySizeSettings(settings(), session_.project);
    const SizeReport report = MakeSizeReport(session_.project);
    form_.Memo_sizeinfo->setPlainText(report.lines.join(QLatin1Char('\n')));
    for (QLabel* label : {form_.lb_mosaicSize, form_.lb_mosaicSize1}) {
        label->setText(report.label);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText,
                         QColor::fromRgba(report.tooBig ? 0xFFFF0000u : 0xFF000000u));
        label->setPalette(palette);
    }
}

void TfnewprojectADV::NPA_ReadOptions() {
    // Only the options part of the settings; the rest of the wizard's settings is not kept here.
    RenderOptions = settings().options;
}

void TfnewprojectADV::NPA_AutoCrop() {
    // The crop takes the aspect of the project's pixel width and height.
    session_.source.autoCrop(session_.project.cfg.WidthPx, session_.project.cfg.HeightPx);
}

void TfnewprojectADV::NPA_ShowCrop() {
    // Without a picture there is no crop to draw.
    if (session_.source.isEmpty()) return;
    // The overlay flag is true for every pattern type but the grid.
    form_.Img_maincrop->showCrop(CropOverlayOf(
        session_.source.cropRect(), session_.project.cfg.ProjectPatternType != PatternTypeGrid));
}

void TfnewprojectADV::MakeFullSize() {
    ::MakeFullSize(session_, observer());
    form_.Img_maincrop->setMainImagePreview(session_.mainImage);
}

void TfnewprojectADV::NPA_Preview(PreviewTarget target) {
    runPreview(target, {});
}

// Does nothing while busy or when the settings fail validation. The time label and previewElapsed_
// are cleared so the observer's stage totals start at zero. then runs only after a successful run.
void TfnewprojectADV::runPreview(PreviewTarget target, std::function<void()> then) {
    if (!commandsFree()) return;
    const WizardSettings wanted = settings();
    if (!settingsAccepted(wanted)) return;
    form_.Label_timecost1->clear();
    previewElapsed_ = 0;
    NPA_SizeUpdate();
    emit debugLine(QStringLiteral("NPA_SizeUpdate_Kel"));
    startRun(
        [this, target](const Progress& progress) {
            // Runs as the background job; it fills runPicture_, which the finished callback reads
            // once the run has ended.
            return PreviewAndDraw(session_, target, CellViewMode, runPicture_, progress,
                                  observer());
        },
        form_.pbar2,
        [this, target, then = std::move(then)](const IoResult& done) {
            // A failed or cancelled run shows no picture and skips then.
            if (!done) return;
            if (target == PreviewTarget::CellPreview)
                form_.Image_CellPreview->setPicture(std::move(runPicture_));
            else if (target == PreviewTarget::MainView)
                emit mainViewPicture(runPicture_);
            // runPicture_ is cleared on both paths, so the large picture is not kept between runs.
            runPicture_ = QImage();
            drawPriorityView();
            if (then) then();
        });
}

bool TfnewprojectADV::NPA_RenderAndDraw(QProgressBar* bar,
                                        std::function<void(const IoResult&)> finished) {
    // Returns false when busy, otherwise what startRun returns. mosaicCreated is emitted only on
    // success; finished, when given, sees every outcome.
    if (!commandsFree()) return false;
    return startRun(scoredCreation([this](const Progress& progress) {
                        return RecreateMosaic(session_, progress, observer());
                    }),
                    bar, [this, finished = std::move(finished)](const IoResult& done) {
                        if (done) emit mosaicCreated();
                        if (finished) finished(done);
                    });
}

// Every setting is read from the widgets each call; the tables wholeBoxes, realBoxes and trackBars
// tie each control to its setting. rings follows the selected pattern page.
WizardSettings TfnewprojectADV::settings() const {
    const WizardForm& f = form_;
    WizardSettings s;
    s.rings = f.TabPattern->currentIndex() == PatternPage::Circles;
    for (const auto& [setting, box] : f.wholeBoxes) SetSettingValue(s, setting, box->value());
    for (const auto& [setting, box] : f.realBoxes) SetSettingValue(s, setting, box->value());
    for (const auto& [setting, bar] : f.trackBars) SetSettingValue(s, setting, bar->value());
    SetSettingOn(s, WizardSetting::RepeatMax, f.CheckBox_repeatMax->isChecked());
    SetSettingOn(s, WizardSetting::RepeatRadius, f.CheckBox_repeatradius->isChecked());
    s.ring.tileShape = CurrentTileShape;
    TRenderOptions& o = s.options;
    o.ScanlineSearch = f.rb_search_scanline->isChecked();
    o.DitherOn = f.CheckBox_Dither->isChecked();
    o.RgbMatch = f.rb_rgbmatch->isChecked();
    // The Lab choice is read from its own radio button, apart from RgbMatch.
    s.extras.matchLab = f.rb_labmatch->isChecked();
    s.extras.useStock = f.CheckBox_useStock->isChecked();
    s.extras.optimise = f.CheckBox_optimise->isChecked();
    s.extras.groutAuto = f.CheckBox_groutAuto->isChecked();
    o.UseAll = f.CheckBox_useall->isChecked();
    o.MainImageBackground = f.rb_bg_main->isChecked();
    o.GroutColor = groutColor_;
    const QSize preview = f.Image_CellPreview->size();
    // For example, a 300x200 view at scale 2 asks for a 600x400 preview.
    s.cellPreviewPixels = QSize(static_cast<int>(preview.width() * mainformScreenScale),
                                static_cast<int>(preview.height() * mainformScreenScale));
    return s;
}

// One tour entry per page, numbered from 1, each showing the window on its page with that page's
// view redrawn; a last entry opens the colour range viewer.
void TfnewprojectADV::addScreenshots(ScreenshotTour& tour) {
    for (int page = 0; page < WizardPage::Count; ++page)
        tour.add(pageFileName(page + 1, form_.tab1->tabText(page)), [this, page] {
            showOwnedBy(parentWidget());
            form_.tab1->setCurrentIndex(page);
            // The views show the session's project, as after a preview.
            if (page == WizardPage::CellPreview) drawCellPreview();
            if (page == WizardPage::Priority) drawPriorityView();
            return this;
        });
    tour.add(form_.colorRange->objectName(), [this]() -> QWidget* {
        onColorRange();
        return form_.colorRange;
    });
}

// ---- handlers ----------------------------------------------------------------------------------

void TfnewprojectADV::onPageChanged(int index) {
    // With five pages, Back is on for pages 1 to 4 and Next for pages 0 to 3.
    form_.bt_back->setEnabled(index > 0);
    form_.bt_next->setEnabled(index < WizardPage::Count - 1);
}

void TfnewprojectADV::onLibraryClicked() {
    // currentRow is -1 when no row is current, and then nothing loads.
    const int row = form_.lb_imgliblist->currentRow();
    if (row >= 0) NPA_SelectTileLib(row);
}

void TfnewprojectADV::onPatternClicked() {
    const int row = form_.lbPatterns->currentRow();
    // A failed selection stops here. With no row, the shape, size and crop are still refreshed
    // from the current pattern.
    if (row >= 0 && !NPA_SelectPattern(row)) return;
    CurrentTileShape = session_.project.patterncfg.CellGroup[0][0].CellShape;
    NPA_DrawShapeSample();
    NPA_SizeUpdate();
    // The crop is fitted to the new aspect with fitCropAspect rather than made afresh with an auto
    // crop.
    fitCrop();
}

void TfnewprojectADV::onTileShapeClicked() {
    // Every row clicked sets Shape::Ellipse.
    CurrentTileShape = Shape::Ellipse; // "Caps"
    NPA_DrawShapeSample();
    NPA_AutoCrop();
    NPA_ShowCrop();
}

void TfnewprojectADV::onSizeSettingChanged() {
    // The size update comes first because the auto crop reads the WidthPx and HeightPx it sets.
    NPA_SizeUpdate();
    NPA_AutoCrop();
    NPA_ShowCrop();
}

void TfnewprojectADV::onCapSizeChanged() {
    NPA_SizeUpdate();
    NPA_DrawShapeSample();
    NPA_AutoCrop();
    NPA_ShowCrop();
}

void TfnewprojectADV::fitCrop() {
    session_.source.fitCropAspect(session_.project.cfg.WidthPx, session_.project.cfg.HeightPx);
    NPA_ShowCrop();
}

void TfnewprojectADV::onUpdatePreview() {
    // The cell preview page is shown first, then the preview runs. The too-big message comes only
    // after a successful preview.
    form_.tab1->setCurrentIndex(WizardPage::CellPreview);
    runPreview(PreviewTarget::CellPreview, [this] {
        if (MosaicTooBig(session_.project.cfg)) ShowError(this, TooBigMessage);
    });
}

QString TfnewprojectADV::quickSaveFile() const {
    // Quick save and quick load use the same path under the user folder.
    return QuickSavePath(folders_.user);
}

void TfnewprojectADV::onQuickSave() {
    if (IoResult saved = QuickSave(session_, quickSaveFile()); !saved)
        ShowError(this, saved.message);
    else
        ShowInformation(this, WrittenText(QStringLiteral("The quick save"), quickSaveFile()));
}

void TfnewprojectADV::onQuickLoad() {
    if (IoResult loaded = QuickLoad(session_, quickSaveFile()); !loaded) {
        ShowError(this, loaded.message);
        return;
    }
    // After a load, RenderOptions and the controls follow the session. showSettings sets the boxes
    // quietly, so the size update here is the one that follows.
    RenderOptions = session_.options;
    showSettings(SettingsOfProject(session_.project, session_.options));
    NPA_SizeUpdate();
    NPA_DrawShapeSample();
    NPA_AutoCrop();
    NPA_ShowCrop();
    drawCellPreview();
    drawPriorityView();
}

void TfnewprojectADV::onColorRange() {
    const ColorRangeCharts charts = MakeColorRangeCharts(session_);
    // Without project charts, an empty default pair is passed for the project side.
    const ColorRangeChartPair project = charts.project.value_or(ColorRangeChartPair{});
    form_.colorRange->setCharts(charts.library.square, charts.library.wide, project.square,
                                project.wide);
    form_.colorRange->show();
    form_.colorRange->raise();
}

void TfnewprojectADV::onPriorityPaint(QPointF at) {
    // The checked button's id in priorityLevels is the level; QButtonGroup gives -1 when none is
    // checked. The view is redrawn only when PaintPriority reports a change.
    const std::int32_t level = form_.priorityLevels->checkedId();
    if (PaintPriority(session_.project, static_cast<float>(at.x()), static_cast<float>(at.y()),
                      static_cast<float>(session_.project.cfg.CellPlanScale), level))
        drawPriorityView();
}

void TfnewprojectADV::onPriorityShowChanged() {
    // Checked colour selects the colour mode, otherwise the number mode. toggled fires both when
    // the number button turns on and when it turns off.
    PriorityViewMode = PriorityViewModeFor(form_.RB_PrishowColor->isChecked());
    drawPriorityView();
}

void TfnewprojectADV::onCreateMosaic() {
    if (!commandsFree()) return;
    // The options are read and the settings validated before anything is cleared, so a refused
    // start leaves the labels as they were.
    NPA_ReadOptions();
    const WizardSettings wanted = settings();
    if (!settingsAccepted(wanted)) return;
    form_.Label_timecost2->clear();
    createElapsed_ = 0;
    // A size change makes the creation run preview stages too, whose times the observer adds to
    // previewElapsed_, so that total starts again as well.
    if (session_.project.SizeChanged) {
        form_.Label_timecost1->clear();
        previewElapsed_ = 0;
    }
    // Written on the worker thread, read once the run has ended.
    auto extras = std::make_shared<ExtrasReport>();
    startRun(scoredCreation([this, wanted, extras](const Progress& progress) {
                 MosaicRunObserver o = observer();
                 o.extrasDone = [extras](const ExtrasReport& report) { *extras = report; };
                 return CreateMosaic(session_, wanted, progress, o);
             }),
             form_.pbar1, [this, extras](const IoResult& done) {
                 // The priority view is redrawn whatever the outcome.
                 drawPriorityView();
                 if (done.cancelled) {
                     form_.Label_timecost2->setText(CancelledRunText);
                     return;
                 }
                 if (!done) {
                     ShowError(this, done.message);
                     return;
                 }
                 emit mosaicCreated();
                 // The start button is off while the information is shown and the beep sounds,
                 // then follows commandsFree again.
                 form_.ButtonStartMosaic->setEnabled(false);
                 ShowInformation(this, RenderedMessage(*extras));
                 QApplication::beep();
                 form_.ButtonStartMosaic->setEnabled(commandsFree());
             });
}

void TfnewprojectADV::onPickPicture() {
    if (!commandsFree()) return;
    // An empty name, from a cancelled dialog, loads nothing.
    const QString file = AskPictureToOpen(this, folders_.user);
    if (!file.isEmpty()) NPA_LoadMainImage(file);
}

void TfnewprojectADV::onGroutColorClicked() {
    // Starts from the current grout colour; a cancelled dialog gives an invalid colour and nothing
    // changes.
    const QColor chosen =
        QColorDialog::getColor(QColor::fromRgba(groutColor_), this, QStringLiteral("Grout Color"));
    if (chosen.isValid()) setGroutColor(chosen.rgba());
}

// Three copies are kept: groutColor_, which settings() reads, RenderOptions, and the session's
// options, which change only while no run is going.
void TfnewprojectADV::setGroutColor(TAlphaColor colour) {
    groutColor_ = colour;
    RenderOptions.GroutColor = colour;
    if (commandsFree()) session_.options.GroutColor = colour;
    // name() gives the #rrggbb form, so the button shows the colour without its alpha.
    form_.colorpicker1->setStyleSheet(
        QStringLiteral("background-color: %1").arg(QColor::fromRgba(colour).name()));
}

void TfnewprojectADV::onCropPressed(TPointF at) {
    cropDrag_.press(session_.source, at);
}

void TfnewprojectADV::onCropMoved(TPointF at) {
    // The move gets the project's pixel width and height along with the point.
    cropDrag_.move(session_.source, at, session_.project.cfg.WidthPx,
                   session_.project.cfg.HeightPx);
    NPA_ShowCrop();
}

void TfnewprojectADV::onCropReleased() {
    // The size update and the full-size image are made once per drag, on release, rather than on
    // each move.
    cropDrag_.end();
    NPA_SizeUpdate();
    MakeFullSize();
}

void TfnewprojectADV::onCropArrowKey(float dx, float dy) {
    // When MoveCrop reports no move, nothing is redrawn or rebuilt.
    if (!MoveCrop(session_.source, dx, dy)) return;
    NPA_ShowCrop();
    NPA_SizeUpdate();
    MakeFullSize();
}

// ---- runs --------------------------------------------------------------------------------------

MosaicRunObserver TfnewprojectADV::observer() {
    // The callbacks can run on the worker thread during a job, so each hands its widget work to
    // work_.post.
    MosaicRunObserver o;
    o.stageDone = [this](MosaicStage stage, qint64 ms) {
        work_.post([this, stage, ms] {
            // The user sees the time taken; the time of each stage is for the debug window.
            const bool preview = IsPreviewStage(stage);
            // Preview stages add to the preview total, other stages to the creation total; stages
            // of 120 ms then 80 ms show a total of 200 ms.
            qint64& total = preview ? previewElapsed_ : createElapsed_;
            total += ms;
            (preview ? form_.Label_timecost1 : form_.Label_timecost2)
                ->setText(ElapsedTotalText(total));
            emit debugLine(ElapsedPiece(stage, ms).trimmed());
        });
    };
    o.beep = [this] { work_.post([] { QApplication::beep(); }); };
    o.debugLine = [this](const QString& line) {
        work_.post([this, line] { emit debugLine(line); });
    };
    return o;
}

TfnewprojectADV::Job TfnewprojectADV::scoredCreation(Job create) {
    // score_ is cleared when the job is wrapped, before the run starts, so a failed or unscored
    // run leaves no old score behind.
    score_.reset();
    return [this, create = std::move(create)](const Progress& progress) {
        // The scores take a small part of the time of a creation.
        IoResult created = create(progress.part(0, 95));
        if (!created) return created;
        ScoreResult scored = ScoreSession(session_, progress.part(95, 100));
        // A scoring failure keeps score_ empty but does not fail the creation.
        if (scored.result) score_ = std::move(scored.score);
        return created;
    };
}

bool TfnewprojectADV::startRun(Job job, QProgressBar* bar,
                               std::function<void(const IoResult&)> finished) {
    // bar may be null; every use of it is guarded.
    if (bar) bar->setValue(0);
    return work_.start(
        std::move(job),
        [bar](int percent, const QString&) {
            if (bar) bar->setValue(percent);
        },
        [this, bar, finished = std::move(finished)](const IoResult& done) {
            // The last report of a stage may fall short of its end.
            if (bar && done) bar->setValue(bar->maximum());
            // The crop view gets the session's main image after every run, whatever its outcome.
            form_.Img_maincrop->setMainImagePreview(session_.mainImage);
            finished(done);
        });
}

bool TfnewprojectADV::commandsFree() const {
    return !work_.busy();
}

void TfnewprojectADV::updateEnabled() {
    const bool free = commandsFree();
    for (QWidget* w : projectControls_) w->setEnabled(free);
    for (QWidget* cancel : {form_.bt_cancelCreate, form_.bt_cancelPreview})
        cancel->setVisible(!free);
    updateStockOption();
}

void TfnewprojectADV::updateStockOption() {
    const StockOption option = UseStockOption(session_.projectStock, stockLoaded_);
    QCheckBox* box = form_.CheckBox_useStock;
    // When stock is not available the box is unchecked and off. When it is, the box is enabled
    // only while no run is going.
    if (!option.available) box->setChecked(false);
    box->setEnabled(option.available && commandsFree());
    box->setToolTip(option.tooltip);
}

bool TfnewprojectADV::settingsAccepted(const WizardSettings& wanted) {
    // An empty result means the settings are accepted; otherwise its text is shown and false
    // returned.
    const auto problem = ValidateWizardSettings(wanted);
    if (problem) ShowError(this, *problem);
    return !problem;
}

// ---- views and settings ------------------------------------------------------------------------

void TfnewprojectADV::drawCellPreview() {
    QImage picture;
    // When DrawCellPlan fails, the view keeps its previous picture.
    if (DrawCellPlan(session_, CellViewMode, picture))
        form_.Image_CellPreview->setPicture(std::move(picture));
}

void TfnewprojectADV::drawPriorityView() {
    QImage picture;
    if (!DrawCellPlan(session_, PriorityViewMode, picture)) return;
    form_.Image_Priority->setPicture(std::move(picture));
    // A fitted view refits to the new picture's size.
    if (priorityFitted_) fitPriorityView();
}

void TfnewprojectADV::fitPriorityView() {
    priorityFitted_ = true;
    const QImage& picture = form_.Image_Priority->picture();
    // maximumViewportSize is the room without scroll bars, so a fitted picture does not bring them
    // up.
    zoomPriorityView(FitScalePosition(picture.deviceIndependentSize(),
                                      form_.priorityScroll->maximumViewportSize()));
}

void TfnewprojectADV::stepPriorityZoom(double steps) {
    priorityFitted_ = false;
    zoomPriorityView(StepScalePosition(priorityZoomPosition_, steps));
}

// Keeps the picture point at the viewport's centre in place. With scroll 100, width 200 and zoom 1
// the centre is x 200; at zoom 2 the scroll becomes 400 - 100 = 300.
void TfnewprojectADV::zoomPriorityView(double position) {
    PictureView* view = form_.Image_Priority;
    QScrollBar* across = form_.priorityScroll->horizontalScrollBar();
    QScrollBar* down = form_.priorityScroll->verticalScrollBar();
    const QSizeF room = form_.priorityScroll->viewport()->size();
    const double before = view->zoom();
    const QPointF middle((across->value() + room.width() / 2) / before,
                         (down->value() + room.height() / 2) / before);
    priorityZoomPosition_ = position;
    view->setZoom(ViewZoom(position));
    across->setValue(qRound(middle.x() * view->zoom() - room.width() / 2));
    down->setValue(qRound(middle.y() * view->zoom() - room.height() / 2));
}

void TfnewprojectADV::showSettings(const WizardSettings& s) {
    WizardForm& f = form_;
    // The boxes take the values quietly; the caller makes one size update afterwards.
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    quiet.push_back(std::make_unique<QSignalBlocker>(f.TabPattern));
    f.TabPattern->setCurrentIndex(s.rings ? PatternPage::Circles : PatternPage::Grid);
    for (const auto& [setting, box] : f.wholeBoxes) {
        quiet.push_back(std::make_unique<QSignalBlocker>(box));
        box->setValue(static_cast<int>(SettingValue(s, setting)));
    }
    for (const auto& [setting, box] : f.realBoxes) {
        quiet.push_back(std::make_unique<QSignalBlocker>(box));
        box->setValue(SettingValue(s, setting));
    }
    for (const auto& [setting, bar] : f.trackBars) bar->setValue(SettingValue(s, setting));
    f.CheckBox_repeatMax->setChecked(SettingOn(s, WizardSetting::RepeatMax));
    f.CheckBox_repeatradius->setChecked(SettingOn(s, WizardSetting::RepeatRadius));
    // The tile shape is taken only for ring patterns; a grid keeps CurrentTileShape.
    if (s.rings) CurrentTileShape = s.ring.tileShape;
    const TRenderOptions& o = s.options;
    (o.ScanlineSearch ? f.rb_search_scanline : f.rb_search_random)->setChecked(true);
    f.CheckBox_Dither->setChecked(o.DitherOn);
    (o.RgbMatch ? f.rb_rgbmatch : f.RadioButton10)->setChecked(true);
    f.CheckBox_useall->setChecked(o.UseAll);
    (o.MainImageBackground ? f.rb_bg_main : f.RadioButton14)->setChecked(true);
    // setGroutColor also updates RenderOptions and repaints the picker button.
    setGroutColor(o.GroutColor);
}

// ---- dropping a picture ------------------------------------------------------------------------

void TfnewprojectADV::dragEnterEvent(QDragEnterEvent* event) {
    // Accepted only while no run is going and the drag carries exactly one picture file.
    if (commandsFree() && !droppedPicture(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfnewprojectADV::dropEvent(QDropEvent* event) {
    const QString file = droppedPicture(event->mimeData());
    // Checked again at drop time, since a run may have started after the drag entered.
    if (file.isEmpty() || !commandsFree()) return;
    event->acceptProposedAction();
    // The folder is remembered for the Open Picture dialog.
    DesktopSettings::rememberFolder(DialogFolder::OpenPicture, file);
    NPA_LoadMainImage(file);
}
