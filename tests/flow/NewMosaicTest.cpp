#include "app/flow/NewMosaic.h"

#include "app/flow/Session.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>

// A mosaic whose working picture would have no pixels is refused before anything runs, with a
// message about its size.
TEST(NewMosaic, AMosaicTooSmallForItsWorkingPictureIsRefusedBeforeTheRun) {
    auto session = std::make_unique<Session>();
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    session->source.setImage(photo);
    WizardSettings settings;
    settings.grid.columns = settings.grid.rows = 5;
    settings.grid.gapH = settings.grid.gapV = 0;
    settings.capSize = 0.3; // 5 x 0.3 = 1.5 pixels
    ApplySizeSettings(settings, session->project);
    session->source.autoCrop(session->project.cfg.WidthPx, session->project.cfg.HeightPx);
    const IoResult created = CreateMosaic(*session, settings);
    EXPECT_FALSE(created);
    EXPECT_TRUE(created.message.contains("too small")) << created.message.toStdString();
    EXPECT_TRUE(created.message.contains("Mosaic Size 1 x 1pixel"))
        << created.message.toStdString();
    EXPECT_FALSE(session->project.Rendered);
}
