#pragma once
// The project wizard "Create Mosaic Project": source picture, tile library, layout and sizes, crop,
// cell preview, priorities and render options of a new mosaic, and the runs that preview and
// create it. Created once and reused for every new project; its settings stay between projects.
//
// Preview and Create Mosaic run on the desktop's one BackgroundWork, which the main window shares:
// while any job runs there, the main window's project commands and every control of the wizard
// that reads or changes the project are disabled.

#include "app/desktop/ProjectWizardPort.h"
#include "app/desktop/WizardForm.h"
#include "app/flow/CropFrame.h"
#include "app/flow/NewMosaic.h"
#include "app/flow/StockOption.h"
#include "app/flow/WizardSettings.h"
#include "app/shell/ViewZoom.h"
#include "app/startup/AppFolders.h"
#include "output/QualityScore.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class BackgroundWork;
class QIODevice;
class QProgressBar;
class ScreenshotTour;
struct Session;

class TfnewprojectADV : public QWidget, public ProjectWizardPort {
    Q_OBJECT
public:
    // owner: the main window, over which the wizard is centred and which it stays above.
    TfnewprojectADV(Session& session, const AppFolders& folders, BackgroundWork& work,
                    QWidget* owner = nullptr);
    ~TfnewprojectADV() override;

    // ProjectWizardPort: NPA_Init once at start-up, the first picture, "New".
    bool isReady() const override { return ready_; }
    void NPA_Init() override;
    void loadFirstPicture(const QString& packagedPicture) override;
    // Fills the library and pattern lists again (content was installed, a library created); the
    // chosen library and pattern stay chosen.
    void NPA_RefreshLists();
    void showOwnedBy(QWidget* owner) override;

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
    // The crop frame fitted again to the mosaic's aspect, centred on where it was, and shown.
    void fitCrop();
    void MakeFullSize();
    // Layout, sampling and drawing the source colours: into the cell preview, into the main
    // window's view (mainViewPicture) or nowhere.
    void NPA_Preview(PreviewTarget target);
    // The session's project rendered again with its own settings and the library's tiles as they
    // are switched on, with bar as its progress: the tile statistics window's "Render Mosaic".
    // finished (if any) hears the result after mosaicCreated. False while other work runs.
    bool NPA_RenderAndDraw(QProgressBar* bar, std::function<void(const IoResult&)> finished = {});

    // The settings the controls show.
    WizardSettings settings() const;
    // The scores of the mosaic the last Create Mosaic or Render Mosaic made, computed in its run;
    // none when that run was stopped before they were.
    const std::optional<MosaicScore>& createdScore() const { return score_; }

    // Every page, in its typical state, for `verlanto screenshots`.
    void addScreenshots(ScreenshotTour& tour);

signals:
    // A mosaic was created: the session's mosaic picture holds it.
    void mosaicCreated();
    // "Full Size": the source colours drawn for the main window's view.
    void mainViewPicture(const QImage& picture);
    // A line for the debug window.
    void debugLine(const QString& line);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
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

    // The run of a preview or of Create Mosaic on the shared work: bar moving, the elapsed times
    // into their labels; then finished on the window's thread. False while other work runs.
    using Job = std::function<IoResult(const Progress& progress)>;
    bool startRun(Job job, QProgressBar* bar, std::function<void(const IoResult&)> finished);
    // A creation job followed by the scores of its mosaic, which land in score_.
    Job scoredCreation(Job create);
    void runPreview(PreviewTarget target, std::function<void()> then);
    MosaicRunObserver observer();
    void updateEnabled();
    // Reads the stock recorded beside the library in folder into the session.
    void loadStock(const QString& folder);
    // "Use my stock" can be chosen while the session's library has a stock recorded.
    void updateStockOption();
    bool commandsFree() const;
    // Refuses settings outside their ranges with a message.
    bool settingsAccepted(const WizardSettings& settings);

    void pictureLoaded(const IoResult& loaded);
    void showSettings(const WizardSettings& settings);
    void setGroutColor(TAlphaColor colour);
    void drawCellPreview();
    void drawPriorityView();
    // The priority picture fitted into its area; it stays fitted until zoomed.
    void fitPriorityView();
    // The priority picture at a scale position (app/shell/ViewZoom.h), its middle kept in view.
    void zoomPriorityView(double position);
    void stepPriorityZoom(double steps);
    QString quickSaveFile() const;

    Session& session_;
    AppFolders folders_;
    BackgroundWork& work_;
    WizardForm form_;
    CropDrag cropDrag_;
    QList<QWidget*> projectControls_;
    std::int32_t CurrentTileShape = 20;
    std::int32_t CellViewMode;
    std::int32_t PriorityViewMode;
    bool priorityFitted_ = true;
    double priorityZoomPosition_ = ScaleTrackBar::ActualSize;
    double mainformScreenScale;
    bool ready_ = false;
    int libraryIndex_ = -1;
    int patternIndex_ = -1;
    TAlphaColor groutColor_;
    IoResult stockLoaded_;             // how the chosen library's stock was read
    std::optional<MosaicScore> score_; // written by a creation run, read after it
    // The time the preview and Create Mosaic took so far, as their labels show it.
    qint64 previewElapsed_ = 0;
    qint64 createElapsed_ = 0;
    QImage runPicture_; // what a preview run draws, handed to its view when the run ends
};
