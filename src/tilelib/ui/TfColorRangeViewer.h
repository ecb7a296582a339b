#pragma once
// The colour range viewer "Color Range Viewer": the colours the project library offers over the
// colours the project needs, each as one wheel of hues and as three wheels by brightness.

#include <QWidget>

class QImage;
class QLabel;

class TfColorRangeViewer : public QWidget {
    Q_OBJECT
public:
    explicit TfColorRangeViewer(QWidget* owner = nullptr);

    // The library's row and the project's; a null picture leaves its place empty.
    void setCharts(const QImage& libraryOneWheel, const QImage& libraryThreeWheels,
                   const QImage& projectOneWheel, const QImage& projectThreeWheels);

private:
    QLabel* Image_libSquare;
    QLabel* Image_libWide;
    QLabel* Image_projectSquare;
    QLabel* Image_projectWide;
};
