#include "base/ui/ToolWindow.h"

#include "base/WindowPlace.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace {

// The menu bar a tool window must leave free: the first one of its owners'.
const QMenuBar* ownersMenuBar(const QWidget* window) {
    for (const QWidget* owner = window->parentWidget(); owner; owner = owner->parentWidget())
        if (const auto* bar = owner->window()->findChild<QMenuBar*>(); bar && bar->isVisible())
            return bar;
    return nullptr;
}

// Places the window on each showing and remembers where it is while it is shown.
class PlaceKeeper : public QObject {
public:
    explicit PlaceKeeper(QWidget* window)
        : QObject(window), window_(window),
          key_(QStringLiteral("windowPlaces/") + window->objectName()) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return false;
        switch (event->type()) {
        case QEvent::Show:
            place();
            break;
        case QEvent::Move:
            if (window_->isVisible() && placed_) remember();
            break;
        case QEvent::Hide:
            if (placed_) remember();
            placed_ = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    void place() {
        const QWidget* owner =
            window_->parentWidget() ? window_->parentWidget()->window() : nullptr;
        const QScreen* screen = owner ? owner->screen() : window_->screen();
        if (!screen) return;
        ToolWindowSpace space;
        space.owner = owner ? owner->frameGeometry() : screen->availableGeometry();
        space.screen = screen->availableGeometry();
        if (const QMenuBar* bar = ownersMenuBar(window_))
            space.menuBar = QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
        std::optional<QPoint> remembered;
        if (const QVariant value = QSettings().value(key_); value.isValid())
            remembered = value.toPoint();
        window_->move(ToolWindowPosition(space, window_->frameGeometry().size(), remembered));
        placed_ = true;
    }
    void remember() { QSettings().setValue(key_, window_->frameGeometry().topLeft()); }

    QWidget* window_;
    QString key_;
    bool placed_ = false;
};

// Closes the window on an Esc that reaches it: pressed on the window itself, or on one of its
// controls that has no use for the key. Unlike a shortcut it needs no active window.
class EscapeCloser : public QObject {
public:
    explicit EscapeCloser(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        window_->close();
        return true;
    }

private:
    QWidget* window_;
};

} // namespace

void MakeOwnedToolWindow(QWidget* window) {
    window->setWindowFlag(Qt::WindowStaysOnTopHint, false);
    new PlaceKeeper(window);
    CloseOnEscape(window);
}

void CloseOnEscape(QWidget* window) {
    new EscapeCloser(window);
}
