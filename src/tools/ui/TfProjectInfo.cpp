/*
 * A read-only text view of the project's size lines, without wrapping, refilled through
 * ProjectInfo_Fill each time the window opens.
 */
#include "tools/ui/TfProjectInfo.h"

#include "base/ui/ToolWindow.h"
#include "tools/ProjectInfo.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TfProjectInfo::TfProjectInfo(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("TfProjectInfo"));
    MakeOwnedToolWindow(this);
    setWindowTitle(QStringLiteral("Project Info"));
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo_info"));
    memo_->setReadOnly(true);
    // Without wrapping, each figure stays on its own line.
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo_);
    resize(420, 220);
}

void TfProjectInfo::ProjectInfo_Fill(const TMosaicProject& project, const TtileLibCfg& library) {
    // The free ProjectInfo_Fill builds the lines; joined with newlines, they replace the whole
    // text.
    memo_->setPlainText(::ProjectInfo_Fill(project, library).join(u'\n'));
}

QString TfProjectInfo::text() const {
    return memo_->toPlainText();
}
