// "Use my stock" follows the stock recorded beside the chosen library: none, one, or one that
// cannot be read.

#include "app/flow/StockOption.h"
#include "tilelib/TileStock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(StockOption, OnlyALibraryWithARecordedStockOffersIt) {
    QTemporaryDir dir;
    const QString stocked = dir.filePath("stocked"), plain = dir.filePath("plain"),
                  damaged = dir.filePath("damaged");
    for (const QString& folder : {stocked, plain, damaged}) ASSERT_TRUE(QDir().mkpath(folder));
    TileStock written;
    written.setOwned(2, 5);
    ASSERT_TRUE(written.save(stocked, 4));
    QFile bad(StockFile(damaged));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("VSTK but no more");
    bad.close();

    struct Case {
        const QString& folder;
        bool loads;
        bool available;
        const char* tooltipPart;
    };
    const Case cases[] = {
        {stocked, true, true, "you own"},
        {plain, true, false, "no stock recorded"},
        {damaged, false, false, "cannot be read: The stock file"},
    };
    TileStock stock;
    for (const Case& c : cases) {
        // Each load starts from the stock of the library before, which must not linger.
        const IoResult loaded = LoadLibraryStock(stock, c.folder);
        EXPECT_EQ(bool(loaded), c.loads) << c.tooltipPart;
        EXPECT_EQ(stock.known(), c.available) << c.tooltipPart;
        const StockOption option = UseStockOption(stock, loaded);
        EXPECT_EQ(option.available, c.available) << c.tooltipPart;
        EXPECT_TRUE(option.tooltip.contains(c.tooltipPart)) << option.tooltip.toStdString();
        if (c.available) {
            EXPECT_EQ(stock.owned(2), 5);
        }
        ASSERT_TRUE(LoadLibraryStock(stock, stocked)) << "the stock of the library before";
    }
}
