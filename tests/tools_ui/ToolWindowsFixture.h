#pragma once
// The editing windows over a small created mosaic, hosted as the main window hosts them: its
// clicks routed by select and pen mode, its long work on a thread of its own with the tools told
// while it runs; and the controls a user reaches in the windows.

#include "app/shell/MainWindowState.h"
#include "output/FinalMosaic.h"
#include "tools/CreatedMosaic.h"
#include "tools/ui/CandidatePicture.h"
#include "tools/ui/EditTools.h"
#include "tools/ui/TfGroutColor.h"
#include "tools/ui/TfProjectInfo.h"
#include "tools/ui/TfTilePen.h"
#include "tools/ui/TfTilePicker.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

class ToolWindows : public ::testing::Test {
protected:
    explicit ToolWindows(MosaicShape shape = {}) : m(shape) {
        tools = new EditTools(m.editor->targets(), longWork(), &mainWindow);
        QObject::connect(tools, &EditTools::editModesChanged, &mainWindow,
                         [this](bool select, bool pen, int tile) {
                             modes = {select, pen, tile};
                         });
        mainWindow.resize(400, 300);
        mainWindow.show();
    }
    ~ToolWindows() override {
        if (worker.joinable()) worker.join();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w)) box->done(QMessageBox::Ok);
    }

    // A press on the main view at pos, routed as the main window routes it.
    bool press(QPointF pos) {
        if (workRunning) return false;
        const CellHit hit = m.project().Cell_GetIdByMouse(static_cast<float>(pos.x()),
                                                          static_cast<float>(pos.y()), 1);
        switch (RouteCellClick(hit, modes)) {
        case CellClickTarget::Picker:
            tools->pickCell(hit);
            return true;
        case CellClickTarget::Pen:
            tools->paintCell(hit, modes.penTile);
            return true;
        case CellClickTarget::Nowhere:
            return false;
        }
        return false;
    }

    template <typename T> T* control(QWidget& window, const char* name) {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    QString labelText(QWidget& window, const char* name) {
        QLabel* label = control<QLabel>(window, name);
        return label ? label->text() : QString();
    }

    // The centre of a cell in the view's logical pixels.
    QPointF centreOf(CellHit hit) {
        const TCell& cell = *CellAt(m.project(), hit);
        const double s = m.editor->previewScale();
        return {cell.CellCenterReal.X * s, cell.CellCenterReal.Y * s};
    }

    // Clicks a card of the picker's candidate picture at x.
    void clickCandidates(int x) {
        auto* picture = control<CandidatePicture>(tools->pickerWindow(), "Image_candidates");
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(x, 96));
    }

    // Clicks row of the pen's list as a user does.
    void clickPenRow(int row) {
        auto* list = control<QListWidget>(tools->penWindow(), "ListBox_tiles");
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }

    CreatedMosaic m;
    QWidget mainWindow;
    EditTools* tools = nullptr; // a child of the main window
    EditModes modes;            // the main window's, kept by the tools' signal
    std::thread worker;
    bool workRunning = false;
    std::atomic<int> progressReports{0};

private:
    // One job at a time on a worker thread; done and the end of the busy time come back on the
    // windows' thread.
    LongWork longWork() {
        return [this](LongWorkJob job, LongWorkDone done) {
            if (workRunning) return false;
            if (worker.joinable()) worker.join();
            workRunning = true;
            tools->setBusy(true);
            worker = std::thread([this, job = std::move(job), done = std::move(done)] {
                const IoResult result =
                    job(Progress([this](int, const QString&) { ++progressReports; }));
                QMetaObject::invokeMethod(
                    &mainWindow,
                    [this, done, result] {
                        workRunning = false;
                        tools->setBusy(false);
                        done(result);
                    },
                    Qt::QueuedConnection);
            });
            return true;
        };
    }
};
