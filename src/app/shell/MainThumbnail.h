#pragma once
// The overview thumbnail of the main view: the guide cards draw it, the monitor window shows it.

#include <QImage>

// The main view's picture drawn on white into twice the largest rectangle of the view's aspect
// ratio (its logical size) that fits into 1024 x 1024, larger or smaller than the view. A null
// picture for a view without a picture.
QImage MakeMainThumbnail(const QImage& view);
