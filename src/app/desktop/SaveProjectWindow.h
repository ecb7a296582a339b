#pragma once
// The save-project window (TfSaveProject): a project name, the folder proposed for it, and the
// questions before a project is written into a folder.

#include <QDialog>

class QLineEdit;
class QPushButton;

class TfSaveProject : public QDialog {
    Q_OBJECT
public:
    TfSaveProject(QWidget* owner, QString projectsFolder);

    // "Save Project": the name "Verlanto", a folder proposed for it, the window shown.
    void start();

    // Fills the folder from the name and the current time.
    void ProposeProjectFolder();

signals:
    // The user confirmed this folder (it exists now); the window has closed.
    void saveRequested(const QString& folder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectFolder();
    void saveMosaic();

    QString projectsFolder_;
    QLineEdit* ed_projectname;
    QLineEdit* ed_projectfolder;
    QPushButton* btSelectfolder;
};
