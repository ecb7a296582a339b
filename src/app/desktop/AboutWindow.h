#pragma once
// The about window (Tfabout): the product, its version and the ways to its web site and forum.

#include <QDialog>

struct WebAddresses;

class Tfabout : public QDialog {
    Q_OBJECT
public:
    Tfabout(QWidget* owner, const WebAddresses& addresses);

    // Shows the window centred on its owner.
    void present();
};
