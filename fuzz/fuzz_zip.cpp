// Feeds arbitrary bytes as a content package to the ZIP reader that unpacks the packaged content
// and downloaded packages, and checks that nothing lands outside the target folder and that no
// staging folder is left behind.
#include "app/startup/UnzipPackage.h"

#include "FuzzFile.h"

#include <QDir>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString zip = WriteFuzzFile("package.zip", data, size);
    const QDir root(QFileInfo(zip).path());
    const QString target = root.filePath("target");
    QDir(target).removeRecursively();
    UnzipPackage(zip, target);
    for (const QString& entry :
         root.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (entry != "package.zip" && entry != "target") std::abort();
    return 0;
}
