#pragma once
// The wizard as a user meets it: the packaged content of the made project's home folder, a user
// folder and settings of the test's own, the lists filled, the window shown, and the desktop's
// one BackgroundWork. Helpers drive it as a user would, answer its message boxes and wait for
// its runs.

#include "ProgramRun.h"
#include "app/desktop/TfnewprojectADV.h"
#include "app/flow/Session.h"
#include "app/startup/AppFolders.h"
#include "base/BackgroundWork.h"
#include "shell/CreatedProject.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// Test messages show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

class WizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString problem = CreatedProject::ensure();
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           work.filePath("settings"));
        // The program's own folder is the one the create command runs from, so both list the
        // same content; the user's own files (the quick save) stay with the test.
        folders = MakeAppFolders(QFileInfo(VERLANTO_BINARY).absolutePath(), CreatedProject::home());
        folders.user = work.filePath("user");
        ASSERT_TRUE(QDir().mkpath(folders.user));
        prepareFolders();
        wizard = std::make_unique<TfnewprojectADV>(*session, folders, background);
        wizard->NPA_Init();
        wizard->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wizard.get()));
    }

    // A test's own changes to the folders, made before the wizard lists what they hold.
    virtual void prepareFolders() {}

    void TearDown() override {
        background.cancelAndWait();
        wizard.reset();
    }

    template <typename T = QWidget> T* control(const char* name) const {
        T* found = wizard->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void click(const char* name) {
        QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton);
    }

    // Types a value into a spin box and confirms it with Enter, as a user does.
    void type(const char* name, const QString& value) {
        auto* box = control<QAbstractSpinBox>(name);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, value);
        QTest::keyClick(box, Qt::Key_Enter);
    }

    // Processes events until done() holds or the time is up.
    static bool waitUntil(const std::function<bool()>& done, int milliseconds = 120000) {
        return QTest::qWaitFor(done, milliseconds);
    }

    bool waitForRun() {
        return waitUntil([this] { return !background.busy(); });
    }

    // Answers the next message box with OK once it shows; its text then lands in the result.
    // inspect runs while the box is still open.
    static std::shared_ptr<QString> answerNextBox(std::function<void()> inspect = {}) {
        auto text = std::make_shared<QString>();
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [timer, text, inspect] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            timer->stop();
            timer->deleteLater();
            if (inspect) inspect();
            *text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        timer->start(10);
        return text;
    }

    // Runs action and returns the text of the message box it leads to (answered with OK).
    static QString messageOf(const std::function<void()>& action) {
        const auto text = answerNextBox();
        action();
        waitUntil([&text] { return !text->isEmpty(); }, 120000);
        return *text;
    }

    void showPage(int page) { control<QTabWidget>("tab1")->setCurrentIndex(page); }

    static QByteArray bytesOf(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Runs `verlanto create` with arguments in the made project's home folder; its exit code.
    static int runCreate(const QStringList& arguments) {
        const ProgramRun run =
            RunProgram(VERLANTO_BINARY, QStringList{"create"} + arguments,
                       {.environment = {{"VERLANTO_HOME", CreatedProject::home()},
                                        {"QT_QPA_PLATFORM", "offscreen"}}});
        EXPECT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return run.exitCode;
    }

    QTemporaryDir work;
    AppFolders folders;
    BackgroundWork background;
    std::unique_ptr<Session> session = std::make_unique<Session>();
    std::unique_ptr<TfnewprojectADV> wizard;
};
