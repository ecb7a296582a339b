// verlanto library add --find-cap: photographs of caps lying off-centre become centred tiles.

#include "cli/CliRunner.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(LibraryAddFindCap, CentresTheCapAndNamesPhotographsWithoutOne) {
    QTemporaryDir home, work;
    const QString library = work.filePath("lib");
    ASSERT_EQ(RunVerlanto(home.path(), {"library", "create", library, "--unit", "pixel", "--width",
                                        "96", "--height", "96"})
                  .exitCode,
              0);
    // A red disc of radius 60 in the lower right of a grey 400 x 300 table.
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(QColor(180, 180, 175));
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 20, 30));
    painter.drawEllipse(QPointF(300, 200), 60, 60);
    painter.end();
    ASSERT_TRUE(photo.save(work.filePath("disc.png")));
    QImage table(400, 300, QImage::Format_RGB32);
    table.fill(QColor(180, 180, 175));
    ASSERT_TRUE(table.save(work.filePath("table.png")));

    const ProgramRun added =
        RunVerlanto(home.path(), {"library", "add", "--find-cap", library,
                                  work.filePath("disc.png"), work.filePath("table.png")});
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
    EXPECT_TRUE(added.err.contains("no cap found in table.png; added whole."))
        << added.err.toStdString();

    // The disc fills the tile nearly to its edges: red in the middle and near every side's
    // middle, table in the corners.
    const QImage tile(QDir(library).filePath("ready/disc.png"));
    ASSERT_EQ(tile.size(), QSize(96, 96));
    for (const QPoint at :
         {QPoint(48, 48), QPoint(6, 48), QPoint(89, 48), QPoint(48, 6), QPoint(48, 89)})
        EXPECT_GT(qRed(tile.pixel(at)), 150) << at.x() << "," << at.y();
    for (const QPoint at : {QPoint(2, 2), QPoint(93, 2), QPoint(2, 93), QPoint(93, 93)})
        EXPECT_LT(qRed(tile.pixel(at)), 190) << at.x() << "," << at.y();
    EXPECT_GT(qGreen(tile.pixel(2, 2)), 150);
}
