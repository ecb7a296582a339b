#pragma once
// "Project Info": the size figures of the project, filled each time the window opens.

#include "engine/MosaicProject.h"
#include "tilelib/TileLibTypes.h"

#include <QWidget>

class QPlainTextEdit;

class TfProjectInfo : public QWidget {
    Q_OBJECT
public:
    explicit TfProjectInfo(QWidget* parent);

    // ProjectInfo_Fill: the text becomes the project's lines.
    void ProjectInfo_Fill(const TMosaicProject& project, const TtileLibCfg& library);
    QString text() const;

private:
    QPlainTextEdit* memo_;
};
