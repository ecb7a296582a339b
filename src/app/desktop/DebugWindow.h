#pragma once
// The debug window (Tfdebug): a memo of diagnostic lines that the windows write while they work.
// Nothing shows it; it is there for whoever looks.

#include <QWidget>

class QPlainTextEdit;

class Tfdebug : public QWidget {
    Q_OBJECT
public:
    explicit Tfdebug(QWidget* owner);

    void addLine(const QString& line);
    QString text() const;

private:
    QPlainTextEdit* Memo1;
};
