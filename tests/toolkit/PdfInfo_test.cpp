// SPDX-License-Identifier: GPL-3.0-or-later
// A PDF's document information and attachments, as the report writes them
// and the teacher's check reads them back.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "toolkit/PdfInfo.h"
#include "toolkit/TReport.h"

namespace {

QByteArray Report(const QByteArray& attached)
{
    TReport report;
    report.SetMetadata({"Отчёт «ЛР3»", "Иванов Иван", "Численные методы", "a = 0,1; b = 1,0"});
    report.AddParagraph("…");
    if (!attached.isNull())
        report.Attach("table.csv", attached, "text/csv");
    return report.Pdf();
}

TEST(PdfInfo, ReadsBackEveryEntryWritten)
{
    const QByteArray pdf = Report({});
    EXPECT_EQ(InfoEntry(pdf, "Title"), "Отчёт «ЛР3»");
    EXPECT_EQ(InfoEntry(pdf, "Author"), "Иванов Иван");
    EXPECT_EQ(InfoEntry(pdf, "Subject"), "Численные методы");
    EXPECT_EQ(InfoEntry(pdf, "Keywords"), "a = 0,1; b = 1,0");
    EXPECT_EQ(InfoEntry(pdf, "Nothing"), "");
    EXPECT_EQ(InfoEntry("not a pdf", "Title"), "");
}

// An attachment comes back whole within its bound, and not at all past it:
// 40 MB of one byte deflate to some 40 kB.
TEST(PdfInfo, ReadsAnAttachmentWithinItsBound)
{
    const QByteArray table = "x;Y(x)\r\n0,1;0,004992\r\n";
    EXPECT_EQ(Attachment(Report(table), "table.csv", 1 << 20), table);
    EXPECT_EQ(Attachment(Report(table), "other.csv", 1 << 20), QByteArray());
    const QByteArray large(40 << 20, '0');
    const QByteArray pdf = Report(large);
    EXPECT_LT(pdf.size(), 1 << 20);
    EXPECT_EQ(Attachment(pdf, "table.csv", 1 << 20), QByteArray());
    EXPECT_EQ(Attachment(pdf, "table.csv", 64 << 20), large);
}

}  // namespace
