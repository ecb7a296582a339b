// makehelp IN.html OUT.pdf
// Typesets the user guide, written as HTML, into an A4 PDF ("Dovhelp.pdf" in the program's data).

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>

namespace {

constexpr double PageMarginMm = 18;
constexpr int PdfResolution = 300;
constexpr double BodyPointSize = 10;

QPageLayout A4Layout() {
    const QMarginsF margins(PageMarginMm, PageMarginMm, PageMarginMm, PageMarginMm);
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins,
                       QPageLayout::Millimeter);
}

// Draws the document page by page into the printable area, each page with a footer line.
// False when the PDF file cannot be opened for writing.
bool PrintPages(QTextDocument& document, QPdfWriter& writer) {
    const QRectF area(QPointF(0, 0), writer.pageLayout().paintRectPixels(PdfResolution).size());
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    painter.setFont(QFont("DejaVu Sans", 8));
    const double footerHeight = 2.5 * painter.fontMetrics().height();
    const QSizeF body(area.width(), area.height() - footerHeight);
    document.documentLayout()->setPaintDevice(&writer);
    document.setPageSize(body);

    const QString title = document.metaInformation(QTextDocument::DocumentTitle);
    const int pages = document.pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0) writer.newPage();
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(QPointF(0, page * body.height()), body);
        painter.save();
        painter.translate(0, -page * body.height());
        painter.setClipRect(context.clip);
        document.documentLayout()->draw(&painter, context);
        painter.restore();

        const QRectF footer(0, area.height() - footerHeight, area.width(), footerHeight);
        painter.setPen(QColor(110, 110, 110));
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom, title);
        painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom,
                         QString("Page %1 of %2").arg(page + 1).arg(pages));
    }
    return true;
}

bool WritePdf(const QString& htmlPath, const QString& pdfPath) {
    QFile html(htmlPath);
    if (!html.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "makehelp: cannot read %s\n", qPrintable(htmlPath));
        return false;
    }
    QTextDocument document;
    // Pictures named in the guide are found beside it.
    document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(htmlPath).absolutePath() + "/"));
    document.setDefaultFont(QFont("DejaVu Sans", BodyPointSize));
    document.setHtml(QString::fromUtf8(html.readAll()));

    QPdfWriter writer(pdfPath);
    writer.setPageLayout(A4Layout());
    writer.setResolution(PdfResolution);
    writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
    writer.setCreator("Verlanto makehelp");
    if (!PrintPages(document, writer)) {
        std::fprintf(stderr, "makehelp: cannot write %s\n", qPrintable(pdfPath));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    // Typesetting needs fonts, hence a GUI application, but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: makehelp IN.html OUT.pdf\n");
        return 2;
    }
    return WritePdf(args[1], args[2]) ? 0 : 1;
}
