#pragma once
// A picture shown as large as it fits into the control, centred, with its aspect ratio kept.

#include <QImage>
#include <QWidget>

class FitPicture : public QWidget {
    Q_OBJECT
public:
    explicit FitPicture(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};
