/*
 * Formats stage timings. A stage's debug line is its fixed word, with the leading spaces kept,
 * followed by the milliseconds. The label total is shown in seconds with two decimals: 2680 ms
 * gives "Time Elapsed: 2.68 s".
 */
#include "app/flow/ElapsedText.h"

QString ElapsedPiece(MosaicStage stage, qint64 milliseconds) {
    const char* word = "";
    switch (stage) {
    case MosaicStage::Layout:
        word = "Cell";
        break;
    case MosaicStage::Sampling:
        word = " ReadC2-";
        break;
    case MosaicStage::PreviewDrawing:
    // Preview drawing and the final picture share the word "  Draw", so their debug lines look the
    // same.
    case MosaicStage::FinalPicture:
        word = "  Draw";
        break;
    case MosaicStage::SearchSampling:
        word = "ReadColor";
        break;
    case MosaicStage::Search:
        word = "  Render";
        break;
    case MosaicStage::Optimise:
        word = "  Optimise";
        break;
    case MosaicStage::GroutColor:
        word = "  Grout";
        break;
    }
    // An unlisted stage value gives the milliseconds alone.
    return QLatin1String(word) + QString::number(milliseconds);
}

QString ElapsedTotalText(qint64 milliseconds) {
    return QStringLiteral("Time Elapsed: %1 s").arg(double(milliseconds) / 1000.0, 0, 'f', 2);
}

bool IsPreviewStage(MosaicStage stage) {
    return stage == MosaicStage::Layout || stage == MosaicStage::Sampling ||
           stage == MosaicStage::PreviewDrawing;
}
