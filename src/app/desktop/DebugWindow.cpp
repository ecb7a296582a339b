/*
 * A separate top-level window, closed by Escape, holding a read-only text memo; addLine appends a
 * line and text returns the whole memo.
 */
#include "app/desktop/DebugWindow.h"

#include "base/ui/ToolWindow.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

// Qt::Window makes it its own window while the owner still owns it.
Tfdebug::Tfdebug(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("Tfdebug"));
    CloseOnEscape(this);
    setWindowTitle(QStringLiteral("DEBUG"));
    resize(480, 360);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
}

void Tfdebug::addLine(const QString& line) {
    Memo1->appendPlainText(line);
}

QString Tfdebug::text() const {
    return Memo1->toPlainText();
}
