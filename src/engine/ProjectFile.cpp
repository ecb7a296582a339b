// Project files: raw record images of the settings, the pattern, the options and the cells.
// Mosaic.Prj holds the ring cells in use; the quick-save file holds every ring slot and a
// trailing copy of the ring count.

#include "engine/MosaicProject.h"

#include "pattern/Pattern.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace {

enum class FileKind { Project, QuickSave };

constexpr qsizetype HeaderBytes =
    sizeof(TprojectCFG) + sizeof(TpatternCfg) + sizeof(TRenderOptions);
static_assert(HeaderBytes == 3424);

template <typename T> void append(QByteArray& out, const T& record) {
    out.append(reinterpret_cast<const char*>(&record), sizeof(T));
}

// Copies records out of a file image; a copy takes as many bytes as remain, up to its size.
class RecordReader {
public:
    explicit RecordReader(const QByteArray& data) : data_(data) {}

    template <typename T> void read(T& record) { readBytes(&record, sizeof(T)); }
    void skip(qsizetype bytes) { pos_ = std::min(pos_ + bytes, data_.size()); }
    qsizetype position() const { return pos_; }

private:
    void readBytes(void* target, qsizetype size) {
        const qsizetype n = std::clamp<qsizetype>(data_.size() - pos_, 0, size);
        std::memcpy(target, data_.constData() + pos_, static_cast<std::size_t>(n));
        pos_ += n;
    }
    const QByteArray& data_;
    qsizetype pos_ = 0;
};

QString storedCountsProblem(const TprojectCFG& cfg) {
    if (cfg.Vcc < 0 || cfg.Vcc > GridCountMax || cfg.Hcc < 0 || cfg.Hcc > GridCountMax)
        return QStringLiteral("it stores a grid of %1 x %2 cells (at most 100 x 100)")
            .arg(cfg.Hcc)
            .arg(cfg.Vcc);
    if (cfg.AddonTilesCount < 0 || cfg.AddonTilesCount > AddonCountMax)
        return QStringLiteral("it stores %1 ring cells (at most 10000)").arg(cfg.AddonTilesCount);
    return {};
}

IoResult writeWhole(const QString& fileName, const QByteArray& data) {
    // The new file is written beside the target and renamed over it once complete.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        return IoResult::failure(QStringLiteral("Cannot write the project file %1: %2")
                                     .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    return {};
}

QByteArray serialize(const TMosaicProject& p, const TRenderOptions& options, FileKind kind) {
    const int ringSlots = kind == FileKind::Project ? p.cfg.AddonTilesCount : AddonStorage;
    QByteArray out;
    out.reserve(HeaderBytes + ((p.cfg.Vcc + 1) * p.cfg.Hcc + ringSlots) * qsizetype(sizeof(TCell)) +
                4);
    append(out, p.cfg);
    append(out, p.patterncfg);
    append(out, options);
    // The grid part carries one row beyond the layout, as the file format always has.
    for (int r = 0; r <= p.cfg.Vcc; ++r)
        for (int c = 0; c < p.cfg.Hcc; ++c) append(out, p.Cells[r][c]);
    for (int e = 0; e < ringSlots; ++e) append(out, p.AddonTiles[e]);
    if (kind == FileKind::QuickSave) append(out, p.cfg.AddonTilesCount);
    return out;
}

IoResult readWhole(const QString& fileName, QByteArray& data) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return IoResult::failure(QStringLiteral("Cannot open the project file %1: %2")
                                     .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    data = file.readAll();
    return {};
}

IoResult load(TMosaicProject& p, const QString& fileName, TRenderOptions& options, FileKind kind) {
    QByteArray data;
    if (IoResult opened = readWhole(fileName, data); !opened) return opened;

    // Everything is checked on copies first, so a refused file changes nothing.
    RecordReader reader(data);
    TprojectCFG cfg = p.cfg;
    TpatternCfg pattern = p.patterncfg;
    TRenderOptions newOptions = options;
    reader.read(cfg);
    reader.read(pattern);
    reader.read(newOptions);
    QString problem = storedCountsProblem(cfg);
    const qsizetype gridBytes = qsizetype(cfg.Vcc + 1) * cfg.Hcc * qsizetype(sizeof(TCell));
    if (problem.isEmpty() && kind == FileKind::QuickSave) {
        RecordReader trailer(data);
        trailer.skip(HeaderBytes + gridBytes + AddonStorage * qsizetype(sizeof(TCell)));
        trailer.read(cfg.AddonTilesCount);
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
    for (int r = 0; r <= cfg.Vcc; ++r)
        for (int c = 0; c < cfg.Hcc; ++c) reader.read(p.Cells[r][c]);
    const int ringSlots = kind == FileKind::Project ? cfg.AddonTilesCount : AddonStorage;
    for (int e = 0; e < ringSlots; ++e) reader.read(p.AddonTiles[e]);
    return {};
}

} // namespace

IoResult TMosaicProject::SaveProject(const TRenderOptions& options) const {
    const QString folder = QString::fromLocal8Bit(cfg.RootPath.str());
    return writeWhole(QDir(folder).filePath(QStringLiteral("Mosaic.Prj")),
                      serialize(*this, options, FileKind::Project));
}

IoResult TMosaicProject::LoadProject(const QString& fileName, TRenderOptions& options) {
    return load(*this, fileName, options, FileKind::Project);
}

IoResult TMosaicProject::SaveProjectFile(const QString& fileName,
                                         const TRenderOptions& options) const {
    return writeWhole(fileName, serialize(*this, options, FileKind::QuickSave));
}

IoResult TMosaicProject::LoadProjectFile(const QString& fileName, TRenderOptions& options) {
    return load(*this, fileName, options, FileKind::QuickSave);
}
