// Project files: raw record images of the settings, the pattern, the options and the cells.
// Mosaic.Prj holds the ring cells in use; the quick-save file holds every ring slot and a
// trailing copy of the ring count.

#include "engine/MosaicProject.h"

#include "base/ShortText.h"
#include "pattern/Pattern.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace {

enum class FileKind { Project, QuickSave };

constexpr qsizetype HeaderBytes =
    sizeof(TprojectCFG) + sizeof(TpatternCfg) + sizeof(TRenderOptions);
static_assert(HeaderBytes == 3424);

constexpr qint64 CellBytes = sizeof(TCell);

// Reads up to size bytes straight into target; a short file fills only what it reaches.
void readRecordBytes(QFile& file, void* target, qint64 size) {
    if (size > 0) file.read(static_cast<char*>(target), size);
}
template <typename T> void readRecord(QFile& file, T& record) {
    readRecordBytes(file, &record, sizeof(T));
}

template <typename T> bool writeRecord(QSaveFile& file, const T& record, qint64 count = 1) {
    const qint64 size = qint64(sizeof(T)) * count;
    return size == 0 || file.write(reinterpret_cast<const char*>(&record), size) == size;
}

QString storedCountsProblem(const TprojectCFG& cfg) {
    if (cfg.Vcc < 0 || cfg.Vcc > GridCountMax || cfg.Hcc < 0 || cfg.Hcc > GridCountMax)
        return QStringLiteral("it stores a grid of %1 x %2 cells (at most 100 x 100)")
            .arg(cfg.Hcc)
            .arg(cfg.Vcc);
    if (cfg.AddonTilesCount < 0 || cfg.AddonTilesCount > AddonCountMax)
        return QStringLiteral("it stores %1 ring cells (at most 10000)").arg(cfg.AddonTilesCount);
    return {};
}

int ringSlots(const TprojectCFG& cfg, FileKind kind) {
    return kind == FileKind::Project ? cfg.AddonTilesCount : AddonStorage;
}

// Writes the records one after another; the new file replaces the target only once complete,
// so a failed save leaves the old file as it was.
IoResult save(const TMosaicProject& p, const QString& fileName, const TRenderOptions& options,
              FileKind kind) {
    QSaveFile file(fileName);
    bool ok = file.open(QIODevice::WriteOnly) && writeRecord(file, p.cfg) &&
              writeRecord(file, p.patterncfg) && writeRecord(file, options);
    // The grid part carries one row beyond the layout, as the file format always has.
    for (int r = 0; ok && r <= p.cfg.Vcc; ++r) ok = writeRecord(file, p.Cells[r][0], p.cfg.Hcc);
    ok = ok && writeRecord(file, p.AddonTiles[0], ringSlots(p.cfg, kind));
    if (kind == FileKind::QuickSave) ok = ok && writeRecord(file, p.cfg.AddonTilesCount);
    if (!ok || !file.commit())
        return IoResult::failure(QStringLiteral("Cannot write the project file %1: %2")
                                     .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    return {};
}

IoResult load(TMosaicProject& p, const QString& fileName, TRenderOptions& options, FileKind kind) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return IoResult::failure(QStringLiteral("Cannot open the project file %1: %2")
                                     .arg(QDir::toNativeSeparators(fileName), file.errorString()));

    // The header is checked on copies first, so a refused file changes nothing.
    TprojectCFG cfg = p.cfg;
    TpatternCfg pattern = p.patterncfg;
    TRenderOptions newOptions = options;
    readRecord(file, cfg);
    readRecord(file, pattern);
    readRecord(file, newOptions);
    QString problem = storedCountsProblem(cfg);
    // The trailer's place depends on the grid counts, so it is looked up only once they fit.
    if (problem.isEmpty() && kind == FileKind::QuickSave &&
        file.seek(HeaderBytes + qint64(cfg.Vcc + 1) * cfg.Hcc * CellBytes +
                  AddonStorage * CellBytes)) {
        readRecord(file, cfg.AddonTilesCount);
        problem = storedCountsProblem(cfg);
    }
    if (problem.isEmpty())
        if (auto patternProblem = ValidatePattern(pattern))
            problem = QString::fromStdString(*patternProblem);
    if (!problem.isEmpty())
        return IoResult::failure(QStringLiteral("The project file %1 cannot be opened: %2.")
                                     .arg(QDir::toNativeSeparators(fileName), problem));

    p.cfg = cfg;
    p.patterncfg = pattern;
    options = newOptions;
    // Cells are read straight into the storage, a row at a time.
    if (file.seek(std::min<qint64>(HeaderBytes, file.size()))) {
        for (int r = 0; r <= cfg.Vcc; ++r)
            readRecordBytes(file, &p.Cells[r][0], cfg.Hcc * CellBytes);
        readRecordBytes(file, &p.AddonTiles[0], ringSlots(cfg, kind) * CellBytes);
    }
    return {};
}

} // namespace

IoResult TMosaicProject::SaveProject(const TRenderOptions& options) const {
    return WriteProject(QDir(ToQString(cfg.RootPath)).filePath(QStringLiteral("Mosaic.Prj")),
                        options);
}

IoResult TMosaicProject::WriteProject(const QString& fileName,
                                      const TRenderOptions& options) const {
    return save(*this, fileName, options, FileKind::Project);
}

IoResult TMosaicProject::LoadProject(const QString& fileName, TRenderOptions& options) {
    return load(*this, fileName, options, FileKind::Project);
}

IoResult TMosaicProject::SaveProjectFile(const QString& fileName,
                                         const TRenderOptions& options) const {
    return save(*this, fileName, options, FileKind::QuickSave);
}

IoResult TMosaicProject::LoadProjectFile(const QString& fileName, TRenderOptions& options) {
    return load(*this, fileName, options, FileKind::QuickSave);
}

std::optional<QString> ProjectFileProblem(const QString& fileName) {
    const QString shown = QDir::toNativeSeparators(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot open the project file %1: %2").arg(shown, file.errorString());
    TprojectCFG cfg{};
    if (file.size() < HeaderBytes)
        return QStringLiteral("%1 is not a project file: it has only %2 bytes.")
            .arg(shown)
            .arg(file.size());
    readRecord(file, cfg);
    if (const QString problem = storedCountsProblem(cfg); !problem.isEmpty())
        return QStringLiteral("%1 is not a project file: %2.").arg(shown, problem);
    const qint64 expected = HeaderBytes + qint64(cfg.Vcc + 1) * cfg.Hcc * CellBytes +
                            qint64(ringSlots(cfg, FileKind::Project)) * CellBytes;
    if (file.size() != expected)
        return QStringLiteral("%1 is not a project file: its counts (%2 x %3 grid cells, %4 ring "
                              "cells) call for %5 bytes, it has %6.")
            .arg(shown)
            .arg(cfg.Hcc)
            .arg(cfg.Vcc)
            .arg(cfg.AddonTilesCount)
            .arg(expected)
            .arg(file.size());
    return std::nullopt;
}
