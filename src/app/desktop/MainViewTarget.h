#pragma once
// The main window's view as a drawing target: the session's mosaic picture, shown by the view
// whenever an edit has drawn into it.

#include "app/desktop/MainView.h"
#include "app/desktop/MainWindow.h"
#include "app/flow/Session.h"
#include "output/DrawTarget.h"

class MainViewTarget final : public DrawTarget {
public:
    MainViewTarget(Session& session, TForm1& mainWindow)
        : session_(session), mainWindow_(mainWindow) {}

    QSizeF size() const override { return session_.mosaicPicture.deviceIndependentSize(); }
    // The picture carries its own size; a new one comes with the next drawing.
    void setSize(QSizeF) override {}
    double screenScale() const override { return mainWindow_.mainformScreenScale(); }
    QImage& bitmap() override { return session_.mosaicPicture; }
    void bitmapChanged() override { mainWindow_.view()->setPicture(session_.mosaicPicture); }

private:
    Session& session_;
    TForm1& mainWindow_;
};
