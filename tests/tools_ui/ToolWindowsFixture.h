#pragma once
// The editing windows over a small created mosaic, hosted by a stand-in for the main window, and
// the controls a user reaches in them.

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
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

class ToolWindows : public ::testing::Test {
protected:
    explicit ToolWindows(MosaicShape shape = {}) : m(shape) {
        tools = new EditTools(m.editor->targets(), &mainWindow);
        mainWindow.resize(400, 300);
        mainWindow.show();
    }
    ~ToolWindows() override {
        // Message boxes a test left open would block the next one.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w)) box->done(QMessageBox::Ok);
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
};
