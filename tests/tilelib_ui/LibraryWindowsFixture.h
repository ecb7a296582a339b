#pragma once
// The library windows in a test: a home folder with a user library folder, the edited library,
// the windows owned by a stand-in main window, and long work on the windows' background worker.
// Photographs are drawn by the test.

#include "base/BackgroundWork.h"
#include "desktop/ModalAnswers.h"
#include "tilelib/LibraryTexts.h"
#include "tilelib/TileLib.h"
#include "tilelib/TileLibFolder.h"
#include "tilelib/ui/LibraryWindows.h"
#include "tilelib/ui/TfImageViewer.h"
#include "tilelib/ui/TfLibraryBrowser.h"
#include "tilelib/ui/TfLibraryEditor.h"
#include "tilelib/ui/TfNewLibrary.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

class LibraryWindowsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(userLibraries);
        windows = new LibraryWindows(*lib, {home.filePath("Packaged"), userLibraries}, longWork(),
                                     &mainWindow);
    }

    LibraryWork longWork() {
        LibraryWork work;
        work.run = [this](LibraryWork::Job job, LibraryWork::Listener listener,
                          LibraryWork::Done done) {
            return background.start(std::move(job), std::move(listener), std::move(done));
        };
        work.cancel = [this] { background.requestCancel(); };
        return work;
    }

    // A photograph of a cap-like disc in colour on grey, as a JPEG file in folder.
    static QString photo(const QString& folder, const QString& name, QColor colour,
                         QSize size = {240, 240}) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(200, 200, 200));
        QPainter painter(&picture);
        painter.setBrush(colour);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(20, 20, -20, -20));
        painter.end();
        const QString file = QDir(folder).filePath(name);
        EXPECT_TRUE(picture.save(file));
        return file;
    }

    // A library of tile size width x height pixels in the user library folder, loaded into lib.
    QString makeLibrary(const QString& name, int width = 40, int height = 40) {
        const QString folder = QDir(userLibraries).filePath(name);
        QDir().mkpath(folder);
        EXPECT_TRUE(CreateTileLib(*lib, folder, name,
                                  {float(width), float(height), TileUnitPixel, 100, width, height})
                        .ok);
        return folder;
    }

    // Chooses files in "Add Tile Sample" and waits until they have been added. With report, the
    // box telling what was left out is answered and its text kept there.
    void addTileSamples(const QStringList& files, QString* report = nullptr) {
        QStringList quoted;
        for (const QString& file : files) quoted << '"' + file + '"';
        modal::answerFileDialog(quoted.join(' '));
        action(&windows->editor(), "Button_add")->trigger();
        if (report) modal::answerBox(QMessageBox::Ok, report);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !windows->editor().adding(); }, 60000));
    }

    static QAction* action(QWidget* window, const char* name) {
        auto* found = window->findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    template <typename T> static T* child(QWidget* window, const char* name) {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Clicks row of list as a user does.
    static void clickRow(QListWidget* list, int row) {
        const QRect at = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
    }

    static QByteArray read(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir home;
    QString userLibraries = home.filePath("Tilelibs");
    std::unique_ptr<TTilelib> lib = std::make_unique<TTilelib>();
    QWidget mainWindow;
    LibraryWindows* windows = nullptr; // a child of the main window
    BackgroundWork background;         // the main window's worker, ended before the windows
};
