#pragma once
// The controls of the project wizard, under the names the wizard's code uses, laid out on the
// window's seven pages. Building them is all this does; TfnewprojectADV handles their events.

#include "app/flow/WizardSettingTable.h"

#include <QStringList>

#include <map>

class TfColorRangeViewer;
class CropView;
class FloatTrackBar;
class PictureView;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

// Page indexes of tab1.
namespace WizardPage {
constexpr int MainImage = 0;
constexpr int CapLib = 1;
constexpr int SizeAndPattern = 2;
constexpr int MainimageCrop = 3;
constexpr int CellPreview = 4;
constexpr int Priority = 5;
constexpr int RenderOption = 6;
constexpr int Count = 7;
} // namespace WizardPage

// Pages of TabPattern.
namespace PatternPage {
constexpr int Grid = 0;
constexpr int Circles = 1;
} // namespace PatternPage

struct WizardForm {
    explicit WizardForm(QWidget* window);

    QTabWidget* tab1;
    QPushButton* bt_back;
    QPushButton* bt_next;

    // "Main Image"
    PictureView* npa_mainimageOV;
    QPushButton* Button_loadMainimage;

    // "Cap Lib"
    QListWidget* lb_imgliblist;
    QStringList lb_imgliblist_fullname;
    PictureView* Img_imglibpreview;
    QLabel* Lb_tileLibCount;
    QPushButton* Button7;

    // "Size and Pattern"
    QTabWidget* TabPattern;
    QListWidget* lbPatterns;
    QStringList lbPatterns_fullname;
    PictureView* Img_patternov;
    QDoubleSpinBox* SpinBox_horzGap;
    QDoubleSpinBox* SpinBox_vertgap;
    QSpinBox* sbhcc;
    QSpinBox* sbvcc;
    QListWidget* ListBox1;
    QSpinBox* sb_circleCount;
    QDoubleSpinBox* sb_rstart;
    QDoubleSpinBox* sb_rinc;
    QDoubleSpinBox* sb_cellSpace;
    QSpinBox* sb_commonDivisor;
    QDoubleSpinBox* sb_rotateStart;
    QDoubleSpinBox* sb_rotatestep;
    QDoubleSpinBox* sbcellwd;
    PictureView* Image_ShapeSample;
    QComboBox* C_MosaicUnit;
    QSpinBox* E_MosaicPPI;
    QPlainTextEdit* Memo_sizeinfo;
    QLabel* lb_mosaicSize1;
    QPushButton* Button3;

    // "Mainimage Crop"
    QPushButton* BT_loadmainimage;
    QPushButton* BT_autocrop;
    QPushButton* Button6;
    QDoubleSpinBox* sb_SrcColorEnhance;
    QLabel* lb_mosaicSize;
    QLabel* lb_miSize;
    CropView* Img_maincrop;

    // "Cell Preview"
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button8;
    QPushButton* bt_cellpreview_QS;
    QPushButton* bt_cellpreview_QL;
    QLabel* Label_timecost1;
    QProgressBar* pbar2;
    QPushButton* bt_cancelPreview; // shown while a run goes on
    PictureView* Image_CellPreview;

    // "Priority"
    QPushButton* bt_PriorityReset;
    QToolButton* sb_pri0;
    QToolButton* sb_pri1;
    QToolButton* sb_pri2;
    QToolButton* sb_pri3;
    QButtonGroup* priorityLevels; // the level of the button that is down
    QRadioButton* RB_Prishownumber;
    QRadioButton* RB_PrishowColor;
    QPushButton* Button1;
    QPushButton* Button2;
    QToolButton* bt_PriorityFit;     // the whole picture in its area
    QToolButton* bt_PriorityZoomIn;  // larger cells, to paint single ones
    QToolButton* bt_PriorityZoomOut; // smaller cells
    QScrollArea* priorityScroll;
    PictureView* Image_Priority;

    // "Render Option"
    QRadioButton* rb_search_scanline;
    QRadioButton* rb_search_random;
    QCheckBox* CheckBox_Dither;
    FloatTrackBar* TrackBar_dither;
    QLabel* Label_ditherLevel;
    QCheckBox* CheckBox_optimise; // "Optimise": the improvement pass after the search
    QRadioButton* RadioButton10;
    QRadioButton* rb_rgbmatch;
    QRadioButton* rb_labmatch; // "Lab Match": ranked in CIE L*a*b*
    FloatTrackBar* TrackBar_weightL;
    FloatTrackBar* TrackBar_weightC;
    FloatTrackBar* TrackBar_Randomlevel;
    QLabel* lb_randomlevel;
    QCheckBox* CheckBox_useall;
    QCheckBox* CheckBox_repeatMax;
    QSpinBox* SpinBox_RepeatMax;
    QCheckBox* CheckBox_repeatradius;
    QSpinBox* SpinBox_repeatRadius;
    QCheckBox* CheckBox_useStock; // "Use my stock"
    QCheckBox* CheckBox_colorEnhance;
    FloatTrackBar* tb_coloradj;
    QLabel* Lb_colorenhance;
    QCheckBox* CheckBox_alphaBlend;
    FloatTrackBar* tb_alphablend;
    QLabel* lb_alphablend;
    QRadioButton* rb_bg_main;
    QRadioButton* RadioButton14;
    QRadioButton* rb_emptyTransparent;
    QRadioButton* rb_emptyOriginal;
    QPushButton* colorpicker1;
    QCheckBox* CheckBox_groutAuto; // the grout colour that suits the picture best
    QPushButton* ButtonStartMosaic;
    QLabel* Label_timecost2;
    QProgressBar* pbar1;
    QPushButton* bt_cancelCreate; // shown while a run goes on

    TfColorRangeViewer* colorRange;

    // The controls of the numbers of the settings table, by setting.
    std::map<WizardSetting, QSpinBox*> wholeBoxes;
    std::map<WizardSetting, QDoubleSpinBox*> realBoxes;
    std::map<WizardSetting, FloatTrackBar*> trackBars;
};
