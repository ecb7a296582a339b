// The options of the "Render Option" page beyond the search's own: "Optimise", "Lab Match", the
// grout colour from the picture and "Use my stock". They start off; "Use my stock" can be chosen
// only for a library with a stock recorded; a mosaic made with all of them is the one the create
// command makes with the same options.

#include "WizardFixture.h"

#include "app/flow/ProjectFolder.h"
#include "engine/Random.h"
#include "resources/PackagedResources.h"
#include "tilelib/TileLibFolder.h"
#include "tilelib/TileStock.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>

#include <map>

namespace {

// The packaged library and a stocked twin of it (the same files, linked, and a stock of one cap
// of every seventh tile) as the user's libraries "Plain" and "Stocked".
class WizardExtras : public WizardTest {
protected:
    void prepareFolders() override {
        const QDir packaged(MakeAppFolders(QString(), CreatedProject::home()).userTilelibs);
        const QString library = packaged.filePath(
            packaged.entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0, QStringLiteral("-")));
        folders.userTilelibs = work.filePath("libraries");
        tiles = ReadLibCount(LibDataFile(library));
        ASSERT_GT(tiles, 7);
        for (const char* name : {"Plain", "Stocked"}) {
            const QDir twin(QDir(folders.userTilelibs).filePath(name));
            ASSERT_TRUE(twin.mkpath("."));
            for (const QString& entry :
                 QDir(library).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
                ASSERT_TRUE(QFile::link(QDir(library).filePath(entry), twin.filePath(entry)));
        }
        stocked = QDir(folders.userTilelibs).filePath("Stocked");
        TileStock stock;
        for (int t = 0; t < tiles; ++t) stock.setOwned(t, t % 7 == 0 ? 1 : 0);
        ASSERT_TRUE(stock.save(stocked, tiles));
    }

    // Clicks the row of the twin name in the library list (both twins bear the packaged name).
    void chooseLibrary(const QString& name) {
        showPage(WizardPage::CapLib);
        QStringList names, paths;
        ListTileLibs(folders.builtinTilelibs, folders.userTilelibs, names, paths);
        const int row = paths.indexOf(QDir(folders.userTilelibs).filePath(name));
        auto* list = control<QListWidget>("lb_imgliblist");
        ASSERT_GE(row, 0) << name.toStdString();
        ASSERT_LT(row, list->count());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
        ASSERT_EQ(list->currentRow(), row);
    }

    QCheckBox* useStock() { return control<QCheckBox>("CheckBox_useStock"); }

    // Clicks the box or round button of a check box or radio button (the middle of a wide one
    // lies past its text, where a click does nothing).
    void tick(const char* name) {
        auto* button = control<QAbstractButton>(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    int tiles = 0;
    QString stocked;
};

} // namespace

TEST_F(WizardExtras, TheOptionsStartOffAndUseMyStockFollowsTheChosenLibrary) {
    showPage(WizardPage::RenderOption);
    for (const char* box : {"CheckBox_optimise", "CheckBox_groutAuto", "CheckBox_useStock"})
        EXPECT_FALSE(control<QCheckBox>(box)->isChecked()) << box;
    EXPECT_FALSE(control<QRadioButton>("rb_labmatch")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("RadioButton10")->isChecked()) << "Light-RGB Match";
    const ExtraOptions none = wizard->settings().extras;
    EXPECT_FALSE(none.optimise || none.matchLab || none.groutAuto || none.useStock);

    chooseLibrary("Plain");
    EXPECT_FALSE(useStock()->isEnabled());
    EXPECT_TRUE(useStock()->toolTip().contains("no stock recorded"))
        << useStock()->toolTip().toStdString();

    chooseLibrary("Stocked");
    showPage(WizardPage::RenderOption);
    ASSERT_TRUE(useStock()->isEnabled());
    EXPECT_TRUE(useStock()->toolTip().contains("you own")) << useStock()->toolTip().toStdString();
    tick("CheckBox_useStock");
    EXPECT_TRUE(wizard->settings().extras.useStock);
    EXPECT_EQ(session->projectStock.owned(7), 1);
    EXPECT_EQ(session->projectStock.owned(8), 0);

    // Back to a library without a stock: the choice cannot stay.
    chooseLibrary("Plain");
    EXPECT_FALSE(useStock()->isEnabled());
    EXPECT_FALSE(useStock()->isChecked());
    EXPECT_FALSE(wizard->settings().extras.useStock);
    EXPECT_FALSE(session->projectStock.known());

    // The library editor saves a stock with the chosen library and the lists are filled again.
    TileStock saved;
    saved.setOwned(3, 2);
    ASSERT_TRUE(saved.save(QDir(folders.userTilelibs).filePath("Plain"), tiles));
    wizard->NPA_RefreshLists();
    EXPECT_TRUE(useStock()->isEnabled());
    EXPECT_EQ(session->projectStock.owned(3), 2);
    ASSERT_TRUE(QFile::remove(StockFile(QDir(folders.userTilelibs).filePath("Plain"))));

    // A stock file that cannot be read says so and leaves no stock to use.
    QFile damaged(StockFile(stocked));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a stock");
    damaged.close();
    chooseLibrary("Stocked");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the tooltip tells, no box";
    EXPECT_FALSE(useStock()->isEnabled());
    EXPECT_TRUE(useStock()->toolTip().contains("cannot be read"))
        << useStock()->toolTip().toStdString();
    EXPECT_FALSE(session->projectStock.known());
}

TEST_F(WizardExtras, AMosaicWithEveryOptionEqualsTheCreateCommands) {
    RegisterPackagedResources();
    QFile packaged(PackagedResource::Picture(1));
    ASSERT_TRUE(packaged.open(QIODevice::ReadOnly));
    wizard->NPA_LoadMainImage(packaged, packaged.fileName());
    chooseLibrary("Stocked");
    showPage(WizardPage::SizeAndPattern);
    type("sbhcc", "8");
    type("sbvcc", "6");
    type("sbcellwd", "30");
    showPage(WizardPage::RenderOption);
    for (const char* option :
         {"CheckBox_optimise", "rb_labmatch", "CheckBox_groutAuto", "CheckBox_useStock"})
        tick(option);
    const ExtraOptions chosen = wizard->settings().extras;
    EXPECT_TRUE(chosen.optimise && chosen.matchLab && chosen.groutAuto && chosen.useStock);

    SeedRandom(5);
    const QString message = messageOf([this] { click("ButtonStartMosaic"); });
    ASSERT_TRUE(waitForRun());
    EXPECT_TRUE(message.startsWith("Project rendered successfully!\n\n")) << message.toStdString();
    for (const char* line : {"Stock: ", "Optimise: total difference ", "Grout colour: #"})
        EXPECT_TRUE(message.contains(line)) << line;
    ASSERT_TRUE(session->project.Rendered);
    std::map<int, int> uses;
    session->project.forEachCell([&uses](const TCell& cell) {
        if (cell.TileID >= 0) ++uses[cell.TileID];
    });
    ASSERT_FALSE(uses.empty());
    for (const auto& [tile, count] : uses)
        EXPECT_LE(count, session->projectStock.owned(tile)) << "tile " << tile;
    ASSERT_TRUE(wizard->createdScore());

    // Both projects are written into one folder name, which the project file records.
    const QString fromCommand = work.filePath("Mosaic project");
    const QString fromWizard = work.filePath("from the wizard");
    ASSERT_TRUE(SaveProjectTo(*session, fromCommand));
    ASSERT_TRUE(QDir().rename(fromCommand, fromWizard));
    const QString picture = work.filePath("picture.png");
    ASSERT_TRUE(QFile::copy(PackagedResource::Picture(1), picture));
    ASSERT_EQ(runCreate({picture, "--out", fromCommand, "--grid", "8x6", "--cap-size", "30",
                         "--seed", "5", "--library", stocked, "--use-stock", "--optimise",
                         "--match", "lab", "--grout-color", "auto"}),
              0);
    for (const char* file : {"Mosaic.Prj", "mainimage.jpg", "MosaicPicture.jpg", "stock.dat"}) {
        const QByteArray wizardBytes = bytesOf(QDir(fromWizard).filePath(file));
        ASSERT_FALSE(wizardBytes.isEmpty()) << file;
        EXPECT_TRUE(wizardBytes == bytesOf(QDir(fromCommand).filePath(file))) << file;
    }
}
