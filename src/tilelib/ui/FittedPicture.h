#pragma once
// Pictures in the library windows' fixed-size labels.

class QImage;
class QLabel;

// Shows picture in label scaled to fit it, keeping its aspect and centred; a null picture clears
// the label.
void ShowFitted(QLabel* label, const QImage& picture);
