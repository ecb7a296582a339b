#pragma once
// The options of `verlanto create`: one for every setting of the wizard, with its names fixed so
// that scripts can rely on them. Ranges, defaults and help come from the wizard's table of
// settings; values outside the ranges are refused, not clamped.

#include "app/flow/WizardSettings.h"
#include "base/Geometry.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>

struct CreateRequest {
    QString picture;
    QString outFolder;
    QString library; // name or folder; empty: the first listed library
    QString pattern; // name or file; empty: the third listed pattern
    WizardSettings settings;
    // The grid's rows are chosen to keep the aspect of the picture (or of the crop), because
    // --grid gave none.
    bool rowsFromAspect = true;
    std::optional<TRectF> crop; // in source pixels; none: the automatic crop
    std::optional<std::uint64_t> seed;
    bool force = false; // write into a folder that holds other things than a project
    bool quiet = false; // no progress on standard error
};

struct HelpRequest {
    QString text;
};

// The request, the help text, or one line naming the problem.
using CreateParse = std::variant<CreateRequest, HelpRequest, QString>;
CreateParse ParseCreateArguments(const QStringList& arguments);
