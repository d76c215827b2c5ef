// tulma-manual: turns the user manual written in Markdown (the chapter files given, in order) into one PDF
// with Qt's Markdown reader and PDF writer. Pictures are looked up relative to the first chapter's folder
// and scaled down to the width of the page. Usage: tulma-manual OUTPUT.pdf CHAPTER.md...
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <cstdio>
#include <vector>

namespace {

// The chapters one after another; each begins on a new page.
QString JoinedChapters(const QStringList& files) {
    // A chapter that cannot be read throws away what was gathered so far: main takes the empty
    // result as failure and ends with status 1. Chapter files that are empty throughout end the
    // same way, but without a message.
    QString text;
    for (const QString& name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "tulma-manual: soubor %s nelze přečíst\n", qPrintable(name));
            return {};
        }
        // The blank line closes the last paragraph of the chapter before. Without it Markdown
        // could read the first line of the next chapter as a continuation of that paragraph.
        if (!text.isEmpty()) text += QStringLiteral("\n\n");
        text += QString::fromUtf8(file.readAll());
    }
    return text;
}

// Every picture no wider than the text and every chapter title (level 1) on a new page.
void FitToPage(QTextDocument& document, qreal textWidth) {
    // Pictures are noted during the walk and resized after it, because setting a format while
    // iterating would change the fragments under the iterator. The noted positions stay valid,
    // since the document's formats change but not its text.
    struct TImage {
        int Position;
        int Length;
        QTextImageFormat Format;
    };
    std::vector<TImage> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A title at position 0 already stands at the top of the first page, so it gets no break.
        if (block.blockFormat().headingLevel() == 1 && block.position() > 0) {
            QTextCursor cursor(block);
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.setBlockFormat(format);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isImageFormat())
                images.push_back({fragment.position(), fragment.length(), fragment.charFormat().toImageFormat()});
        }
    }
    for (TImage& image : images) {
        const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(image.Format.name()));
        const QImage picture = resource.value<QImage>();
        if (picture.isNull()) {
            std::fprintf(stderr, "tulma-manual: obrázek %s nebyl nalezen\n", qPrintable(image.Format.name()));
            continue;
        }
        // Pictures shrink but are not enlarged, and the height follows the width. With a text
        // width of 1000, a picture of 2000 x 1000 becomes 1000 x 500, while one 300 wide stays
        // 300.
        const qreal width = std::min<qreal>(textWidth, picture.width());
        image.Format.setWidth(width);
        image.Format.setHeight(picture.height() * width / picture.width());
        QTextCursor cursor(&document);
        cursor.setPosition(image.Position);
        cursor.setPosition(image.Position + image.Length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(image.Format);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform while the application object is constructed, so the default has to be
    // in the environment before that. A value set by the caller stays.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "Použití: tulma-manual VÝSTUP.pdf KAPITOLA.md...\n");
        return 2;
    }
    const QString text = JoinedChapters(arguments.mid(2));
    if (text.isEmpty()) return 1;

    QPdfWriter writer(arguments[1]);
    writer.setTitle(QStringLiteral("TULMA – uživatelská příručka"));
    writer.setCreator(QStringLiteral("tulma-manual"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                     QPageLayout::Millimeter));
    writer.setResolution(150);

    QTextDocument document;
    // Relative picture names are resolved against this folder when FitToPage asks for them. The
    // closing slash makes the last part of the path count as a folder, not as a file name to be
    // replaced.
    document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(arguments[2]).absolutePath() + QStringLiteral("/")));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    document.setDefaultFont(font);
    document.setMarkdown(text);
    // A4 less 20 mm on each side leaves 170 x 257 mm, about 1004 x 1518 pixels at 150 per inch.
    // Setting this as the page size paginates the document, so print keeps that pagination.
    const QRectF page = writer.pageLayout().paintRectPixels(writer.resolution());
    document.setPageSize(page.size());
    // The text is narrower than the page by the document margin on both sides. This step needs the
    // parsed Markdown and the base address, so it comes after both.
    FitToPage(document, page.width() - 2 * document.documentMargin());
    document.print(&writer);
    if (!QFileInfo(arguments[1]).size()) {
        std::fprintf(stderr, "tulma-manual: %s nebyl zapsán\n", qPrintable(arguments[1]));
        return 1;
    }
    return 0;
}
