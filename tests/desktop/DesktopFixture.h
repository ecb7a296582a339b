#pragma once
// The desktop program in a test: the home folder and the project `verlanto create` made (the
// packaged content is delivered there), settings of its own, and a fresh set of windows for each
// test. Helpers answer the modal boxes and dialogs the windows open, as a user would.

#include "app/desktop/Desktop.h"
#include "app/desktop/MainWindow.h"
#include "app/flow/Session.h"
#include "shell/CreatedProject.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

class DesktopFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const QString problem = CreatedProject::ensure();
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           work.filePath("settings"));
        desktop = std::make_unique<Desktop>(folders());
    }
    void TearDown() override { desktop.reset(); }

    static AppFolders folders(const QString& home = CreatedProject::home()) {
        return MakeAppFolders(QCoreApplication::applicationDirPath(), home);
    }
    TForm1& main() { return desktop->mainWindow(); }
    Session& session() { return desktop->session(); }

    // A copy of the made project folder; returns its project file.
    QString copyOfProject(const QString& name = QStringLiteral("copy")) {
        const QString to = work.filePath(name);
        copyFolder(CreatedProject::folder(), to);
        return QDir(to).filePath(QStringLiteral("Mosaic.Prj"));
    }

    // Shows the main window and waits for its first showing to end.
    void showMain() {
        bool done = false;
        QObject::connect(&main(), &TForm1::firstShowingDone, [&done] { done = true; });
        main().show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 60000));
    }

    // Waits until the running job has ended.
    void waitIdle() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !main().busy(); }, 120000));
    }

    // Opens a project through the open-project flow and waits for it.
    void open(const QString& projectFile) {
        ASSERT_TRUE(main().OpenProject(projectFile));
        waitIdle();
    }

    // Runs act on the next modal window once it is shown.
    static void whenModal(std::function<void(QWidget*)> act) {
        auto* timer = new QTimer(qApp); // freed with the application if never needed
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            timer->stop();
            timer->deleteLater();
            act(modal);
        });
        timer->start(10);
    }

    // Presses button in the next message box and keeps its text in text.
    static void answerBox(QMessageBox::StandardButton button, QString* text = nullptr) {
        whenModal([button, text](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            if (text) *text = box->text();
            box->button(button)->click();
        });
    }

    // Chooses file (with the name filter, if given) in the next file dialog.
    static void answerFileDialog(const QString& file, const QString& filter = {}) {
        whenModal([file, filter](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            if (!filter.isEmpty()) dialog->selectNameFilter(filter);
            // The dialog leaves a file name line that has the focus as it is.
            if (auto* line = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                line->clearFocus();
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept(); // as the Save or Open button does
        });
    }

    template <typename T> T* child(QObject* parent, const char* name) {
        T* found = parent->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static QByteArray read(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void copyFolder(const QString& from, const QString& to) {
        QDir().mkpath(to);
        const QDir source(from);
        for (const QString& entry : source.entryList(QDir::Files))
            QFile::copy(source.filePath(entry), QDir(to).filePath(entry));
        for (const QString& folder : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            copyFolder(source.filePath(folder), QDir(to).filePath(folder));
    }

    QTemporaryDir work;
    std::unique_ptr<Desktop> desktop;
};
