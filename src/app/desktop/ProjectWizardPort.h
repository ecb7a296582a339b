#pragma once
// What the main window needs of the project wizard. The wizard's window implements it and is
// connected with TForm1::setWizard; until then "New" stays disabled.

#include <QString>

class QWidget;

class ProjectWizardPort {
public:
    virtual ~ProjectWizardPort() = default;

    // The wizard's lists have been filled (NPA_Init has run).
    virtual bool isReady() const = 0;
    // Fills the library and pattern lists, selects the defaults and makes the first size update.
    virtual void NPA_Init() = 0;
    // Loads a packaged picture (a resource path) as the wizard's first source picture.
    virtual void loadFirstPicture(const QString& packagedPicture) = 0;
    // Shows the wizard as a window owned by owner.
    virtual void showOwnedBy(QWidget* owner) = 0;
};
