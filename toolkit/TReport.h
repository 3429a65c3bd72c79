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

// A document to hand in: a title page, headings, paragraphs, formulas, a
// table and pictures, laid out on pages (A4, or Letter where the user's
// territory uses it) and written as PDF or printed. A paragraph or table
// longer than a page goes on over the next, a table's header at the top
// of each page it reaches, and a heading is never left at a page's foot. Its text stays text, selectable and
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

    // What a PDF reader shows of the document (the print queue shows its
    // title); `keywords` also tell a program what the document is of.
    struct TMetadata {
        QString Title;
        QString Author;
        QString Subject;
        QString Keywords;
    };
    void SetMetadata(TMetadata metadata);
    // A file carried inside the PDF (a PDF reader lists it among the
    // document's attachments); not printed.
    void Attach(const QString& name, QByteArray bytes, const QString& mimeType);
    const TMetadata& Metadata() const { return metadata_; }

    // A page of its own: `top` lines centred at its head, `middle` centred
    // a third of the way down in larger type, `right` at the right
    // towards the foot, and `foot` centred at the bottom.
    struct TTitlePage {
        std::vector<QString> Top, Middle, Right;
        QString Foot;
    };
    void AddTitlePage(TTitlePage page);
    void AddHeading(const QString& text);
    void AddParagraph(const QString& text);
    // Mathematics set as a textbook sets it: `html` in Qt's rich text
    // (<i>, <sup>, <sub>), in a serif face, indented.
    void AddFormula(const QString& html);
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
        enum class TKind { TitlePage, Heading, Paragraph, Formula, Table, Picture } Kind;
        QString Text{};
        TTitlePage Title{};
        std::vector<QString> Header{};
        std::size_t Rows = 0;
        RowTexts Row{};
        std::shared_ptr<QWidget> Widget{};
    };
    std::vector<TBlock> blocks_;
    TMetadata metadata_;
    struct TAttachment {
        QString Name;
        QByteArray Bytes;
        QString MimeType;
    };
    std::vector<TAttachment> attachments_;
};

// The paper a report is laid out on where `locale` is the user's: Letter in
// the territories that use it, A4 everywhere else.
QPageSize::PageSizeId ReportPaper(const QLocale& locale);
