#include "app/desktop/WizardForm.h"

#include "app/desktop/ColorRangeDialog.h"
#include "app/desktop/CropView.h"
#include "app/desktop/FloatTrackBar.h"
#include "app/desktop/PictureView.h"
#include "app/flow/OptionsPage.h"
#include "app/flow/WizardSettings.h"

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

template <typename T, typename... Args> T* named(const char* name, Args&&... args) {
    auto* widget = new T(std::forward<Args>(args)...);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton* button(const char* name, const char* caption) {
    return named<QPushButton>(name, QString::fromUtf8(caption));
}

QLabel* label(const char* name, const char* text) {
    return named<QLabel>(name, QString::fromUtf8(text));
}

QDoubleSpinBox* realBox(const char* name, double minimum, double maximum, double value,
                        const char* suffix) {
    auto* box = named<QDoubleSpinBox>(name);
    box->setRange(minimum, maximum);
    box->setDecimals(2);
    box->setValue(value);
    box->setSuffix(QString::fromUtf8(suffix));
    box->setKeyboardTracking(false);
    return box;
}

QSpinBox* wholeBox(const char* name, int minimum, int maximum, int value, const char* suffix = "") {
    auto* box = named<QSpinBox>(name);
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setSuffix(QString::fromUtf8(suffix));
    box->setKeyboardTracking(false);
    return box;
}

PictureView* picture(const char* name, QSize size) {
    auto* view = named<PictureView>(name, PictureView::Sizing::Fit);
    view->setFixedSize(size);
    return view;
}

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

QHBoxLayout* row(std::initializer_list<QWidget*> widgets) {
    auto* layout = new QHBoxLayout;
    for (QWidget* w : widgets) layout->addWidget(w);
    layout->addStretch(1);
    return layout;
}

} // namespace

WizardForm::WizardForm(QWidget* window) {
    const WizardSettings defaults;
    const OptionsPageValues options = OptionsPageOf(DefaultRenderOptions());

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
        for (QLabel* l : {purpose, steps}) l->setWordWrap(true);
        text->addWidget(title);
        text->addWidget(purpose);
        text->addWidget(steps);
        text->addStretch(1);
        auto* pictureColumn = new QVBoxLayout;
        pictureColumn->addWidget(npa_mainimageOV);
        pictureColumn->addWidget(Button_loadMainimage);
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
    SpinBox_horzGap = realBox("SpinBox_horzGap", 0, 100, defaults.grid.gapH, " px");
    SpinBox_vertgap = realBox("SpinBox_vertgap", 0, 100, defaults.grid.gapV, " px");
    sbhcc = wholeBox("sbhcc", 5, 100, defaults.grid.columns, " caps");
    sbvcc = wholeBox("sbvcc", 5, 100, defaults.grid.rows, " caps");
    {
        auto* grid = new QWidget;
        auto* columns = new QHBoxLayout(grid);
        auto* patterns = new QVBoxLayout;
        patterns->addWidget(lbPatterns, 1);
        patterns->addWidget(Img_patternov);
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Horizontal Gap size"), SpinBox_horzGap);
        form->addRow(QStringLiteral("Vertical Gap Size"), SpinBox_vertgap);
        form->addRow(QStringLiteral("Horizontal Tile Count"), sbhcc);
        form->addRow(QStringLiteral("Vertical Tile Count"), sbvcc);
        columns->addLayout(patterns, 1);
        columns->addLayout(form);
        TabPattern->addTab(grid, QStringLiteral("Grid"));
    }
    ListBox1 = named<QListWidget>("ListBox1");
    ListBox1->addItem(QStringLiteral("Caps"));
    ListBox1->setMaximumHeight(40);
    sb_circleCount = wholeBox("sb_circleCount", 10, 40, defaults.ring.circles, " circles");
    sb_rstart = realBox("sb_rstart", 0, 100, defaults.ring.rStart, " px");
    sb_rinc = realBox("sb_rinc", 0, 400, defaults.ring.rIncrement, " px");
    sb_cellSpace = realBox("sb_cellSpace", 0, 400, defaults.ring.tangentSpace, " px");
    sb_commonDivisor = wholeBox("sb_commonDivisor", 0, 100, defaults.ring.commonDivisor);
    sb_rotateStart = realBox("sb_rotateStart", 0, 360, defaults.ring.rotateStartDeg, "°");
    sb_rotatestep = realBox("sb_rotatestep", 0, 360, defaults.ring.rotateStepDeg, "°");
    {
        auto* circles = new QWidget;
        auto* form = new QFormLayout(circles);
        form->addRow(label("lb_comingSoon", "Coming Soon!"));
        form->addRow(ListBox1);
        form->addRow(QStringLiteral("Circle Count"), sb_circleCount);
        form->addRow(QStringLiteral("R Start (pixel)"), sb_rstart);
        form->addRow(QStringLiteral("R Increment (pixel)"), sb_rinc);
        form->addRow(QStringLiteral("Tangent Space (pixel)"), sb_cellSpace);
        form->addRow(QStringLiteral("Common Divisor"), sb_commonDivisor);
        form->addRow(QStringLiteral("Rotate Start at (degree)"), sb_rotateStart);
        form->addRow(QStringLiteral("Rotate Step (degree)"), sb_rotatestep);
        TabPattern->addTab(circles, QStringLiteral("Circles"));
    }
    sbcellwd = realBox("sbcellwd", 0.1, 400, defaults.capSize, " px");
    Image_ShapeSample = picture("Image_ShapeSample", {113, 113});
    C_MosaicUnit = named<QComboBox>("C_MosaicUnit");
    C_MosaicUnit->addItems({QStringLiteral("inch"), QStringLiteral("mm"), QStringLiteral("pixel")});
    C_MosaicUnit->setCurrentIndex(2);
    C_MosaicUnit->setEnabled(false);
    E_MosaicPPI = wholeBox("E_MosaicPPI", 50, 300, 100, " PPI");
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
        form->addRow(QStringLiteral("Cap Size (Pixel)"), sbcellwd);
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
    sb_SrcColorEnhance = realBox("sb_SrcColorEnhance", 1, 2, defaults.enhance, "×");
    sb_SrcColorEnhance->setSingleStep(0.05);
    lb_mosaicSize = label("lb_mosaicSize", "Mosaic Size");
    lb_miSize = label("lb_miSize", "File Size");
    Img_maincrop = new CropView;
    {
        auto* tools = new QVBoxLayout;
        tools->addLayout(row({BT_loadmainimage, BT_autocrop, label("lb_enhance", "Enhance"),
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
    Image_CellPreview = picture("Image_CellPreview", CellPreviewSize);
    {
        auto* tools = new QVBoxLayout;
        tools->addLayout(row({Button4, Button5, Button8, bt_cellpreview_QS, bt_cellpreview_QL}));
        auto* progress = new QHBoxLayout;
        progress->addWidget(Label_timecost1, 1);
        progress->addWidget(pbar2, 1);
        tools->addLayout(progress);
        tab1->addTab(page(tools, Image_CellPreview), QStringLiteral("Cell Preview"));
    }

    // "Priority"
    bt_PriorityReset = button("bt_PriorityReset", "Reset");
    sb_pri0 = levelButton("sb_pri0", "Lv0");
    sb_pri1 = levelButton("sb_pri1", "Lv1");
    sb_pri2 = levelButton("sb_pri2", "Lv2");
    sb_pri3 = levelButton("sb_pri3", "No Fill");
    priorityLevels = new QButtonGroup(window);
    for (QToolButton* b : {sb_pri0, sb_pri1, sb_pri2, sb_pri3})
        priorityLevels->addButton(b, priorityLevels->buttons().size());
    sb_pri0->setChecked(true);
    RB_Prishownumber = named<QRadioButton>("RB_Prishownumber", QStringLiteral("Number"));
    RB_PrishowColor = named<QRadioButton>("RB_PrishowColor", QStringLiteral("Color"));
    RB_Prishownumber->setChecked(true);
    Button1 = button("Button1", "Quick Load");
    Button2 = button("Button2", "Quick Save");
    Image_Priority = named<PictureView>("Image_Priority", PictureView::Sizing::Natural);
    Image_Priority->setCursor(Qt::CrossCursor);
    priorityScroll = named<QScrollArea>("priorityScroll");
    priorityScroll->setWidget(Image_Priority);
    {
        auto* tools = row({bt_PriorityReset, sb_pri0, sb_pri1, sb_pri2, sb_pri3, RB_Prishownumber,
                           RB_PrishowColor, Button1, Button2});
        tab1->addTab(page(tools, priorityScroll), QStringLiteral("Priority"));
    }

    // "Render Option"
    rb_search_scanline = named<QRadioButton>(
        "rb_search_scanline", QStringLiteral("ScanLine, Top to Bottom, Left to Right"));
    rb_search_random =
        named<QRadioButton>("rb_search_random", QStringLiteral("Start at Random Position"));
    (options.scanlineSearch ? rb_search_scanline : rb_search_random)->setChecked(true);
    CheckBox_Dither =
        named<QCheckBox>("CheckBox_Dither", QStringLiteral("Enable Dither Rendering "));
    CheckBox_Dither->setChecked(options.dither);
    TrackBar_dither = named<FloatTrackBar>("TrackBar_dither", 0, 100, options.ditherLevel);
    Label_ditherLevel = named<QLabel>("Label_ditherLevel", DitherLabel(options.ditherLevel));
    RadioButton10 = named<QRadioButton>("RadioButton10", QStringLiteral("Light-RGB Match"));
    rb_rgbmatch = named<QRadioButton>("rb_rgbmatch", QStringLiteral("RGB Match"));
    (options.rgbMatch ? rb_rgbmatch : RadioButton10)->setChecked(true);
    TrackBar_weightL = named<FloatTrackBar>("TrackBar_weightL", 0.5, 5, options.weightL);
    TrackBar_weightC = named<FloatTrackBar>("TrackBar_weightC", 0.5, 5, options.weightC);
    TrackBar_Randomlevel =
        named<FloatTrackBar>("TrackBar_Randomlevel", 1, 100, options.randomLevel);
    lb_randomlevel = named<QLabel>("lb_randomlevel", QString::number(options.randomLevel));
    CheckBox_useall = named<QCheckBox>(
        "CheckBox_useall", QStringLiteral("Use All Image (target to Full Size Cell only)"));
    CheckBox_useall->setChecked(options.useAll);
    CheckBox_repeatMax =
        named<QCheckBox>("CheckBox_repeatMax", QStringLiteral("Limit Max tile count"));
    CheckBox_repeatMax->setChecked(options.repeatMaxOn);
    SpinBox_RepeatMax = wholeBox("SpinBox_RepeatMax", 1, 100000, int(options.repeatMax), " tiles");
    CheckBox_repeatradius =
        named<QCheckBox>("CheckBox_repeatradius", QStringLiteral("Limit Repeat Radius"));
    CheckBox_repeatradius->setChecked(options.repeatRadiusOn);
    SpinBox_repeatRadius =
        wholeBox("SpinBox_repeatRadius", 0, 100, int(options.repeatRadius), " cells");
    CheckBox_colorEnhance =
        named<QCheckBox>("CheckBox_colorEnhance", QStringLiteral("Enable Color Enhance"));
    CheckBox_colorEnhance->setChecked(true);
    tb_coloradj = named<FloatTrackBar>("tb_coloradj", 0.01, 0.25, options.colorAdjust);
    Lb_colorenhance = named<QLabel>("Lb_colorenhance", QStringLiteral("0.17"));
    CheckBox_alphaBlend =
        named<QCheckBox>("CheckBox_alphaBlend", QStringLiteral("Enable Alpha Blend"));
    tb_alphablend = named<FloatTrackBar>("tb_alphablend", 0.01, 0.25, options.alphaBlend);
    lb_alphablend = named<QLabel>("lb_alphablend", QStringLiteral("0.17"));
    rb_bg_main = named<QRadioButton>("rb_bg_main", QStringLiteral("Main Image as Background"));
    RadioButton14 = named<QRadioButton>("RadioButton14", QStringLiteral("Fill by Grout Color"));
    (options.mainImageBackground ? rb_bg_main : RadioButton14)->setChecked(true);
    rb_emptyTransparent =
        named<QRadioButton>("rb_emptyTransparent", QStringLiteral("Transparent Cell"));
    rb_emptyOriginal =
        named<QRadioButton>("rb_emptyOriginal", QStringLiteral("Fill by Original Cell Color"));
    rb_emptyTransparent->setChecked(true);
    colorpicker1 = button("colorpicker1", "");
    colorpicker1->setMinimumWidth(80);
    ButtonStartMosaic = button("ButtonStartMosaic", " Create Mosaic >>>");
    Label_timecost2 = label("Label_timecost2", "Time Elapsed");
    pbar1 = named<QProgressBar>("pbar1");
    {
        const auto group = [](const char* title, std::initializer_list<QWidget*> widgets) {
            auto* box = new QGroupBox(QString::fromUtf8(title));
            auto* column = new QVBoxLayout(box);
            column->setSpacing(2);
            for (QWidget* w : widgets) column->addWidget(w);
            return box;
        };
        const auto pair = [](QWidget* a, QWidget* b) {
            auto* w = new QWidget;
            auto* l = new QHBoxLayout(w);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(a, 1);
            l->addWidget(b);
            return w;
        };
        auto* body = new QWidget;
        auto* grid = new QGridLayout(body);
        grid->setContentsMargins(4, 4, 4, 4);
        grid->setVerticalSpacing(2);
        grid->addWidget(
            group("Searching Algorithm", {rb_search_scanline, rb_search_random, CheckBox_Dither,
                                          pair(TrackBar_dither, Label_ditherLevel)}),
            0, 0);
        auto* matching = new QGroupBox(QStringLiteral("Color Matching Algorithm"));
        {
            auto* form = new QFormLayout(matching);
            form->setVerticalSpacing(2);
            form->addRow(pair(RadioButton10, rb_rgbmatch));
            form->addRow(label("lb_weightL", "Weight of Light Factor"), TrackBar_weightL);
            form->addRow(label("lb_weightC", "Weight of Color Factor"), TrackBar_weightC);
            form->addRow(label("lb_randomize", "Randomize Level"),
                         pair(TrackBar_Randomlevel, lb_randomlevel));
        }
        grid->addWidget(matching, 0, 1);
        grid->addWidget(group("Basic Repeat Control",
                              {CheckBox_useall, pair(CheckBox_repeatMax, SpinBox_RepeatMax),
                               pair(CheckBox_repeatradius, SpinBox_repeatRadius)}),
                        1, 0);
        grid->addWidget(
            group("Color Enhance", {CheckBox_colorEnhance, pair(tb_coloradj, Lb_colorenhance)}), 1,
            1);
        grid->addWidget(
            group("BackGround Filling", {rb_bg_main, pair(RadioButton14, colorpicker1)}), 2, 0);
        grid->addWidget(
            group("Alpha Blend", {CheckBox_alphaBlend, pair(tb_alphablend, lb_alphablend)}), 2, 1);
        grid->addWidget(group("Empty Cell Filling", {rb_emptyTransparent, rb_emptyOriginal}), 3, 0);
        auto* run = new QVBoxLayout;
        run->addWidget(ButtonStartMosaic);
        run->addWidget(Label_timecost2);
        run->addWidget(pbar1);
        grid->addLayout(run, 3, 1);
        tab1->addTab(body, QStringLiteral("Render Option"));
    }

    oneOf(window, {rb_search_scanline, rb_search_random});
    oneOf(window, {RadioButton10, rb_rgbmatch});
    oneOf(window, {rb_bg_main, RadioButton14});
    oneOf(window, {rb_emptyTransparent, rb_emptyOriginal});
    oneOf(window, {RB_Prishownumber, RB_PrishowColor});
    colorRange = new ColorRangeDialog(window);
}
