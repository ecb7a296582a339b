/*
 * Builds the widgets of the project wizard's six tabs and of the two pattern sub-tabs, and names
 * each widget after its member. Each setting control takes its range, unit, caption and start
 * value from its WizardSetting row, and the radio and check buttons start from a default
 * WizardSettings. Radio buttons that share one choice are joined in exclusive groups owned by the
 * window. Every spin box and track bar made from a setting row is then indexed by its
 * WizardSetting in wholeBoxes, realBoxes or trackBars, so a setting can be looked up to its
 * control.
 */
#include "app/desktop/WizardForm.h"

#include "app/desktop/CropView.h"
#include "app/desktop/FloatTrackBar.h"
#include "app/desktop/PictureView.h"
#include "app/flow/WizardSettings.h"
#include "tilelib/ui/TfColorRangeViewer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds a T with args passed to its constructor, and sets its object name, read as Latin-1. The
// widget has no parent until a layout or a tab widget takes it, and that container then owns it.
template <typename T, typename... Args> T* named(const char* name, Args&&... args) {
    auto* widget = new T(std::forward<Args>(args)...);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The caption is read as UTF-8, so it may hold characters outside Latin-1.
QPushButton* button(const char* name, const char* caption) {
    return named<QPushButton>(name, QString::fromUtf8(caption));
}

QLabel* label(const char* name, const char* text) {
    return named<QLabel>(name, QString::fromUtf8(text));
}

// The unit a spin box shows after its value.
QString unitSuffix(const SettingRow& row) {
    // Needs a non-null unit. An empty unit gives no suffix; otherwise a space comes before the
    // unit, so "mm" shows as " mm" after the value.
    return *row.unit ? QStringLiteral(" ") + QString::fromUtf8(row.unit) : QString();
}

// The range, steps and start value come from the setting's row. With keyboard tracking off, Qt
// emits valueChanged only when an edit is finished (Enter, a step or losing focus), not on every
// typed digit. This keeps half-typed numbers such as "1" on the way to "12" out of the handlers.
template <typename SpinBox> SpinBox* settingBox(const char* name, WizardSetting setting) {
    auto* box = named<SpinBox>(name);
    ConfigureSpinBox(*box, Row(setting));
    box->setSuffix(unitSuffix(Row(setting)));
    box->setKeyboardTracking(false);
    return box;
}

// The bar starts at the row's default value and moves between its minimum and maximum.
FloatTrackBar* settingBar(const char* name, WizardSetting setting) {
    const SettingRow& row = Row(setting);
    return named<FloatTrackBar>(name, row.minimum, row.maximum, row.defaultValue);
}

QString captionOf(WizardSetting setting) {
    return QString::fromUtf8(Row(setting).caption);
}

// A picture that fits itself into a fixed area, so the layout cannot grow or shrink it.
PictureView* picture(const char* name, QSize size) {
    auto* view = named<PictureView>(name, PictureView::Sizing::Fit);
    view->setFixedSize(size);
    return view;
}

QToolButton* toolButton(const char* name, const char* caption, const char* tip) {
    auto* b = named<QToolButton>(name);
    b->setText(QString::fromUtf8(caption));
    b->setToolTip(QString::fromUtf8(tip));
    return b;
}

// Checkable, so priorityLevels can keep exactly one level pressed.
QToolButton* levelButton(const char* name, const char* caption) {
    auto* b = named<QToolButton>(name);
    b->setText(QString::fromUtf8(caption));
    b->setCheckable(true);
    return b;
}

// Radio buttons of one choice, whatever panels they lie in.
void oneOf(QWidget* window, std::initializer_list<QAbstractButton*> buttons) {
    auto* group = new QButtonGroup(window);
    for (QAbstractButton* b : buttons) group->addButton(b);
}

// A page with a tool panel row on top and a body below.
QWidget* page(QLayout* toolPanel, QWidget* body) {
    auto* widget = new QWidget;
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(4, 4, 4, 4);
    column->addLayout(toolPanel);
    column->addWidget(body, 1);
    return widget;
}

// The closing stretch packs the widgets to the left instead of spreading them over the row.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets) {
    auto* layout = new QHBoxLayout;
    for (QWidget* w : widgets) layout->addWidget(w);
    layout->addStretch(1);
    return layout;
}

} // namespace

// The widgets built here have no parent until a tab or a layout takes them. The button groups and
// the colour range viewer are owned by window.
WizardForm::WizardForm(QWidget* window) {
    const WizardSettings defaults;

    // The top-level tabs, in the order of the wizard's steps: Main Image, Cap Lib, Size and
    // Pattern, Mainimage Crop, Cell Preview, Priority, Render Option.
    tab1 = named<QTabWidget>("tab1");
    bt_back = button("bt_back", "< Back");
    bt_next = button("bt_next", "Next >");

    // "Main Image"
    npa_mainimageOV = picture("npa_mainimageOV", {360, 360});
    npa_mainimageOV->setCursor(Qt::PointingHandCursor);
    Button_loadMainimage = button("Button_loadMainimage", "Click to pick one image");
    {
        auto* body = new QWidget;
        auto* columns = new QHBoxLayout(body);
        auto* text = new QVBoxLayout;
        auto* title = label("lb_welcome", "Welcome to Verlanto");
        QFont big = title->font();
        // The title is 1.8 times the default point size; for example 9 pt becomes 16.2 pt.
        big.setPointSizeF(big.pointSizeF() * 1.8);
        big.setBold(true);
        title->setFont(big);
        auto* purpose =
            label("lb_purpose", "Verlanto turns a photograph into a mosaic of bottle caps: every "
                                "cell of the picture gets the cap from your cap library whose "
                                "colours fit it best.");
        auto* steps = label(
            "lb_steps",
            "At the top are the 6 easy steps you will go through to do this. You can click "
            "between them at any time. When you're happy with a step click next. So let's get "
            "started! Pick an image by clicking the photo on the right or click next if you want "
            "to use that one.");
        // Word wrap lets the long texts break inside the text column instead of widening the
        // window.
        for (QLabel* l : {purpose, steps}) l->setWordWrap(true);
        text->addWidget(title);
        text->addWidget(purpose);
        text->addWidget(steps);
        text->addStretch(1);
        auto* pictureColumn = new QVBoxLayout;
        pictureColumn->addWidget(npa_mainimageOV);
        pictureColumn->addWidget(Button_loadMainimage);
        // The text column has stretch 1 and takes the spare width; the picture column keeps the
        // 360×360 view at its fixed size.
        columns->addLayout(text, 1);
        columns->addLayout(pictureColumn);
        tab1->addTab(body, QStringLiteral("Main Image"));
    }

    // "Cap Lib"
    lb_imgliblist = named<QListWidget>("lb_imgliblist");
    Img_imglibpreview = picture("Img_imglibpreview", {360, 360});
    Lb_tileLibCount = label("Lb_tileLibCount", "Tile Count: ");
    Button7 = button("Button7", "Check Color Range");
    {
        auto* body = new QWidget;
        auto* columns = new QHBoxLayout(body);
        auto* left = new QVBoxLayout;
        left->addWidget(lb_imgliblist, 1);
        left->addWidget(Lb_tileLibCount);
        left->addWidget(Button7);
        columns->addLayout(left, 1);
        columns->addWidget(Img_imglibpreview);
        tab1->addTab(body, QStringLiteral("Cap Lib"));
    }

    // "Size and Pattern"
    TabPattern = named<QTabWidget>("TabPattern");
    lbPatterns = named<QListWidget>("lbPatterns");
    Img_patternov = picture("Img_patternov", {113, 113});
    SpinBox_horzGap = settingBox<QDoubleSpinBox>("SpinBox_horzGap", WizardSetting::HorizontalGap);
    SpinBox_vertgap = settingBox<QDoubleSpinBox>("SpinBox_vertgap", WizardSetting::VerticalGap);
    sbhcc = settingBox<QSpinBox>("sbhcc", WizardSetting::HorizontalCount);
    sbvcc = settingBox<QSpinBox>("sbvcc", WizardSetting::VerticalCount);
    {
        auto* grid = new QWidget;
        auto* columns = new QHBoxLayout(grid);
        auto* patterns = new QVBoxLayout;
        patterns->addWidget(lbPatterns, 1);
        patterns->addWidget(Img_patternov);
        auto* form = new QFormLayout;
        form->addRow(captionOf(WizardSetting::HorizontalGap), SpinBox_horzGap);
        form->addRow(captionOf(WizardSetting::VerticalGap), SpinBox_vertgap);
        form->addRow(captionOf(WizardSetting::HorizontalCount), sbhcc);
        form->addRow(captionOf(WizardSetting::VerticalCount), sbvcc);
        columns->addLayout(patterns, 1);
        columns->addLayout(form);
        TabPattern->addTab(grid, QStringLiteral("Grid"));
    }
    // A single "Caps" entry, kept no taller than 40 pixels.
    ListBox1 = named<QListWidget>("ListBox1");
    ListBox1->addItem(QStringLiteral("Caps"));
    ListBox1->setMaximumHeight(40);
    sb_circleCount = settingBox<QSpinBox>("sb_circleCount", WizardSetting::CircleCount);
    sb_rstart = settingBox<QDoubleSpinBox>("sb_rstart", WizardSetting::RStart);
    sb_rinc = settingBox<QDoubleSpinBox>("sb_rinc", WizardSetting::RIncrement);
    sb_cellSpace = settingBox<QDoubleSpinBox>("sb_cellSpace", WizardSetting::TangentSpace);
    sb_commonDivisor = settingBox<QSpinBox>("sb_commonDivisor", WizardSetting::CommonDivisor);
    sb_rotateStart = settingBox<QDoubleSpinBox>("sb_rotateStart", WizardSetting::RotateStart);
    sb_rotatestep = settingBox<QDoubleSpinBox>("sb_rotatestep", WizardSetting::RotateStep);
    {
        auto* circles = new QWidget;
        auto* form = new QFormLayout(circles);
        form->addRow(ListBox1);
        form->addRow(captionOf(WizardSetting::CircleCount), sb_circleCount);
        form->addRow(captionOf(WizardSetting::RStart), sb_rstart);
        form->addRow(captionOf(WizardSetting::RIncrement), sb_rinc);
        form->addRow(captionOf(WizardSetting::TangentSpace), sb_cellSpace);
        form->addRow(captionOf(WizardSetting::CommonDivisor), sb_commonDivisor);
        form->addRow(captionOf(WizardSetting::RotateStart), sb_rotateStart);
        form->addRow(captionOf(WizardSetting::RotateStep), sb_rotatestep);
        TabPattern->addTab(circles, QStringLiteral("Circles"));
    }
    // The cap size, beside the shape sample and the size text, on the right of the pattern
    // sub-tabs.
    sbcellwd = settingBox<QDoubleSpinBox>("sbcellwd", WizardSetting::CapSize);
    Image_ShapeSample = picture("Image_ShapeSample", {113, 113});
    C_MosaicUnit = named<QComboBox>("C_MosaicUnit");
    C_MosaicUnit->addItems({QStringLiteral("inch"), QStringLiteral("mm"), QStringLiteral("pixel")});
    // Index 2 is "pixel". Both the unit combo and the PPI box (50 to 300, start 100) are disabled
    // here, so they only show values.
    C_MosaicUnit->setCurrentIndex(2);
    C_MosaicUnit->setEnabled(false);
    E_MosaicPPI = named<QSpinBox>("E_MosaicPPI");
    E_MosaicPPI->setRange(50, 300);
    E_MosaicPPI->setValue(100);
    E_MosaicPPI->setEnabled(false);
    Memo_sizeinfo = named<QPlainTextEdit>("Memo_sizeinfo");
    Memo_sizeinfo->setReadOnly(true);
    Memo_sizeinfo->setPlainText(QStringLiteral("Cell size will be calculated automatically"));
    lb_mosaicSize1 = label("lb_mosaicSize1", "Mosaic Size");
    Button3 = button("Button3", "Update Preview >>");
    {
        auto* body = new QWidget;
        auto* columns = new QHBoxLayout(body);
        auto* right = new QVBoxLayout;
        auto* form = new QFormLayout;
        form->addRow(captionOf(WizardSetting::CapSize), sbcellwd);
        form->addRow(QStringLiteral("Size Unit"), C_MosaicUnit);
        form->addRow(QStringLiteral("Resolution PPI"), E_MosaicPPI);
        right->addLayout(form);
        right->addWidget(Image_ShapeSample, 0, Qt::AlignHCenter);
        right->addWidget(Memo_sizeinfo, 1);
        right->addWidget(lb_mosaicSize1);
        right->addWidget(Button3);
        columns->addWidget(TabPattern, 1);
        columns->addLayout(right);
        tab1->addTab(body, QStringLiteral("Size and Pattern"));
    }

    // "Mainimage Crop"
    BT_loadmainimage = button("BT_loadmainimage", "Load Picture");
    BT_autocrop = button("BT_autocrop", "Auto Crop ");
    Button6 = button("Button6", "Preview >>");
    sb_SrcColorEnhance = settingBox<QDoubleSpinBox>("sb_SrcColorEnhance", WizardSetting::Enhance);
    lb_mosaicSize = label("lb_mosaicSize", "Mosaic Size");
    lb_miSize = label("lb_miSize", "File Size");
    // Unlike the other widgets, the crop view gets no object name here.
    Img_maincrop = new CropView;
    {
        auto* tools = new QVBoxLayout;
        // The enhance label takes the setting row's caption, so it matches the spin box's setting.
        tools->addLayout(row({BT_loadmainimage, BT_autocrop,
                              label("lb_enhance", Row(WizardSetting::Enhance).caption),
                              sb_SrcColorEnhance, Button6}));
        tools->addLayout(row({lb_mosaicSize, lb_miSize}));
        tab1->addTab(page(tools, Img_maincrop), QStringLiteral("Mainimage Crop"));
    }

    // "Cell Preview"
    Button4 = button("Button4", "Preview");
    Button5 = button("Button5", "Full Size");
    Button8 = button("Button8", "Color Range");
    bt_cellpreview_QS = button("bt_cellpreview_QS", "Quick Save");
    bt_cellpreview_QL = button("bt_cellpreview_QL", "Quick Load");
    Label_timecost1 = label("Label_timecost1", "Time Elapsed");
    pbar2 = named<QProgressBar>("pbar2");
    bt_cancelPreview = button("bt_cancelPreview", "Cancel");
    // The preview keeps the fixed size CellPreviewSize. The row above it holds the preview
    // commands, and the row below holds the elapsed time, the progress bar and Cancel.
    Image_CellPreview = picture("Image_CellPreview", CellPreviewSize);
    {
        auto* tools = new QVBoxLayout;
        tools->addLayout(row({Button4, Button5, Button8, bt_cellpreview_QS, bt_cellpreview_QL}));
        auto* progress = new QHBoxLayout;
        progress->addWidget(Label_timecost1, 1);
        progress->addWidget(pbar2, 1);
        progress->addWidget(bt_cancelPreview);
        tools->addLayout(progress);
        tab1->addTab(page(tools, Image_CellPreview), QStringLiteral("Cell Preview"));
    }

    // "Priority"
    bt_PriorityReset = button("bt_PriorityReset", "Reset");
    sb_pri0 = levelButton("sb_pri0", "Lv0");
    sb_pri1 = levelButton("sb_pri1", "Lv1");
    sb_pri2 = levelButton("sb_pri2", "Lv2");
    sb_pri3 = levelButton("sb_pri3", "No Fill");
    // Each id is the group's button count when the button is added, so the ids follow the list
    // order: Lv0 is 0, Lv1 is 1, Lv2 is 2 and "No Fill" is 3. Reordering the list changes which id
    // means which level.
    priorityLevels = new QButtonGroup(window);
    for (QToolButton* b : {sb_pri0, sb_pri1, sb_pri2, sb_pri3})
        priorityLevels->addButton(b, priorityLevels->buttons().size());
    // Painting starts at level 0, and the view starts showing numbers.
    sb_pri0->setChecked(true);
    RB_Prishownumber = named<QRadioButton>("RB_Prishownumber", QStringLiteral("Number"));
    RB_PrishowColor = named<QRadioButton>("RB_PrishowColor", QStringLiteral("Color"));
    RB_Prishownumber->setChecked(true);
    Button1 = button("Button1", "Quick Load");
    Button2 = button("Button2", "Quick Save");
    bt_PriorityFit = toolButton("bt_PriorityFit", "Fit", "Show the whole picture");
    bt_PriorityZoomIn = toolButton("bt_PriorityZoomIn", "+", "Zoom in (Ctrl+wheel up)");
    bt_PriorityZoomOut = toolButton("bt_PriorityZoomOut", "−", "Zoom out (Ctrl+wheel down)");
    // Natural sizing shows the priority picture at its own size, and the scroll area scrolls it;
    // setWidget makes the scroll area its owner.
    Image_Priority = named<PictureView>("Image_Priority", PictureView::Sizing::Natural);
    Image_Priority->setCursor(Qt::CrossCursor);
    priorityScroll = named<QScrollArea>("priorityScroll");
    priorityScroll->setWidget(Image_Priority);
    {
        auto* tools = row({bt_PriorityReset, sb_pri0, sb_pri1, sb_pri2, sb_pri3, RB_Prishownumber,
                           RB_PrishowColor, bt_PriorityFit, bt_PriorityZoomIn, bt_PriorityZoomOut,
                           Button1, Button2});
        tab1->addTab(page(tools, priorityScroll), QStringLiteral("Priority"));
    }

    // "Render Option"
    const TRenderOptions& choices = defaults.options;
    // The label first shows the row's default value as the row formats it, plus suffix. For the
    // dither level that is the value followed by "%", and it is shown before the bar moves.
    const auto startLabel = [](const char* name, WizardSetting setting, const QString& suffix) {
        const SettingRow& row = Row(setting);
        return named<QLabel>(name, row.valueText(row.defaultValue) + suffix);
    };
    rb_search_scanline = named<QRadioButton>(
        "rb_search_scanline", QStringLiteral("ScanLine, Top to Bottom, Left to Right"));
    rb_search_random =
        named<QRadioButton>("rb_search_random", QStringLiteral("Start at Random Position"));
    (choices.ScanlineSearch ? rb_search_scanline : rb_search_random)->setChecked(true);
    CheckBox_Dither =
        named<QCheckBox>("CheckBox_Dither", QStringLiteral("Enable Dither Rendering "));
    CheckBox_Dither->setChecked(choices.DitherOn);
    TrackBar_dither = settingBar("TrackBar_dither", WizardSetting::DitherLevel);
    Label_ditherLevel = startLabel("Label_ditherLevel", WizardSetting::DitherLevel, "%");
    RadioButton10 = named<QRadioButton>("RadioButton10", QStringLiteral("Light-RGB Match"));
    rb_rgbmatch = named<QRadioButton>("rb_rgbmatch", QStringLiteral("RGB Match"));
    rb_labmatch = named<QRadioButton>("rb_labmatch", QStringLiteral("Lab Match"));
    rb_labmatch->setToolTip(
        QStringLiteral("Ranks the caps by their difference in CIE L*a*b*, close to how the eye "
                       "sees colours."));
    (defaults.extras.matchLab ? rb_labmatch
     : choices.RgbMatch       ? rb_rgbmatch
                              : RadioButton10)
        ->setChecked(true);
    TrackBar_weightL = settingBar("TrackBar_weightL", WizardSetting::WeightLight);
    TrackBar_weightC = settingBar("TrackBar_weightC", WizardSetting::WeightColor);
    TrackBar_Randomlevel = settingBar("TrackBar_Randomlevel", WizardSetting::RandomLevel);
    lb_randomlevel = startLabel("lb_randomlevel", WizardSetting::RandomLevel, {});
    CheckBox_useall = named<QCheckBox>(
        "CheckBox_useall", QStringLiteral("Use All Image (target to Full Size Cell only)"));
    CheckBox_useall->setChecked(choices.UseAll);
    CheckBox_repeatMax =
        named<QCheckBox>("CheckBox_repeatMax", captionOf(WizardSetting::RepeatMax));
    // Both repeat limits start switched on or off as their rows' defaultOn says, next to spin
    // boxes that hold their limits.
    CheckBox_repeatMax->setChecked(Row(WizardSetting::RepeatMax).defaultOn);
    SpinBox_RepeatMax = settingBox<QSpinBox>("SpinBox_RepeatMax", WizardSetting::RepeatMax);
    CheckBox_repeatradius =
        named<QCheckBox>("CheckBox_repeatradius", captionOf(WizardSetting::RepeatRadius));
    CheckBox_repeatradius->setChecked(Row(WizardSetting::RepeatRadius).defaultOn);
    SpinBox_repeatRadius =
        settingBox<QSpinBox>("SpinBox_repeatRadius", WizardSetting::RepeatRadius);
    CheckBox_useStock = named<QCheckBox>("CheckBox_useStock", QStringLiteral("Use my stock"));
    CheckBox_useStock->setChecked(defaults.extras.useStock);
    CheckBox_optimise = named<QCheckBox>("CheckBox_optimise", QStringLiteral("Optimise"));
    CheckBox_optimise->setToolTip(
        QStringLiteral("After the search, changes caps and turns where that lowers the total "
                       "difference to the picture, keeping every limit."));
    CheckBox_optimise->setChecked(defaults.extras.optimise);
    CheckBox_colorEnhance =
        named<QCheckBox>("CheckBox_colorEnhance", QStringLiteral("Enable Color Enhance"));
    // Colour enhance starts checked here, not from the defaults; alpha blend is left unchecked.
    CheckBox_colorEnhance->setChecked(true);
    tb_coloradj = settingBar("tb_coloradj", WizardSetting::ColorAdjust);
    Lb_colorenhance = startLabel("Lb_colorenhance", WizardSetting::ColorAdjust, {});
    CheckBox_alphaBlend =
        named<QCheckBox>("CheckBox_alphaBlend", QStringLiteral("Enable Alpha Blend"));
    tb_alphablend = settingBar("tb_alphablend", WizardSetting::AlphaBlend);
    lb_alphablend = startLabel("lb_alphablend", WizardSetting::AlphaBlend, {});
    rb_bg_main = named<QRadioButton>("rb_bg_main", QStringLiteral("Main Image as Background"));
    RadioButton14 = named<QRadioButton>("RadioButton14", QStringLiteral("Fill by Grout Color"));
    (choices.MainImageBackground ? rb_bg_main : RadioButton14)->setChecked(true);
    rb_emptyTransparent =
        named<QRadioButton>("rb_emptyTransparent", QStringLiteral("Transparent Cell"));
    rb_emptyOriginal =
        named<QRadioButton>("rb_emptyOriginal", QStringLiteral("Fill by Original Cell Color"));
    // Empty cells start as transparent, not from the defaults.
    rb_emptyTransparent->setChecked(true);
    // The colour button has no caption; its minimum width of 80 keeps it wide enough to see.
    colorpicker1 = button("colorpicker1", "");
    colorpicker1->setMinimumWidth(80);
    CheckBox_groutAuto =
        named<QCheckBox>("CheckBox_groutAuto", QStringLiteral("Grout Color from Picture"));
    CheckBox_groutAuto->setToolTip(
        QStringLiteral("Takes the grout colour that brings the mosaic as built closest to the "
                       "picture."));
    CheckBox_groutAuto->setChecked(defaults.extras.groutAuto);
    ButtonStartMosaic = button("ButtonStartMosaic", " Create Mosaic >>>");
    Label_timecost2 = label("Label_timecost2", "Time Elapsed");
    pbar1 = named<QProgressBar>("pbar1");
    bt_cancelCreate = button("bt_cancelCreate", "Cancel");
    {
        // A titled box whose widgets stand in one column with 2-pixel spacing.
        const auto group = [](const char* title, std::initializer_list<QWidget*> widgets) {
            auto* box = new QGroupBox(QString::fromUtf8(title));
            auto* column = new QVBoxLayout(box);
            column->setSpacing(2);
            for (QWidget* w : widgets) column->addWidget(w);
            return box;
        };
        // a stretches and b keeps its natural width. With no margins, the pair lines up with the
        // other widgets in its column.
        const auto pair = [](QWidget* a, QWidget* b) {
            auto* w = new QWidget;
            auto* l = new QHBoxLayout(w);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(a, 1);
            l->addWidget(b);
            return w;
        };
        auto* body = new QWidget;
        // Four rows of two columns: searching and matching; repeat control and colour enhance;
        // background filling and alpha blend; empty-cell filling and the Create Mosaic controls.
        auto* grid = new QGridLayout(body);
        grid->setContentsMargins(4, 4, 4, 4);
        grid->setVerticalSpacing(2);
        grid->addWidget(group("Searching Algorithm",
                              {rb_search_scanline, rb_search_random, CheckBox_Dither,
                               pair(TrackBar_dither, Label_ditherLevel), CheckBox_optimise}),
                        0, 0);
        auto* matching = new QGroupBox(QStringLiteral("Color Matching Algorithm"));
        {
            auto* form = new QFormLayout(matching);
            form->setVerticalSpacing(2);
            auto* matches = new QWidget;
            auto* choicesRow = new QHBoxLayout(matches);
            choicesRow->setContentsMargins(0, 0, 0, 0);
            // The three match choices share one row, so the grouping below, not the shared parent,
            // makes them one choice.
            for (QRadioButton* b : {RadioButton10, rb_rgbmatch, rb_labmatch})
                choicesRow->addWidget(b);
            form->addRow(matches);
            form->addRow(label("lb_weightL", Row(WizardSetting::WeightLight).caption),
                         TrackBar_weightL);
            form->addRow(label("lb_weightC", Row(WizardSetting::WeightColor).caption),
                         TrackBar_weightC);
            form->addRow(label("lb_randomize", Row(WizardSetting::RandomLevel).caption),
                         pair(TrackBar_Randomlevel, lb_randomlevel));
        }
        grid->addWidget(matching, 0, 1);
        grid->addWidget(
            group("Basic Repeat Control",
                  {CheckBox_useall, pair(CheckBox_repeatMax, SpinBox_RepeatMax),
                   pair(CheckBox_repeatradius, SpinBox_repeatRadius), CheckBox_useStock}),
            1, 0);
        grid->addWidget(
            group("Color Enhance", {CheckBox_colorEnhance, pair(tb_coloradj, Lb_colorenhance)}), 1,
            1);
        grid->addWidget(group("BackGround Filling",
                              {rb_bg_main, pair(RadioButton14, colorpicker1), CheckBox_groutAuto}),
                        2, 0);
        grid->addWidget(
            group("Alpha Blend", {CheckBox_alphaBlend, pair(tb_alphablend, lb_alphablend)}), 2, 1);
        grid->addWidget(group("Empty Cell Filling", {rb_emptyTransparent, rb_emptyOriginal}), 3, 0);
        auto* run = new QVBoxLayout;
        run->addWidget(ButtonStartMosaic);
        run->addWidget(Label_timecost2);
        run->addWidget(pbar1);
        run->addWidget(bt_cancelCreate);
        grid->addLayout(run, 3, 1);
        tab1->addTab(body, QStringLiteral("Render Option"));
    }

    // These run after every button exists. Each call joins one choice's buttons, even when, as
    // with rb_bg_main and RadioButton14, they lie in different panels.
    oneOf(window, {rb_search_scanline, rb_search_random});
    oneOf(window, {RadioButton10, rb_rgbmatch, rb_labmatch});
    oneOf(window, {rb_bg_main, RadioButton14});
    oneOf(window, {rb_emptyTransparent, rb_emptyOriginal});
    oneOf(window, {RB_Prishownumber, RB_PrishowColor});
    // The colour range viewer is owned by window and shown from there, outside the tabs.
    colorRange = new TfColorRangeViewer(window);

    using S = WizardSetting;
    // Integer spin boxes by setting. Each spin box made by settingBox lies in wholeBoxes or
    // realBoxes, by its type, and each bar made by settingBar lies in trackBars. A new setting
    // control must be added to the matching map, or it cannot be looked up by its setting.
    wholeBoxes = {{S::HorizontalCount, sbhcc},       {S::VerticalCount, sbvcc},
                  {S::CircleCount, sb_circleCount},  {S::CommonDivisor, sb_commonDivisor},
                  {S::RepeatMax, SpinBox_RepeatMax}, {S::RepeatRadius, SpinBox_repeatRadius}};
    realBoxes = {{S::HorizontalGap, SpinBox_horzGap},
                 {S::VerticalGap, SpinBox_vertgap},
                 {S::RStart, sb_rstart},
                 {S::RIncrement, sb_rinc},
                 {S::TangentSpace, sb_cellSpace},
                 {S::RotateStart, sb_rotateStart},
                 {S::RotateStep, sb_rotatestep},
                 {S::CapSize, sbcellwd},
                 {S::Enhance, sb_SrcColorEnhance}};
    trackBars = {{S::DitherLevel, TrackBar_dither},  {S::WeightLight, TrackBar_weightL},
                 {S::WeightColor, TrackBar_weightC}, {S::RandomLevel, TrackBar_Randomlevel},
                 {S::ColorAdjust, tb_coloradj},      {S::AlphaBlend, tb_alphablend}};
}
