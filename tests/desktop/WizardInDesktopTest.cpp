// The wizard inside the desktop program: "New" shows it with the first picture start-up gave it,
// its run holds the main window's commands, and the mosaic it makes shows in the main view.

#include "DesktopFixture.h"

#include "app/desktop/MainView.h"
#include "app/desktop/TfnewprojectADV.h"

#include <QAbstractSpinBox>
#include <QTabWidget>

TEST_F(DesktopFixture, NewShowsTheWizardAndItsMosaicGoesIntoTheMainView) {
    showMain();
    auto* wizard = main().findChild<TfnewprojectADV*>();
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(wizard->isReady());
    EXPECT_FALSE(session().source.isEmpty()) << "start-up gave the wizard a packaged picture";

    main().runCommand(MainCommand::NewMosaic);
    ASSERT_TRUE(wizard->isVisible());
    EXPECT_EQ(wizard->parentWidget(), &main());

    QString text;
    startSmallMosaic(*wizard, text);
    EXPECT_TRUE(main().busy()) << "the main window's commands wait for the run";
    ASSERT_TRUE(QTest::qWaitFor([&text] { return !text.isEmpty(); }, 120000));
    EXPECT_EQ(text, "Project rendered successfully!");
    EXPECT_FALSE(main().busy());
    EXPECT_EQ(session().project.cfg.Hcc, 8);
    EXPECT_FALSE(session().mosaicPicture.isNull());
    EXPECT_EQ(main().view()->picture(), session().mosaicPicture);
}
