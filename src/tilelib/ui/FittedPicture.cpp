/*
 * The picture is scaled to the label's size at the time of the call, so a later resize does not
 * rescale it.
 */
#include "tilelib/ui/FittedPicture.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

void ShowFitted(QLabel* label, const QImage& picture) {
    label->setAlignment(Qt::AlignCenter);
    if (picture.isNull()) {
        label->clear();
        return;
    }
    label->setPixmap(QPixmap::fromImage(
        picture.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}
