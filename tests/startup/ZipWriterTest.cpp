#include "StartupTestSupport.h"

#include "app/startup/UnzipPackage.h"
#include "packing/ZipWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace startuptest;

namespace {

// The packaged archives are made with ZipFolder at build time and read with UnzipPackage.
TEST(ZipWriter, AFolderPackedAndUnpackedComesBackTheSame) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(writeAll(root.filePath("lib/imagelib.dat"), QByteArray(100000, '\0')));
    ASSERT_TRUE(writeAll(root.filePath("lib/ready/cap 1.jpg"), "ready"));
    ASSERT_TRUE(writeAll(root.filePath("lib/source/cap 1.jpg"), "source"));
    ASSERT_TRUE(QDir().mkpath(root.filePath("lib/empty")));

    // A relative folder, as the library is packed from.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root.path()));
    const IoResult packed = ZipFolder("lib", root.filePath("first.zip"));
    QDir::setCurrent(previous);
    ASSERT_TRUE(packed.ok) << packed.message.toStdString();

    ASSERT_TRUE(UnzipPackage(root.filePath("first.zip"), root.filePath("copy")).ok);
    const auto original = snapshot(root.filePath("lib"));
    EXPECT_EQ(snapshot(root.filePath("copy")).keys(), original.keys());
    for (const QString& name : original.keys())
        EXPECT_EQ(readAll(root.filePath("copy/" + name)), readAll(root.filePath("lib/" + name)))
            << name.toStdString();

    // Entries carry a fixed date, so the same folder packs into the same bytes.
    backdateFiles(root.filePath("lib"));
    ASSERT_TRUE(ZipFolder(root.filePath("lib"), root.filePath("second.zip")).ok);
    EXPECT_EQ(readAll(root.filePath("second.zip")), readAll(root.filePath("first.zip")));
}

} // namespace
