// The line that ends an output names what was written and where.

#include "base/WrittenText.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(WrittenText, NamesWhatAndWhereInTheSystemsSpelling) {
    const QString folder = QDir::tempPath() + QStringLiteral("/plans/a b");
    const QString text = WrittenText(QStringLiteral("12 work plan pages"), folder);
    EXPECT_TRUE(text.startsWith(QStringLiteral("12 work plan pages written to ")));
    EXPECT_TRUE(text.endsWith(QDir::toNativeSeparators(folder)));
}
