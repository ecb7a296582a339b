/*
 * Writes the tile count spreadsheet with libxlsxwriter into a hidden temporary file beside the
 * target, then renames it over the target, so an existing file is only ever replaced by a complete
 * workbook. writeWorkbook fills the sheet with a header row, then one row per tile in index order,
 * with stock columns only when the stock yields figures. WriteTileCountWorkbook turns each failure
 * (temporary file, library error, rename) into a message naming the chosen file.
 */
#include "output/assembly/TileCountWorkbook.h"

#include "output/assembly/TileCount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <filesystem>
#include <system_error>

namespace {

// Messages name the file the user chose, never the temporary one, in the platform's separators.
QString failure(const QString& fileName, const QString& reason) {
    return QStringLiteral("Cannot write the spreadsheet \"%1\": %2")
        .arg(QDir::toNativeSeparators(fileName), reason);
}

// Writes the sheet into a workbook file that does not exist yet or may be overwritten.
lxw_error writeWorkbook(const TMosaicProject& project, const TTilelib& library,
                        const QByteArray& path, const TileStock* stock) {
    // Constant memory writes each row as it comes, with its strings inline.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(path.constData(), &options);
    if (!workbook) return LXW_ERROR_CREATING_XLSX_FILE;
    QByteArray title = QByteArrayLiteral("Kelduran V2016 Project");
    lxw_doc_properties properties{};
    properties.title = title.data();
    workbook_set_properties(workbook, &properties);

    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    worksheet_write_string(sheet, 0, 0, "Tile ID", nullptr);
    worksheet_write_string(sheet, 0, 1, "Count", nullptr);
    worksheet_write_string(sheet, 0, 2, "File Name", nullptr);
    // A stock being known is probed with entry (0, 0) before any row, so the header gets the stock
    // columns exactly when the rows below get figures.
    const bool stockKnown = TileStockFigures(stock, {0, 0}).has_value();
    if (stockKnown) {
        worksheet_write_string(sheet, 0, 3, "Owned", nullptr);
        worksheet_write_string(sheet, 0, 4, "Missing", nullptr);
    }
    const std::vector<int> counts = CountTileUse(project, library);
    for (int i = 0; i < static_cast<int>(counts.size()); ++i) {
        // Row 0 is the header, so tile i goes to zero-based row i + 1. Tile 0 lands in row 1,
        // which the sheet shows as row 2.
        const auto row = static_cast<lxw_row_t>(i + 1);
        worksheet_write_number(sheet, row, 0, i, nullptr);
        worksheet_write_number(sheet, row, 1, counts[static_cast<std::size_t>(i)], nullptr);
        worksheet_write_string(
            sheet, row, 2, QDir::toNativeSeparators(library.GetFullName(i)).toUtf8().constData(),
            nullptr);
        if (const auto figures = TileStockFigures(stock, {i, counts[std::size_t(i)]})) {
            worksheet_write_number(sheet, row, 3, figures->owned, nullptr);
            worksheet_write_number(sheet, row, 4, figures->missing, nullptr);
        }
    }
    // workbook_close writes the file out, and its error is the result of the whole write.
    return workbook_close(workbook);
}

} // namespace

IoResult WriteTileCountWorkbook(const TMosaicProject& project, const TTilelib& library,
                                const QString& fileName, const TileStock* stock) {
    const QFileInfo target(fileName);
    // The temporary name lies in the target's folder, so the rename stays on one file system, and
    // the leading dot hides it on Unix. For example, /out/list.xlsx gives /out/.list.xlsx.AbC123,
    // with the X's replaced by random characters.
    QTemporaryFile partial(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral(".XXXXXX"));
    if (!partial.open()) return IoResult::failure(failure(fileName, partial.errorString()));
    // Closed so libxlsxwriter can write that path itself. The QTemporaryFile object still deletes
    // it on every early return below.
    partial.close();
    if (const lxw_error error =
            writeWorkbook(project, library, QFile::encodeName(partial.fileName()), stock);
        error != LXW_NO_ERROR)
        return IoResult::failure(failure(fileName, QString::fromUtf8(lxw_strerror(error))));

    // Temporary files are made readable by the owner only; the finished workbook gets the usual
    // owner-write, all-read permissions.
    QFile::setPermissions(partial.fileName(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ReadGroup | QFile::ReadOther);
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(partial.fileName()).toStdString(),
                            QFile::encodeName(target.absoluteFilePath()).toStdString(), error);
    if (error) return IoResult::failure(failure(fileName, QString::fromStdString(error.message())));
    // Autoremove is turned off only after a successful rename, so the destructor leaves the path,
    // now holding the workbook under its final name, alone.
    partial.setAutoRemove(false);
    return {};
}
