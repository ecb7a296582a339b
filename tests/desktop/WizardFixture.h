#pragma once
// The wizard as a user meets it: a fresh home folder with the packaged content delivered, the
// lists filled, the window shown. Helpers drive it as a user would and wait for its runs.

#include "app/desktop/TfnewprojectADV.h"
#include "app/flow/Session.h"
#include "app/startup/AppFolders.h"
#include "app/startup/UnpackContent.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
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
    static void SetUpTestSuite() {
        home_ = std::make_unique<QTemporaryDir>();
        // The program's own folder is the one the create command runs from, so both see the same
        // built-in content.
        folders_ = MakeAppFolders(QFileInfo(VERLANTO_BINARY).absolutePath(), home_->path());
        ASSERT_TRUE(CreateUserFolders(folders_));
        ASSERT_TRUE(UnpackContent(folders_));
    }
    static void TearDownTestSuite() { home_.reset(); }

    void SetUp() override {
        wizard = std::make_unique<TfnewprojectADV>(*session, folders_);
        wizard->NPA_Init();
        wizard->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wizard.get()));
    }

    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w)) box->close();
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
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > milliseconds) return false;
            QTest::qWait(5);
        }
        return true;
    }

    bool waitForRun() {
        return waitUntil([this] { return !wizard->running(); });
    }

    // The message box the wizard shows, if one is open.
    static QMessageBox* message() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
        return nullptr;
    }

    static QString closeMessage() {
        QMessageBox* box = message();
        if (!box) return {};
        const QString text = box->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        waitUntil([] { return message() == nullptr; });
        return text;
    }

    void showPage(int page) { control<QTabWidget>("tab1")->setCurrentIndex(page); }

    static std::unique_ptr<QTemporaryDir> home_;
    static AppFolders folders_;
    std::unique_ptr<Session> session = std::make_unique<Session>();
    std::unique_ptr<TfnewprojectADV> wizard;
};

inline std::unique_ptr<QTemporaryDir> WizardTest::home_;
inline AppFolders WizardTest::folders_;
