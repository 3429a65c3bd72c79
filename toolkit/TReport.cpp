// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/TReport.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <memory>

#include "calc/Exception.h"
#include "toolkit/AddressSpace.h"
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

void TReport::AddHeading(const QString& text)
{
    blocks_.push_back({TBlock::TKind::Heading, text});
}

void TReport::AddParagraph(const QString& text)
{
    blocks_.push_back({TBlock::TKind::Paragraph, text});
}

void TReport::AddTable(std::vector<QString> header, std::size_t rows, RowTexts row)
{
    blocks_.push_back({TBlock::TKind::Table, {}, std::move(header), rows, std::move(row)});
}

void TReport::AddPicture(std::shared_ptr<QWidget> widget)
{
    TBlock block{TBlock::TKind::Picture};
    block.Widget = std::move(widget);
    blocks_.push_back(std::move(block));
}

namespace {

void PaintText(QPainter& painter, const QFont& font, const QRectF& box, const QString& text)
{
    painter.setFont(font);
    painter.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
}

double TextHeight(QPainter& painter, const QFont& font, double width, const QString& text)
{
    return QFontMetricsF(font, painter.device())
        .boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text)
        .height();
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
        for (const std::vector<QString>& row : rows)
            for (std::size_t col = 0; col < row.size() && col < columns.size(); ++col)
                columns[col] = std::max(columns[col], plain.horizontalAdvance(row[col]) + space);
        double total = 0;
        for (const double c : columns)
            total += c;
        if (total > width && cells.pointSizeF() > kSmallestPoints) {
            const double smaller = std::max(kSmallestPoints, cells.pointSizeF() * std::max(0.9, width / total));
            cells.setPointSizeF(smaller);
            bold.setPointSizeF(smaller);
            continue;
        }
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
        case TBlock::TKind::Heading:
        case TBlock::TKind::Paragraph: {
            const QFont& font = block.Kind == TBlock::TKind::Heading ? heading : text;
            const double height = TextHeight(painter, font, width, block.Text);
            PaintText(painter, font, QRectF(0, pages.Take(height + gap), width, height), block.Text);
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
            const double scale = std::min(pages.Pixel(), width / std::max(widget.width(), 1));
            const double top = pages.Take(widget.height() * scale + gap);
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

void TReport::SetTitle(const QString& title)
{
    title_ = title;
}

QByteArray TReport::Pdf() const
{
    RefuseUnlessAvailable(kPaintingBytes);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kScreenDpi);
        writer.setPageLayout(ReportPageLayout());
        writer.setCreator(Application != nullptr ? Application->Title : QString());
        writer.setTitle(title_);
        Paint(writer);
    }
    return buffer.data();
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
    printer.setDocName(title_);
    QPrintPreviewDialog preview(&printer, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [this](QPrinter* target) { Application->Dispatch([&] { Paint(*target); }); });
    preview.exec();
}
