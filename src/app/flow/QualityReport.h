#pragma once
// The quality score of the session's mosaic and the texts that show it and what the options
// beyond the wizard's page did.

#include "app/flow/NewMosaic.h"
#include "output/CapsToCollect.h"
#include "output/QualityScore.h"

#include <QString>
#include <QStringList>

struct Session;

// Scores the session's project as drawn and as built.
ScoreResult ScoreSession(const Session& session, const Progress& progress = {});

// "Score (CIEDE2000 to the source picture, mean / 95th percentile):" and one line each for the
// picture as drawn and as built, with one and with four samples per cap.
QStringList ScoreLines(const MosaicScore& score);

// What the status bar shows while the scores are worked out again.
inline const QString ScoresWorkedOutText = QStringLiteral("Working out the scores...");

// The main window's status bar after a creation: "Difference to the picture (mean CIEDE2000):
// shown 3.12, as built 11.80", one sample per cap.
QString ScoreStatusText(const MosaicScore& score);

// A line for each option that did something: the cells the stock left empty, the improvement's
// totals, the grout colour chosen.
QStringList ExtrasLines(const ExtrasReport& report);

// The wizard's message after Create Mosaic: "Project rendered successfully!", then the extras'
// lines, if any, after an empty line.
QString RenderedMessage(const ExtrasReport& report);

// "Caps to collect next:" and a line per colour: "  #rrggbb  12 caps, the first lowers the total
// error by 23.4, all of them by 118.9"; or a line saying nothing would gain.
QStringList CapsToCollectLines(const std::vector<CapToCollect>& caps);

// The worst cells, worst first: "  column 12, row 7: tile 31, 24.80" ("ring cell 312" for rings).
QStringList WorstCellLines(const MosaicScore& score, const TMosaicProject& project, int count);
