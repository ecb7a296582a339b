#pragma once
// The image viewer "Image Editor": a tile's photograph with a crop frame of the library's tile
// aspect, the tile's prepared picture and a preview of the crop. "Crop" only shows the crop;
// "Apply Crop" makes it the tile's prepared picture.

#include <QImage>
#include <QWidget>

class CropFrameView;
class QLabel;
class TTilelib;

class TfImageViewer : public QWidget {
    Q_OBJECT
public:
    TfImageViewer(QWidget* owner, TTilelib& lib);

    // Loads tile's photograph and shows it with the frame centred on it; shows the window.
    void present(int tile);
    // Loads the current tile's photograph and places the frame again ("Reload").
    void prepare();

    const CropFrameView& view() const { return *Image_view; }
    // The crop preview as it was last computed.
    const QImage& cropPicture() const { return crop_; }

signals:
    // "Apply Crop" gave the tile a new prepared picture and colour description.
    void tileCropped(int tile);

private:
    void computeCrop();
    void showCrop();
    void applyCrop();

    TTilelib& lib_;
    int tile_ = -1;
    QImage photo_;
    QImage crop_;
    CropFrameView* Image_view;
    QLabel* Image1;
    QLabel* Image2;
};
