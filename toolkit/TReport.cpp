// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/TReport.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <memory>

#include "calc/Exception.h"
#include "toolkit/AddressSpace.h"
#include "toolkit/PdfInfo.h"
#include "toolkit/SaveFailure.h"
#include "toolkit/TApplication.h"
#include "toolkit/Translations.h"
#include "toolkit/WidgetImage.h"

namespace {

// What painting the report takes at most, its engine's buffers and the
// compressed page included: some 50 MB were seen to be needed.
constexpr unsigned long long kPaintingBytes = 64ULL << 20;

constexpr int kScreenDpi = 96;  // a widget's pixels per inch, as the page measures it
constexpr double kMarginMm = 15;
constexpr int kTextPoints = 10;
constexpr int kHeadingPoints = 14;
constexpr int kFormulaPoints = 12;
// A picture is made smaller, to this part of its size at the least, to
// end a page rather than leave the page's rest empty.
constexpr double kPictureShrinksTo = 0.6;
constexpr double kSmallestPoints = 6;  // a table's cells, at the smallest, to fit on one line
constexpr double kGap = 8;  // between blocks, in pixels on screen

QPageLayout ReportPageLayout()
{
    return QPageLayout(QPageSize(ReportPaper(QLocale())), QPageLayout::Portrait,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

QFont TextFont(int points, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// Where the next block goes: down the page, and onto a new one when it
// does not fit.
class TPages {
public:
    explicit TPages(QPagedPaintDevice& device) : device_(device)
    {
        if (!painter_->begin(&device))
            throw Exception(TMessage{USER_TEXT("TReport", "Не удалось начать страницу отчёта.")});
        const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
        width_ = paint.width();
        height_ = paint.height();
        pixel_ = device.logicalDpiX() / static_cast<double>(kScreenDpi);
    }
    // Left by an exception, the painting ends here. A painter that could
    // not end (the PDF engine throws std::bad_alloc while it writes the
    // last page) is let go, never destroyed: QPainter's destructor would
    // end it again, and an exception there ends the program.
    ~TPages()
    {
        if (!ending_ && painter_->isActive()) {
            try {
                painter_->end();
            } catch (...) {
            }
        }
        if (painter_->isActive())
            (void)painter_.release();
    }
    void End()
    {
        ending_ = true;
        if (!painter_->end())
            throw Exception(TMessage{USER_TEXT("TReport", "Не удалось завершить страницу отчёта.")});
    }

    QPainter& Painter() { return *painter_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    double Room() const { return height_ - y_; }
    bool AtTop() const { return y_ == 0; }
    // The device's size of a pixel on screen: a widget keeps its size in inches.
    double Pixel() const { return pixel_; }

    // Whether `height` fits from here on this page (anything fits a new one).
    bool Fits(double height) const { return y_ == 0 || y_ + height <= height_; }
    void NewPage()
    {
        device_.newPage();
        y_ = 0;
    }
    // Room for `height` from here, on a new page if this one is short of it.
    double Take(double height)
    {
        if (!Fits(height))
            NewPage();
        const double top = y_;
        y_ += height;
        return top;
    }

private:
    QPagedPaintDevice& device_;
    std::unique_ptr<QPainter> painter_ = std::make_unique<QPainter>();
    double width_ = 0, height_ = 0, y_ = 0, pixel_ = 1;
    bool ending_ = false;
};

}  // namespace

void TReport::AddTitlePage(TTitlePage page)
{
    blocks_.push_back({TBlock::TKind::TitlePage, {}, std::move(page)});
}

void TReport::AddHeading(const QString& text)
{
    blocks_.push_back({TBlock::TKind::Heading, text});
}

void TReport::AddParagraph(const QString& text)
{
    blocks_.push_back({TBlock::TKind::Paragraph, text});
}

void TReport::AddFormula(const QString& html)
{
    blocks_.push_back({TBlock::TKind::Formula, html});
}

void TReport::AddTable(std::vector<QString> header, std::size_t rows, RowTexts row)
{
    blocks_.push_back({TBlock::TKind::Table, {}, {}, std::move(header), rows, std::move(row)});
}

void TReport::AddPicture(std::shared_ptr<QWidget> widget)
{
    TBlock block{TBlock::TKind::Picture};
    block.Widget = std::move(widget);
    blocks_.push_back(std::move(block));
}

namespace {

void PaintText(QPainter& painter, const QFont& font, const QRectF& box, const QString& text,
               Qt::Alignment align = Qt::AlignLeft)
{
    painter.setFont(font);
    painter.drawText(box, Qt::TextWordWrap | align | Qt::AlignTop, text);
}

double TextHeight(QPainter& painter, const QFont& font, double width, const QString& text)
{
    // The height of 1e9 leaves the width as the only limit to wrap at. The metrics take the
    // painter's device because a size in points comes to different pixels on each.
    return QFontMetricsF(font, painter.device())
        .boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text)
        .height();
}

// A paragraph's lines as `width` breaks them, each placed on its own, so
// that a paragraph longer than the room left goes on over the next page.
void PaintLines(TPages& pages, const QFont& font, const QString& text)
{
    QPainter& painter = pages.Painter();
    painter.setFont(font);
    for (const QString& part : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(part, font, painter.device());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(pages.Width());
        layout.endLayout();
        if (layout.lineCount() == 0) {  // an empty line keeps its height
            pages.Take(QFontMetricsF(font, painter.device()).lineSpacing());
            continue;
        }
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            const double top = pages.Take(line.height());
            line.draw(&painter, QPointF(0, top - line.y()));
        }
    }
}

// Mathematics in a serif face, as rich text: QTextDocument keeps its
// glyphs text in a PDF.
class TFormula {
public:
    TFormula(const QString& html, QPaintDevice* device, double width, double indent)
    {
        QFont serif(QStringLiteral("Liberation Serif"));
        serif.setPointSize(kFormulaPoints);
        document_.documentLayout()->setPaintDevice(device);
        document_.setDefaultFont(serif);
        document_.setDocumentMargin(0);
        document_.setHtml(html);
        document_.setTextWidth(width - indent);
        indent_ = indent;
    }
    double Height() const { return document_.size().height(); }
    void Paint(QPainter& painter, double top) const
    {
        painter.save();
        painter.translate(indent_, top);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, Qt::black);
        document_.documentLayout()->draw(&painter, context);
        painter.restore();
    }

private:
    QTextDocument document_;
    double indent_ = 0;
};

// The title page's groups, each centred (or set right) where the page
// has them.
void PaintTitlePage(TPages& pages, const TReport::TTitlePage& page)
{
    QPainter& painter = pages.Painter();
    const double width = pages.Width(), height = pages.Height();
    const QFont plain = TextFont(kTextPoints + 2), large = TextFont(kHeadingPoints + 4, true);
    const auto paintGroup = [&](const std::vector<QString>& lines, const QFont& font, double top, Qt::Alignment align) {
        for (const QString& line : lines) {
            const double lineHeight = TextHeight(painter, font, width, line);
            PaintText(painter, font, QRectF(0, top, width, lineHeight), line, align);
            top += lineHeight * 1.15;
        }
        return top;
    };
    const auto groupHeight = [&](const std::vector<QString>& lines, const QFont& font) {
        double total = 0;
        for (const QString& line : lines)
            total += TextHeight(painter, font, width, line) * 1.15;
        return total;
    };
    if (!pages.AtTop())
        pages.NewPage();
    paintGroup(page.Top, plain, 0, Qt::AlignHCenter);
    paintGroup(page.Middle, large, height / 3, Qt::AlignHCenter);
    const double footHeight = TextHeight(painter, plain, width, page.Foot);
    paintGroup(page.Right, plain, height - footHeight * 3 - groupHeight(page.Right, plain), Qt::AlignRight);
    PaintText(painter, plain, QRectF(0, height - footHeight, width, footHeight), page.Foot, Qt::AlignHCenter);
    pages.NewPage();
}

// Each column as wide as its widest text and a space, the room left shared
// out among them; where the texts are wider than the page, their fonts
// smaller until they fit on one line each.
std::vector<double> FitColumns(QPainter& painter, double width, const std::vector<QString>& header,
                               const std::vector<std::vector<QString>>& rows, QFont& cells, QFont& bold)
{
    for (;;) {
        const QFontMetricsF plain(cells, painter.device()), strong(bold, painter.device());
        const double space = plain.horizontalAdvance(QLatin1Char(' ')) * 2;
        std::vector<double> columns(header.size(), 0);
        for (std::size_t col = 0; col < header.size(); ++col)
            columns[col] = strong.horizontalAdvance(header[col]) + space;
        // A left-out row comes as an empty vector and adds no width.
        for (const std::vector<QString>& row : rows)
            for (std::size_t col = 0; col < row.size() && col < columns.size(); ++col)
                columns[col] = std::max(columns[col], plain.horizontalAdvance(row[col]) + space);
        double total = 0;
        for (const double c : columns)
            total += c;
        // The loop ends because each further round makes the fonts smaller, down to 6 points,
        // where the columns are accepted even if wider than the page. One round takes off a tenth
        // at most: at 10 points, 1200 wide on a page of 1000, the ratio 0.83 is held at 0.9 and
        // the next round measures at 9 points.
        if (total > width && cells.pointSizeF() > kSmallestPoints) {
            const double smaller = std::max(kSmallestPoints, cells.pointSizeF() * std::max(0.9, width / total));
            cells.setPointSizeF(smaller);
            bold.setPointSizeF(smaller);
            continue;
        }
        // Three columns 400 wide in all on a page of 700 get 100 more each. The lower bound of 1
        // avoids dividing by zero for a table without columns.
        const double spare = std::max(0.0, width - total) / static_cast<double>(std::max<std::size_t>(columns.size(), 1));
        for (double& c : columns)
            c += spare;
        return columns;
    }
}

// The rows a table gives: all of them, or its first and last few with a
// mark (npos) where the others are left out.
std::vector<std::size_t> RowsGiven(std::size_t rows)
{
    std::vector<std::size_t> given;
    const bool whole = rows <= TReport::kRowsInFull;
    for (std::size_t row = 0; row < rows; ++row) {
        // For 500 rows the list is 0 to 19, the mark, then 480 to 499. The jump happens once, as
        // row is past kRowsAtEnds from then on.
        if (!whole && row == TReport::kRowsAtEnds) {
            given.push_back(std::string::npos);
            row = rows - TReport::kRowsAtEnds;
        }
        given.push_back(row);
    }
    return given;
}

}  // namespace

void TReport::Paint(QPagedPaintDevice& device) const
{
    TPages pages(device);
    QPainter& painter = pages.Painter();
    const double width = pages.Width(), gap = kGap * pages.Pixel();
    const QFont text = TextFont(kTextPoints), heading = TextFont(kHeadingPoints, true),
                bold = TextFont(kTextPoints, true);
    for (const TBlock& block : blocks_) {
        switch (block.Kind) {
        case TBlock::TKind::TitlePage:
            PaintTitlePage(pages, block.Title);
            break;
        case TBlock::TKind::Heading: {
            // With room for a few lines of what it heads.
            const double height = TextHeight(painter, heading, width, block.Text);
            const double lines = 3 * QFontMetricsF(text, painter.device()).lineSpacing();
            if (!pages.Fits(height + gap + lines))
                pages.NewPage();
            PaintText(painter, heading, QRectF(0, pages.Take(height + gap), width, height), block.Text);
            break;
        }
        case TBlock::TKind::Paragraph:
            PaintLines(pages, text, block.Text);
            pages.Take(gap);
            break;
        case TBlock::TKind::Formula: {
            const TFormula formula(block.Text, painter.device(), width, 4 * gap);
            formula.Paint(painter, pages.Take(formula.Height() + gap));
            break;
        }
        case TBlock::TKind::Table: {
            const std::vector<std::size_t> given = RowsGiven(block.Rows);
            std::vector<std::vector<QString>> rows;  // the texts of the rows given, asked for once
            for (const std::size_t row : given)
                rows.push_back(row == std::string::npos ? std::vector<QString>{} : block.Row(row));
            QFont cells = text, header = bold;
            const std::vector<double> columns = FitColumns(painter, width, block.Header, rows, cells, header);
            const double line = QFontMetricsF(cells, painter.device()).lineSpacing() * 1.25;
            const auto paintRow = [&](const std::vector<QString>& texts, const QFont& font) {
                const double top = pages.Take(line);
                double left = 0;
                for (std::size_t col = 0; col < texts.size() && col < columns.size(); ++col) {
                    PaintText(painter, font, QRectF(left, top, columns[col], line), texts[col]);
                    left += columns[col];
                }
            };
            // The header heads every page the table reaches, and never
            // stands at a page's foot without a row under it.
            if (!pages.Fits(2 * line))
                pages.NewPage();
            paintRow(block.Header, header);
            for (std::size_t i = 0; i < given.size(); ++i) {
                if (!pages.Fits(line)) {
                    pages.NewPage();
                    paintRow(block.Header, header);
                }
                if (given[i] == std::string::npos) {  // across the columns
                    const long long left = static_cast<long long>(block.Rows - 2 * kRowsAtEnds);
                    PaintText(painter, cells, QRectF(0, pages.Take(line), width, line),
                              Translated({USER_COUNT_TEXT("TReport", "… пропущено %n строк …"), {}, left}));
                } else {
                    paintRow(rows[i], cells);
                }
            }
            pages.Take(gap);
            break;
        }
        case TBlock::TKind::Picture: {
            QWidget& widget = *block.Widget;
            const double w = std::max(widget.width(), 1), h = std::max(widget.height(), 1);
            double scale = std::min({pages.Pixel(), width / w, (pages.Height() - gap) / h});
            if (!pages.Fits(h * scale + gap) && pages.Room() >= kPictureShrinksTo * (h * scale + gap))
                scale *= (pages.Room() - gap) / (h * scale);
            const double top = pages.Take(h * scale + gap);
            painter.save();
            painter.translate(0, top);
            painter.scale(scale, scale);
            painter.setClipRect(QRect(QPoint(0, 0), widget.size()));
            PaintWidget(painter, widget, QPoint());
            painter.restore();
            break;
        }
        }
    }
    pages.End();
}

QPageSize::PageSizeId ReportPaper(const QLocale& locale)
{
    // Where Letter is the paper in use (the Unicode CLDR's paper sizes):
    // the Americas that took it from the United States, and the Philippines.
    static constexpr QLocale::Territory kLetter[] = {
        QLocale::UnitedStates, QLocale::Canada,    QLocale::Mexico,     QLocale::PuertoRico, QLocale::Chile,
        QLocale::Colombia,     QLocale::Venezuela, QLocale::Guatemala,  QLocale::CostaRica,  QLocale::Panama,
        QLocale::ElSalvador,   QLocale::Nicaragua, QLocale::DominicanRepublic, QLocale::Belize,
        QLocale::Philippines};
    return std::find(std::begin(kLetter), std::end(kLetter), locale.territory()) != std::end(kLetter)
               ? QPageSize::Letter
               : QPageSize::A4;
}

void TReport::SetMetadata(TMetadata metadata)
{
    metadata_ = std::move(metadata);
}

void TReport::Attach(const QString& name, QByteArray bytes, const QString& mimeType)
{
    attachments_.push_back({name, std::move(bytes), mimeType});
}

namespace {

// The same metadata as XMP, which readers that prefer it show.
QByteArray Xmp(const TReport::TMetadata& m, const QString& creator)
{
    const auto e = [](const QString& text) { return text.toHtmlEscaped(); };
    const QString alt = QStringLiteral("<rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt>");
    return QStringLiteral(
               "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
               "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
               "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
               "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
               "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">"
               "<dc:title>%1</dc:title><dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>"
               "<dc:description>%3</dc:description><pdf:Keywords>%4</pdf:Keywords>"
               "<xmp:CreatorTool>%5</xmp:CreatorTool></rdf:Description></rdf:RDF></x:xmpmeta>\n"
               "<?xpacket end=\"w\"?>")
        .arg(alt.arg(e(m.Title)), e(m.Author), alt.arg(e(m.Subject)), e(m.Keywords), e(creator))
        .toUtf8();
}

}  // namespace

QByteArray TReport::Pdf() const
{
    RefuseUnlessAvailable(kPaintingBytes);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const QString creator = Application != nullptr ? Application->Title : QString();
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kScreenDpi);
        writer.setPageLayout(ReportPageLayout());
        writer.setCreator(creator);
        writer.setTitle(metadata_.Title);
        writer.setDocumentXmpMetadata(Xmp(metadata_, creator));
        for (const TAttachment& attachment : attachments_)
            writer.addFileAttachment(attachment.Name, attachment.Bytes, attachment.MimeType);
        Paint(writer);
    }
    return WithInfo(buffer.data(), {{"Title", metadata_.Title},
                                    {"Author", metadata_.Author},
                                    {"Subject", metadata_.Subject},
                                    {"Keywords", metadata_.Keywords},
                                    {"Creator", creator},
                                    {"Producer", QStringLiteral("Qt " QT_VERSION_STR)}});
}

// The document is formed whole in memory first: the file is replaced only
// once every byte of it is written.
void TReport::SavePdf(const std::string& path) const
{
    SaveWholeFile(path, Pdf(), USER_TEXT("TReport", "Не удалось сохранить отчёт в файл «%1»: %2."));
}

void TReport::Print(QWidget* parent) const
{
    RefuseUnlessAvailable(kPaintingBytes + kNewWindowBytes);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(ReportPageLayout());
    printer.setDocName(metadata_.Title);
    QPrintPreviewDialog preview(&printer, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [this](QPrinter* target) { Application->Dispatch([&] { Paint(*target); }); });
    preview.exec();
}
