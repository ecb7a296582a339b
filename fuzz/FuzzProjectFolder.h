#pragma once
// A small project folder for the fuzz targets that open projects: a library of two tiles with
// their ready pictures and a working picture, made once per run. Targets write the bytes under
// test over its files, open it as the program does and draw every view of a project small enough
// to draw quickly.

#include "FuzzFile.h"

#include "app/flow/NewMosaic.h"
#include "app/flow/ProjectFolder.h"
#include "app/flow/Session.h"
#include "base/ShortText.h"
#include "output/DrawModes.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <memory>

// Drawing a picture needs the GUI application (fonts for the number views), without a display.
inline void StartFuzzGui() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at the process's exit Qt's own globals are gone before it would be.
    static QGuiApplication* app = nullptr;
    if (app) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = new QGuiApplication(argc, argv);
}

class FuzzProjectFolder {
public:
    FuzzProjectFolder() {
        StartFuzzGui();
        folder_ = QFileInfo(WriteFuzzFile("probe", nullptr, 0)).path() + "/project";
        if (!QDir().mkpath(folder_ + "/ready")) std::abort();
        auto lib = std::make_unique<TTilelib>();
        AssignText(lib->cfg.Rootpath, folder_ + '/');
        lib->cfg.widthPx = lib->cfg.heightPx = 8;
        lib->Count = 2;
        for (int t = 0; t < 2; ++t) {
            AssignText(lib->items[t].name, QStringLiteral("cap%1.png").arg(t));
            QImage photo(8, 8, QImage::Format_RGB32);
            photo.fill(t ? Qt::red : Qt::blue);
            if (!photo.save(lib->GetFullName(t))) std::abort();
        }
        if (!lib->SaveTilelib()) std::abort();
        QImage main(16, 16, QImage::Format_RGB32);
        main.fill(Qt::green);
        if (!main.save(file("mainimage.jpg"))) std::abort();
    }

    QString file(const QString& name) const { return folder_ + '/' + name; }

    void write(const QString& name, const std::uint8_t* data, std::size_t size) const {
        QFile out(file(name));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        out.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }

    // Opens the folder's Mosaic.Prj into session; an opened project is laid out within the
    // storage, and one small enough is drawn in every view.
    static void OpenAndDraw(Session& session, const QString& projectFile) {
        if (!OpenProject(session, projectFile)) return;
        const TprojectCFG& cfg = session.project.cfg;
        if (cfg.Vcc < 0 || cfg.Vcc > GridCountMax || cfg.Hcc < 0 || cfg.Hcc > GridCountMax ||
            cfg.AddonTilesCount < 0 || cfg.AddonTilesCount > AddonCountMax)
            std::abort();
        const bool small = cfg.FullWidthF * cfg.PreviewScale <= 128 &&
                           cfg.FullHeightF * cfg.PreviewScale <= 128 && cfg.CellWdPx <= 16 &&
                           cfg.CellHtPx <= 16;
        if (!small) return;
        for (const ViewMode& mode : ViewModes) {
            QImage view;
            DrawProjectView(session, mode.mode, view);
            if (view.width() > 128 || view.height() > 128) std::abort();
        }
    }

private:
    QString folder_;
};
