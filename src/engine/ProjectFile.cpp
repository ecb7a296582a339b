// Project files: raw record images of the settings, the pattern, the options and the cells.
// Mosaic.Prj holds the ring cells in use; the quick-save file holds every ring slot and a
// trailing copy of the ring count. Loading checks what it reads before it replaces anything:
// counts that fit the storage, a usable pattern, the sizes the wizard makes and cells at usable
// places; Booleans are kept as 0 and 1.

#include "engine/MosaicProject.h"

#include "base/AtomicFile.h"
#include "base/ShortText.h"
#include "engine/ProjectValidation.h"
#include "pattern/Pattern.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

enum class FileKind { Project, QuickSave };

constexpr qsizetype HeaderBytes =
    sizeof(TprojectCFG) + sizeof(TpatternCfg) + sizeof(TRenderOptions);
static_assert(HeaderBytes == 3424);

constexpr qint64 CellBytes = sizeof(TCell);

// Reads up to size bytes into target; a short file fills only what it reaches.
void readRecordBytes(QFile& file, void* target, qint64 size) {
    if (size > 0) file.read(static_cast<char*>(target), size);
}
template <typename T> void readRecord(QFile& file, T& record) {
    readRecordBytes(file, &record, sizeof(T));
}

template <typename T> bool writeRecord(AtomicFile& file, const T& record, qint64 count = 1) {
    return file.write(&record, qint64(sizeof(T)) * count);
}

QString gridCountsProblem(const TprojectCFG& cfg) {
    if (cfg.Vcc < 0 || cfg.Vcc > GridCountMax || cfg.Hcc < 0 || cfg.Hcc > GridCountMax)
        return QStringLiteral("it stores a grid of %1 x %2 cells (at most 100 x 100)")
            .arg(cfg.Hcc)
            .arg(cfg.Vcc);
    return {};
}

QString ringCountProblem(const TprojectCFG& cfg) {
    if (cfg.AddonTilesCount < 0 || cfg.AddonTilesCount > AddonCountMax)
        return QStringLiteral("it stores %1 ring cells (at most 10000)").arg(cfg.AddonTilesCount);
    return {};
}

int ringSlots(const TprojectCFG& cfg, FileKind kind) {
    return kind == FileKind::Project ? cfg.AddonTilesCount : AddonStorage;
}

// A Boolean read from a file holds any byte; true is kept as 1, so the flag is a valid bool.
void normalise(bool& flag) {
    unsigned char byte;
    std::memcpy(&byte, &flag, 1);
    byte = byte != 0;
    std::memcpy(&flag, &byte, 1);
}

void normaliseFlags(TprojectCFG& cfg, TRenderOptions& options) {
    normalise(cfg.searchDone);
    for (bool* flag :
         {&options.UseAll, &options.RepeatMaxOn, &options.RepeatRadiusOn, &options.DitherOn,
          &options.ScanlineSearch, &options.RgbMatch, &options.MainImageBackground})
        normalise(*flag);
}

// Positions beyond this are no place of any mosaic; drawing multiplies and converts them to
// whole pixels, which must stay defined.
constexpr float CellCoordinateLimit = 1e6f;

bool placeable(float v) {
    return std::isfinite(v) && std::abs(v) <= CellCoordinateLimit;
}

bool placeable(const TRectF& r) {
    return placeable(r.Left) && placeable(r.Top) && placeable(r.Right) && placeable(r.Bottom);
}

// Whether the cell's rectangles, centre, outline and turn are finite numbers within reach.
bool soundGeometry(const TCell& c) {
    if (!placeable(c.CellRectReal) || !placeable(c.CellRect) || !placeable(c.CellCenterReal.X) ||
        !placeable(c.CellCenterReal.Y) || !std::isfinite(c.Rotate))
        return false;
    const int points = std::clamp<int>(c.CellPolyReal.Count, 0, std::size(c.CellPolyReal.pt));
    for (int i = 0; i < points; ++i)
        if (!placeable(c.CellPolyReal.pt[i].X) || !placeable(c.CellPolyReal.pt[i].Y)) return false;
    return true;
}

// Names the first cell in use whose geometry is unusable, if any. The cells are read one at a
// time over a copy of what the storage holds in their places, as loading will read them (a short
// file leaves the rest as it was), so nothing changes before the whole file has been checked.
std::optional<QString> unusableCell(QFile& file, const TMosaicProject& p, const TprojectCFG& cfg) {
    const auto sound = [&file](TCell cell) {
        readRecord(file, cell);
        return soundGeometry(cell);
    };
    if (!file.seek(HeaderBytes)) return std::nullopt;
    for (int r = 0; r < cfg.Vcc; ++r)
        for (int c = 0; c < cfg.Hcc; ++c)
            if (!sound(p.Cells[r][c])) return QStringLiteral("grid cell (%1, %2)").arg(c).arg(r);
    // Row Vcc travels with the file, but nothing reads it.
    if (!file.seek(HeaderBytes + qint64(cfg.Vcc + 1) * cfg.Hcc * CellBytes)) return std::nullopt;
    for (int e = 0; e < cfg.AddonTilesCount; ++e)
        if (!sound(p.AddonTiles[e])) return QStringLiteral("ring cell %1").arg(e);
    return std::nullopt;
}

// Reads the cells straight into the storage, a row at a time, and keeps their flags as 0 and 1.
void readCells(QFile& file, TMosaicProject& p, const TprojectCFG& cfg, FileKind kind) {
    if (!file.seek(HeaderBytes)) return;
    for (int r = 0; r <= cfg.Vcc; ++r) readRecordBytes(file, &p.Cells[r][0], cfg.Hcc * CellBytes);
    readRecordBytes(file, &p.AddonTiles[0], ringSlots(cfg, kind) * CellBytes);
    const auto normaliseCell = [](TCell& c) {
        normalise(c.NewTypeCell);
        normalise(c.enable);
    };
    for (int r = 0; r <= cfg.Vcc; ++r)
        for (int c = 0; c < cfg.Hcc; ++c) normaliseCell(p.Cells[r][c]);
    for (int e = 0; e < ringSlots(cfg, kind); ++e) normaliseCell(p.AddonTiles[e]);
}

// Writes the records one after another; the new file replaces the target only once complete,
// so a failed save leaves the old file as it was.
IoResult save(const TMosaicProject& p, const QString& fileName, const TRenderOptions& options,
              FileKind kind) {
    AtomicFile file(fileName);
    bool ok = file.open() && writeRecord(file, p.cfg) && writeRecord(file, p.patterncfg) &&
              writeRecord(file, options);
    // The grid part carries one row beyond the layout, as the file format always has.
    for (int r = 0; ok && r <= p.cfg.Vcc; ++r) ok = writeRecord(file, p.Cells[r][0], p.cfg.Hcc);
    ok = ok && writeRecord(file, p.AddonTiles[0], ringSlots(p.cfg, kind));
    if (kind == FileKind::QuickSave) ok = ok && writeRecord(file, p.cfg.AddonTilesCount);
    if (!ok || !file.commit())
        return IoResult::failure(QStringLiteral("Cannot write the project file %1: %2")
                                     .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    return {};
}

// What is wrong with the header just read, or nothing. A quick-save file's ring count is the one
// in its trailer, which the grid counts locate.
QString headerProblem(QFile& file, TprojectCFG& cfg, const TpatternCfg& pattern, FileKind kind) {
    if (QString problem = gridCountsProblem(cfg); !problem.isEmpty()) return problem;
    if (kind == FileKind::QuickSave &&
        file.seek(HeaderBytes + qint64(cfg.Vcc + 1) * cfg.Hcc * CellBytes +
                  AddonStorage * CellBytes))
        readRecord(file, cfg.AddonTilesCount);
    if (QString problem = ringCountProblem(cfg); !problem.isEmpty()) return problem;
    if (auto problem = ValidatePattern(pattern)) return QString::fromStdString(*problem);
    if (auto problem = ValidateStoredSizes(cfg)) return QString::fromStdString(*problem);
    return {};
}

IoResult load(TMosaicProject& p, const QString& fileName, TRenderOptions& options, FileKind kind) {
    QFile file(fileName);
    const QString shown = QDir::toNativeSeparators(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return IoResult::failure(
            QStringLiteral("Cannot open the project file %1: %2").arg(shown, file.errorString()));
    if (file.size() < HeaderBytes)
        return IoResult::failure(
            QStringLiteral("The file %1 is too short to be a project file: it holds %2 bytes, a "
                           "project file at least %3.")
                .arg(shown)
                .arg(file.size())
                .arg(HeaderBytes));

    // Everything is read and checked on copies first, so a refused file changes nothing.
    TprojectCFG cfg = p.cfg;
    TpatternCfg pattern = p.patterncfg;
    TRenderOptions newOptions = options;
    readRecord(file, cfg);
    readRecord(file, pattern);
    readRecord(file, newOptions);
    normaliseFlags(cfg, newOptions);
    QString problem = headerProblem(file, cfg, pattern, kind);
    if (problem.isEmpty())
        if (const auto bad = unusableCell(file, p, cfg))
            problem = QStringLiteral("the place of its %1 is not a usable number").arg(*bad);
    if (!problem.isEmpty())
        return IoResult::failure(
            QStringLiteral("The project file %1 cannot be opened: %2.").arg(shown, problem));

    p.cfg = cfg;
    p.patterncfg = pattern;
    options = newOptions;
    readCells(file, p, cfg, kind);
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
        return QStringLiteral("%1 is not a project file: it is too short (%2 bytes, a project file "
                              "has at least %3).")
            .arg(shown)
            .arg(file.size())
            .arg(HeaderBytes);
    readRecord(file, cfg);
    for (const QString& problem : {gridCountsProblem(cfg), ringCountProblem(cfg)})
        if (!problem.isEmpty())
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
