// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QLocale>
#include <QPageSize>
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QWidget;

// A document to hand in: headings, paragraphs, a table and pictures, laid
// out on pages (A4, or Letter where the user's territory uses it) and
// written as PDF or printed. Its text stays text, selectable and
// searchable, in fonts embedded in the file; a picture of a widget is drawn
// as the widget draws itself, so a chart stays a vector drawing, clipped to
// the widget's frame.
class TReport {
public:
    using RowTexts = std::function<std::vector<QString>(std::size_t row)>;

    // At most this many rows are given in full; a longer table gives its
    // first and last kRowsAtEnds, and says how many it leaves out.
    static constexpr std::size_t kRowsInFull = 120;
    static constexpr std::size_t kRowsAtEnds = 20;

    // The document's title, which a PDF reader and the print queue show.
    void SetTitle(const QString& title);
    void AddHeading(const QString& text);
    void AddParagraph(const QString& text);
    void AddTable(std::vector<QString> header, std::size_t rows, RowTexts row);
    // The widget is drawn at its size, or smaller to fit the page's width;
    // the report keeps it until it is painted.
    void AddPicture(std::shared_ptr<QWidget> widget);

    // Every page, on a device whose page layout is set.
    void Paint(QPagedPaintDevice& device) const;
    // The PDF file replaces any earlier one only once it is complete; a
    // failure raises Exception naming the file and the reason.
    void SavePdf(const std::string& path) const;
    // The PDF document's bytes.
    QByteArray Pdf() const;
    // A print preview, from which the user prints.
    void Print(QWidget* parent) const;

private:
    struct TBlock {
        enum class TKind { Heading, Paragraph, Table, Picture } Kind;
        QString Text{};
        std::vector<QString> Header{};
        std::size_t Rows = 0;
        RowTexts Row{};
        std::shared_ptr<QWidget> Widget{};
    };
    std::vector<TBlock> blocks_;
    QString title_;
};

// The paper a report is laid out on where `locale` is the user's: Letter in
// the territories that use it, A4 everywhere else.
QPageSize::PageSizeId ReportPaper(const QLocale& locale);
