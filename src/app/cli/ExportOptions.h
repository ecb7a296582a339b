#pragma once
// The options of `verlanto export`: which production output of a saved project to write, where,
// and the settings the output windows offer. Values outside the windows' ranges are refused.

#include "output/assembly/GuideCard.h"
#include "output/assembly/RobotCode.h"
#include "output/assembly/WorkPlanSettings.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>

enum class ExportKind { WorkPlan, Stats, Workbook, Cards, Robot };

struct ExportRequest {
    QString project; // Mosaic.Prj
    ExportKind kind = ExportKind::WorkPlan;
    QString out; // empty only for cards: the project's GuideCard folder
    WorkPlanControls plan;
    std::optional<PageIndex> page; // work plan or robot: this page alone
    RobotPageSetup robot;          // tiles per page (the page is `page`)
    QString feederFile;            // empty: the table kept in the settings
    PosCardOptions cards;
    std::optional<std::uint64_t> seed;
    bool force = false; // write over an existing file of another kind
};

class QCommandLineParser;

// Adds the two positional arguments (project, output) and the options of the outputs.
void AddExportOptions(QCommandLineParser& parser);

// The request from a parser that has parsed the arguments, or the problem with them.
std::variant<ExportRequest, QString> ReadExportRequest(const QCommandLineParser& parser);
