#pragma once
// Writing the guide cards: one card per tile the mosaic uses, in tile index order.

#include "base/IoResult.h"
#include "base/Progress.h"
#include "output/assembly/GuideCard.h"

#include <QString>

inline const QString GuideCardUnsavedMessage =
    QStringLiteral("your project is not saved yet, please save your project before create the "
                   "guide card");
inline const QString GuideCardFinishedQuestion =
    QStringLiteral("GuideCard output finished, open card folder?");

// The progress label while tile `index` of `count` is at work: "Progress " i + 1 "/" count.
QString GuideCardProgressText(int index, int count);

struct GuideCardRun {
    IoResult result;       // a file that could not be read or written, or a cancel
    bool notSaved = false; // the project folder does not exist; result holds the message
    int written = 0;       // cards written (those before a failure stay)
    QString folder;        // where the cards went
};

// Writes "TileCard i.jpg" into cardFolder (made if missing) for every tile i whose UseCount is
// above 0, with indicator points picked in tile order from the program's random generator. The
// cards are drawn and encoded on every core and written in order. progress reports the
// GuideCardProgressText of each tile.
GuideCardRun WriteGuideCards(const TMosaicProject& project, const TTilelib& library,
                             const CardOverview& overview, const PosCardOptions& options,
                             const QString& cardFolder, const Progress& progress = {});

// Whether the project's folder (RootPath) exists, so that the cards have a place to go.
bool GuideCardProjectSaved(const TMosaicProject& project);

// "Start Output": nothing for an empty library; notSaved when the project's folder (RootPath) does
// not exist; otherwise WriteGuideCards into its "GuideCard" folder.
GuideCardRun PosCard_Output(const TMosaicProject& project, const TTilelib& library,
                            const CardOverview& overview, const PosCardOptions& options,
                            const Progress& progress = {});
