#pragma once
// The desktop program in a test: the home folder and the project `verlanto create` made (the
// packaged content is delivered there), settings of its own, and a fresh set of windows for each
// test. Helpers answer the modal boxes and dialogs the windows open, as a user would.

#include "app/desktop/Desktop.h"
#include "app/desktop/MainWindow.h"
#include "app/desktop/WizardForm.h"
#include "app/flow/Session.h"
#include "desktop/ModalAnswers.h"
#include "shell/CreatedProject.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTabWidget>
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
    // A fresh set of windows in a home folder of the test's own, with its user folders made, for
    // tests that write into them; returns the folders.
    AppFolders useOwnHome() {
        desktop.reset();
        const AppFolders own = folders(work.filePath("home"));
        CreateUserFolders(own);
        desktop = std::make_unique<Desktop>(own);
        return own;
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

    // Shows the main window with a copy of the made project open and drawn.
    void showMainWithProject() {
        showMain();
        open(copyOfProject());
        ASSERT_TRUE(session().project.Rendered);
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

    // Types a mosaic of 8 x 6 caps of 30 into the wizard and starts Create Mosaic, as a user
    // does; message takes the text of the box that ends the run.
    void startSmallMosaic(QWidget& wizard, QString& message) {
        auto* pages = child<QTabWidget>(&wizard, "tab1");
        pages->setCurrentIndex(WizardPage::SizeAndPattern);
        for (auto [name, value] : {std::pair{"sbhcc", "8"}, {"sbvcc", "6"}, {"sbcellwd", "30"}}) {
            auto* box = child<QAbstractSpinBox>(&wizard, name);
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, value);
            QTest::keyClick(box, Qt::Key_Enter);
        }
        pages->setCurrentIndex(WizardPage::RenderOption);
        answerBox(QMessageBox::Ok, &message);
        child<QAbstractButton>(&wizard, "ButtonStartMosaic")->click();
    }

    static void whenModal(std::function<void(QWidget*)> act) { modal::whenShown(std::move(act)); }
    static void answerBox(QMessageBox::StandardButton button, QString* text = nullptr) {
        modal::answerBox(button, text);
    }
    static void answerFileDialog(const QString& file, const QString& filter = {}) {
        modal::answerFileDialog(file, filter);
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
