/*
 * Creates a new tile library from a name, a folder, and a tile size given as width, height, unit
 * and dpi, and shows the pixel size that size gives. An event filter on the name field resets the
 * folder after each key release, so typing replaces a folder picked with Select. sizeChanged
 * recomputes size_ and its label whenever a spin box or the unit changes. accept checks the
 * folder, then the size, then creates the library. It emits libraryCreated and hides only when
 * every step succeeded.
 */
#include "tilelib/ui/TfNewLibrary.h"

#include "base/ui/Messages.h"
#include "base/ui/ToolWindow.h"
#include "tilelib/LibraryTexts.h"
#include "tilelib/TileLib.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Takes the decimals, range and default value from the given setting row.
QDoubleSpinBox* spinBox(const SettingRow& row, const char* name, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(row.decimals);
    box->setRange(row.lowestValue(), row.maximum);
    box->setValue(row.defaultValue);
    return box;
}

// The unit buttons' texts in the order of TileUnits.
constexpr const char* UnitTexts[] = {"mm", "inch", "Pixel"};

} // namespace

TfNewLibrary::TfNewLibrary(QWidget* owner, TTilelib& lib, QString userLibraries)
    : QWidget(owner), lib_(lib), userLibraries_(std::move(userLibraries)) {
    setObjectName(QStringLiteral("TfNewLibrary"));
    setWindowTitle(QStringLiteral("Create New Image Lib"));
    setWindowFlags(Qt::Tool);
    MakeOwnedToolWindow(this);
    resize(512, 333);

    // This initial name is replaced by "Cap Lib" each time present runs.
    Edit_name = new QLineEdit(QString::fromLatin1(DefaultLibraryName), this);
    Edit_name->setObjectName(QStringLiteral("Edit_name"));
    // The filter lets eventFilter follow key releases in the name field.
    Edit_name->installEventFilter(this);
    Edit_folder = new QLineEdit(this);
    Edit_folder->setObjectName(QStringLiteral("Edit_folder"));
    auto* select = new QPushButton(QStringLiteral("Select..."), this);
    select->setObjectName(QStringLiteral("Button_select"));
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(Edit_folder, 1);
    folderRow->addWidget(select);

    auto* sizeGroup = new QGroupBox(QStringLiteral("Tile Size"), this);
    SpinBox_width = spinBox(TileWidthRow, "SpinBox_width", sizeGroup);
    SpinBox_height = spinBox(TileHeightRow, "SpinBox_height", sizeGroup);
    SpinBox_dpi = spinBox(TileDpiRow, "SpinBox_dpi", sizeGroup);
    units_ = new QButtonGroup(this);
    auto* unitRow = new QHBoxLayout;
    // UnitTexts is indexed by the same i as TileUnits, so it needs at least as many entries. Each
    // button's id is its unit, so checkedId gives the unit in sizeChanged, and the first unit
    // starts checked.
    for (int i = 0; i < int(std::size(TileUnits)); ++i) {
        auto* button = new QRadioButton(QLatin1String(UnitTexts[i]), sizeGroup);
        button->setObjectName(QStringLiteral("Radio_") + QLatin1String(TileUnits[i].word));
        button->setChecked(i == 0);
        units_->addButton(button, TileUnits[i].unit);
        unitRow->addWidget(button);
    }
    unitRow->addStretch();
    Label_size = new QLabel(sizeGroup);
    Label_size->setObjectName(QStringLiteral("Label_size"));
    auto* sizeForm = new QFormLayout(sizeGroup);
    sizeForm->addRow(QString::fromLatin1(TileWidthRow.caption), SpinBox_width);
    sizeForm->addRow(QString::fromLatin1(TileHeightRow.caption), SpinBox_height);
    sizeForm->addRow(QStringLiteral("Unit"), unitRow);
    sizeForm->addRow(QString::fromLatin1(TileDpiRow.caption), SpinBox_dpi);
    sizeForm->addRow(Label_size);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tile Lib Name"), Edit_name);
    form->addRow(QStringLiteral("Folder"), folderRow);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(sizeGroup);
    layout->addStretch();
    layout->addWidget(buttons);

    connect(select, &QPushButton::clicked, this, &TfNewLibrary::selectFolder);
    for (QDoubleSpinBox* box : {SpinBox_width, SpinBox_height, SpinBox_dpi})
        connect(box, &QDoubleSpinBox::valueChanged, this, &TfNewLibrary::sizeChanged);
    // idToggled fires for the button turned off as well as the one turned on; acting only on the
    // latter recomputes once per switch.
    connect(units_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) sizeChanged();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &TfNewLibrary::accept);
    // Cancel only hides, leaving the fields as they are until the next present.
    connect(buttons, &QDialogButtonBox::rejected, this, &TfNewLibrary::hide);
    // Makes size_ and its label valid from construction on.
    sizeChanged();
}

void TfNewLibrary::present() {
    // Each present resets the name, and nameReleased then derives the folder from it.
    Edit_name->setText(QStringLiteral("Cap Lib"));
    nameReleased();
    sizeChanged();
    show();
    raise();
}

bool TfNewLibrary::eventFilter(QObject* watched, QEvent* event) {
    // The base result is returned, so key releases still reach the field.
    if (watched == Edit_name && event->type() == QEvent::KeyRelease) nameReleased();
    return QWidget::eventFilter(watched, event);
}

void TfNewLibrary::nameReleased() {
    // DefaultLibraryFolder gets the current date and time along with the name, so the suggested
    // folder is recomputed on each call.
    Edit_folder->setText(QDir::toNativeSeparators(
        DefaultLibraryFolder(userLibraries_, Edit_name->text(), QDateTime::currentDateTime())));
}

void TfNewLibrary::selectFolder() {
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Select"), userLibraries_.toLower());
    // A cancelled dialog gives an empty string and leaves the folder field as it was.
    if (!folder.isEmpty()) Edit_folder->setText(QDir::toNativeSeparators(folder));
}

void TfNewLibrary::sizeChanged() {
    size_ = SampleImageSize(SpinBox_width->value(), SpinBox_height->value(), units_->checkedId(),
                            SpinBox_dpi->value());
    Label_size->setText(SampleImageSizeText(size_));
}

void TfNewLibrary::accept() {
    const QString name = Edit_name->text();
    // The field shows native separators; they are turned back before checking and creating.
    const QString folder = QDir::fromNativeSeparators(Edit_folder->text());
    const NewLibraryCheck check = CheckNewLibrary(name, folder);
    // Only FolderMissing can go on, after a yes, and Ready goes on directly; every other case
    // returns with a message.
    switch (check) {
    case NewLibraryCheck::NoName:
    case NewLibraryCheck::NoFolder:
        ShowErrorOkCancel(this, NewLibraryMessage(check));
        return;
    case NewLibraryCheck::FolderNotEmpty:
        ShowWarning(this, NewLibraryMessage(check));
        return;
    case NewLibraryCheck::FolderMissing:
        if (!AskYesNo(this, NewLibraryMessage(check))) return;
        // mkpath also creates any missing parent folders.
        QDir().mkpath(folder);
        break;
    case NewLibraryCheck::Ready:
        break;
    }
    // A size that gives pictures without pixels would make a library no photograph can join.
    if (const auto problem = TileSizeProblem(size_)) {
        ShowWarning(this, *problem);
        return;
    }
    // libraryCreated is emitted and the window hidden only when creation succeeds.
    if (const IoResult created = CreateTileLib(lib_, folder, name, size_); !created) {
        ShowWarning(this, created.message);
        return;
    }
    emit libraryCreated(folder);
    hide();
}
