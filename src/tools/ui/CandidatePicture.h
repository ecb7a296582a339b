#pragma once
// The picker's candidate picture: four cards of the strip at a time, 512 x 192; a click tells
// where along the picture it landed.

#include <QImage>
#include <QWidget>

class CandidatePicture : public QWidget {
    Q_OBJECT
public:
    explicit CandidatePicture(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

signals:
    void clicked(double x);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage picture_;
};
