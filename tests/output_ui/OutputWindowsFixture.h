#pragma once
// The output windows over a small created mosaic, hosted as the main window hosts them: long work
// on a thread of its own with the windows told while it runs, "Render Mosaic" as the wizard's
// creation again, the desktop's opening of files recorded, settings in a file of the test's own;
// and helpers that answer the dialogs and boxes the windows open, as a user would.

#include "desktop/ModalAnswers.h"
#include "output/ui/OutputWindows.h"
#include "tools/CreatedMosaic.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class OutputWindowsTest : public ::testing::Test {
protected:
    explicit OutputWindowsTest(MosaicShape shape = {}) : m(shape) {
        Session& s = *m.session;
        windows = new OutputWindows({s.project, s.projectLibrary, s.options, s.mainImage,
                                     s.mainImageScale, s.shapeMasks, s.idTextSize, s.mainThumbnail,
                                     s.mosaicPicture, &s.projectStock},
                                    host(), &mainWindow);
        mainWindow.resize(400, 300);
        mainWindow.show();
    }
    ~OutputWindowsTest() override {
        release();
        if (worker.joinable()) worker.join();
        QApplication::processEvents();
    }

    Session& session() { return *m.session; }

    template <typename T> T* control(QWidget& window, const char* name) {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    void click(QWidget& window, const char* name) {
        QTest::mouseClick(control<QPushButton>(window, name), Qt::LeftButton);
    }
    QString labelText(QWidget& window, const char* name) {
        QLabel* label = control<QLabel>(window, name);
        return label ? label->text() : QString();
    }
    // Types text into the line edit or spin box named name, as a user does.
    void type(QWidget& window, const char* name, const QString& text) {
        QWidget* box = control<QWidget>(window, name);
        auto* line = box->findChild<QLineEdit*>();
        if (auto* own = qobject_cast<QLineEdit*>(box)) line = own;
        ASSERT_TRUE(line) << name;
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Tab);
    }

    // Waits until the running job has ended and its result has come back.
    void waitIdle() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !workRunning; }, 60000));
    }

    // Jobs wait before they start until release(): meanwhile the test sees a running job.
    void holdJobs() {
        std::lock_guard lock(gateMutex);
        held = true;
    }
    void release() {
        {
            std::lock_guard lock(gateMutex);
            held = false;
        }
        gate.notify_all();
    }

    std::unique_ptr<QSettings> settings() {
        return std::make_unique<QSettings>(m.dir.filePath("settings.ini"), QSettings::IniFormat);
    }

    CreatedMosaic m;
    QWidget mainWindow;
    OutputWindows* windows = nullptr; // a child of the main window
    std::thread worker;
    bool workRunning = false;
    int renders = 0;
    QStringList opened;

private:
    OutputHost host() {
        OutputHost h;
        h.runLongWork = [this](OutputJob job, OutputListener listener, OutputDone done) {
            return start(std::move(job), std::move(listener), std::move(done));
        };
        h.renderMosaic = [this](OutputDone done) {
            ++renders;
            return start(
                [this](const Progress& progress) { return RecreateMosaic(session(), progress); },
                {}, std::move(done));
        };
        h.open = [this](const QString& path) { opened << path; };
        h.settings = [this] { return settings(); };
        h.userProjects = m.dir.path();
        return h;
    }

    // One job at a time on a worker thread; its reports, its result and the end of the busy time
    // come back on the windows' thread, as the main window's long work does.
    bool start(OutputJob job, OutputListener listener, OutputDone done) {
        if (workRunning) return false;
        if (worker.joinable()) worker.join();
        workRunning = true;
        windows->setBusy(true);
        worker = std::thread([this, job = std::move(job), listener, done = std::move(done)] {
            {
                std::unique_lock lock(gateMutex);
                gate.wait(lock, [this] { return !held; });
            }
            const IoResult result = job(Progress([this, listener](int percent, const QString& d) {
                if (listener)
                    QMetaObject::invokeMethod(
                        &mainWindow, [listener, percent, d] { listener(percent, d); },
                        Qt::QueuedConnection);
            }));
            QMetaObject::invokeMethod(
                &mainWindow,
                [this, done, result] {
                    workRunning = false;
                    windows->setBusy(false);
                    if (done) done(result);
                },
                Qt::QueuedConnection);
        });
        return true;
    }

    std::mutex gateMutex;
    std::condition_variable gate;
    bool held = false;
};
