#pragma once
// The start screen (Tfstartscreen): a splash picture, the version information and the way to
// the web site and the forum. It stays on top until "Start Mosaic" closes it; the other windows
// can be used meanwhile.

#include <QWidget>

struct WebAddresses;

class Tfstartscreen : public QWidget {
    Q_OBJECT
public:
    Tfstartscreen(QWidget* owner, const WebAddresses& addresses);

    // Shows the screen centred on its owner.
    void present();
};
