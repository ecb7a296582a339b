/*
 * Saves robot code pages as text files. WriteAllRobotPages walks every page, has RobotPageProgram
 * build its lines within a share of the progress range, and saves each page through SaveRobotCode.
 * SaveRobotCode writes through QSaveFile, so a failed write leaves any earlier file untouched.
 */
#include "output/assembly/RobotCodeFile.h"

#include <QDir>
#include <QSaveFile>

QString RobotCodeName(int pageX, int pageY) {
    return QStringLiteral("Robot_X%1Y%2").arg(pageX).arg(pageY);
}

IoResult SaveRobotCode(const QStringList& lines, const QString& fileName) {
    QByteArray text;
    // Each line is encoded with toLatin1, and CR LF follows every line, the last included.
    for (const QString& line : lines) text += line.toLatin1() + "\r\n";
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit())
        return {};
    return IoResult::failure(QStringLiteral("Cannot write the robot code \"%1\": %2")
                                 .arg(QDir::toNativeSeparators(fileName), file.errorString()));
}

IoResult WriteAllRobotPages(const TMosaicProject& project, const TTilelib& library,
                            const FeederTable& feeders, const RobotPageSetup& pageSize,
                            const QString& folder, const Progress& progress) {
    const RobotPageCount pages = RobotPages(project.cfg, pageSize);
    const int total = pages.across * pages.down;
    for (int py = 0; py < pages.down; ++py)
        for (int px = 0; px < pages.across; ++px) {
            // done numbers the pages row by row: with 3 pages across and 6 in all, page (1, 1) is
            // 4 and gets the progress share 66 to 83.
            const int done = py * pages.across + px;
            const QString name = RobotCodeName(px, py) + QStringLiteral(".txt");
            RobotPageSetup page = pageSize;
            page.pageX = px;
            page.pageY = py;
            const QStringList lines =
                RobotPageProgram(project, library, feeders, page,
                                 progress.part(done * 100 / total, (done + 1) * 100 / total));
            // Checked before saving because a cancelled page returns no lines and would otherwise
            // be written as an empty file.
            if (progress.cancelled()) return IoResult::cancel();
            if (IoResult saved = SaveRobotCode(lines, QDir(folder).filePath(name)); !saved)
                return saved;
        }
    progress.report(100);
    return {};
}
