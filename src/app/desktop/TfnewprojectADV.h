#pragma once
// The project wizard "Create Mosaic Project": source picture, tile library, layout and sizes, crop,
// cell preview, priorities and render options of a new mosaic, and the runs that preview and
// create it. Created once and reused for every new project; its settings stay between projects.
//
// The owner (the main window) shows it with showWizard, hands it the start picture, shows the
// mosaic when mosaicCreated arrives and keeps its own project commands disabled while
// runningChanged(true) holds. Preview and Create Mosaic run on a worker thread; while one runs,
// every control that reads or changes the project is disabled.

#include "app/desktop/WizardForm.h"
#include "app/desktop/WorkerRun.h"
#include "app/flow/CropFrame.h"
#include "app/flow/NewMosaic.h"
#include "app/flow/OptionsPage.h"
#include "app/flow/WizardSettings.h"
#include "app/startup/AppFolders.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QWidget>

#include <cstdint>

class QIODevice;
class QProgressBar;
struct Session;

class TfnewprojectADV : public QWidget {
    Q_OBJECT
public:
    // owner: the main window, over which the wizard is centred and which it stays above.
    TfnewprojectADV(Session& session, const AppFolders& folders, QWidget* owner = nullptr);
    ~TfnewprojectADV() override;

    // Fills the library and pattern lists, selects the defaults and makes the first size update.
    // Once, at start-up.
    void NPA_Init();
    bool ready() const { return ready_; }
    // "New": shows the wizard with the settings of the previous project.
    void showWizard();
    // The picture the wizard starts with: one of the packaged pictures, drawn at random.
    void loadStartPicture();

    // A new source picture; the crop frame goes back to the automatic crop. A picture that cannot
    // be read is reported and changes nothing; an empty stream is ignored.
    void NPA_LoadMainImage(const QString& fileName);
    void NPA_LoadMainImage(QIODevice& stream, const QString& name);

    void NPA_SelectTileLib(int index);
    bool NPA_SelectPattern(int index);
    void NPA_DrawShapeSample();
    void NPA_SizeUpdate();
    void NPA_ReadOptions();
    void NPA_AutoCrop();
    void NPA_ShowCrop();
    void MakeFullSize();
    // Layout, sampling and drawing the source colours: into the cell preview, into the main
    // window's view (mainViewPicture) or nowhere.
    void NPA_Preview(PreviewTarget target);
    // The size update, the search and the final picture, with bar as its progress; the tile
    // statistics window runs it after switching tiles off.
    void NPA_RenderAndDraw(QProgressBar* bar);

    // The settings the controls show.
    WizardSettings settings() const;
    bool running() const { return worker_.running(); }
    // The owner runs long work on the project: the wizard's project commands wait for it.
    void setProjectCommandsEnabled(bool enabled);

    // One picture of the window per page (and one of the "Circles" layout), named for files.
    QList<QPair<QString, QImage>> pagePictures();

signals:
    // A mosaic was created: the session's mosaic picture holds it.
    void mosaicCreated();
    // "Full Size": the source colours drawn for the main window's view.
    void mainViewPicture(const QImage& picture);
    // A preview or Create Mosaic starts (true) or has ended (false).
    void runningChanged(bool running);
    // A line for the debug window.
    void debugLine(const QString& line);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void connectControls();
    void connectCropView();
    void connectPriorityPage();
    void connectOptionsPage();

    // Event handlers.
    void onLibraryClicked();
    void onPatternClicked();
    void onTileShapeClicked();
    void onSizeSettingChanged();
    void onCapSizeChanged();
    void onUpdatePreview();
    void onQuickSave();
    void onQuickLoad();
    void onColorRange();
    void onCellPreviewPressed();
    void onPriorityPaint(QPointF at);
    void onPriorityShowChanged();
    void onCreateMosaic();
    void onPickPicture();
    void onGroutColorClicked();
    void onCropPressed(TPointF at);
    void onCropMoved(TPointF at);
    void onCropReleased();
    void onCropArrowKey(float dx, float dy);
    void onPageChanged(int index);

    // The run of a preview or of Create Mosaic: controls disabled, bar moving, the elapsed times
    // into their labels; then finished on the window's thread.
    void runPreview(PreviewTarget target, std::function<void()> then);
    void startRun(WorkerRun::Work work, QProgressBar* bar, std::function<void(IoResult)> finished);
    MosaicRunObserver observer();
    void updateEnabled();
    bool commandsFree() const { return !worker_.running() && !ownerBusy_; }
    // Refuses settings outside their ranges with a message.
    bool settingsAccepted(const WizardSettings& settings);

    void pictureLoaded(const IoResult& loaded);
    void rememberPictureFolder(const QString& fileName);
    void showSettings(const WizardSettings& settings);
    void showOptions(const OptionsPageValues& page);
    OptionsPageValues optionsPage() const;
    void setGroutColor(TAlphaColor colour);
    void drawCellPreview();
    void drawPriorityView();
    void showMessage(const QString& text, bool information = false,
                     std::function<void()> closed = {});
    QString quickSaveFile() const;
    // The wizard's own remembered choices (the last picture folder), in the user's folder.
    QString settingsFile() const;

    Session& session_;
    AppFolders folders_;
    WizardForm form_;
    WorkerRun worker_;
    CropDrag cropDrag_;
    QList<QWidget*> projectControls_;
    std::int32_t CurrentTileShape = 20;
    std::int32_t CellViewMode;
    std::int32_t PriorityViewMode;
    double mainformScreenScale;
    bool ready_ = false;
    bool ownerBusy_ = false;
    int libraryIndex_ = -1;
    int patternIndex_ = -1;
    QImage runPicture_; // what a preview run draws, handed to its view when the run ends
};
