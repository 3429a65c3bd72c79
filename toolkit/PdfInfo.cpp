// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/PdfInfo.h"

#include <QRegularExpression>

namespace {

// A text string in UTF-16BE with its byte order mark, written in hex:
// any character, with nothing to escape.
QByteArray PdfText(const QString& text)
{
    QByteArray bytes("<FEFF");
    for (const QChar c : text)
        bytes += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return bytes + '>';
}

QString FromPdfText(const QByteArray& hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    QString text;
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
        text += QChar(static_cast<char16_t>((static_cast<unsigned char>(bytes[i]) << 8) |
                                            static_cast<unsigned char>(bytes[i + 1])));
    return text;
}

}  // namespace

QByteArray WithInfo(QByteArray pdf, const std::vector<std::pair<QByteArray, QString>>& entries)
{
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startAt = pdf.lastIndexOf("startxref");
    if (trailerAt < 0 || startAt < trailerAt)
        return pdf;
    const QString tail = QString::fromLatin1(pdf.mid(trailerAt));
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("/Size (\\d+)")).match(tail);
    const QRegularExpressionMatch root = QRegularExpression(QStringLiteral("/Root (\\d+ \\d+ R)")).match(tail);
    const QRegularExpressionMatch xref = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(tail);
    if (!size.hasMatch() || !root.hasMatch() || !xref.hasMatch())
        return pdf;
    const QByteArray object = size.captured(1).toLatin1();
    if (!pdf.endsWith('\n'))
        pdf += '\n';
    const qsizetype objectAt = pdf.size();
    pdf += object + " 0 obj\n<<";
    for (const auto& [key, value] : entries)
        pdf += "\n/" + key + ' ' + PdfText(value);
    pdf += "\n>>\nendobj\n";
    const qsizetype xrefAt = pdf.size();
    pdf += "xref\n" + object + " 1\n" + QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n\r\n";
    pdf += "trailer\n<<\n/Size " + QByteArray::number(object.toLongLong() + 1) + "\n/Root " +
           root.captured(1).toLatin1() + "\n/Info " + object + " 0 R\n/Prev " + xref.captured(1).toLatin1() +
           "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return pdf;
}

QString InfoEntry(const QByteArray& pdf, const QByteArray& key)
{
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const QRegularExpressionMatch info =
        QRegularExpression(QStringLiteral("/Info (\\d+) 0 R")).match(QString::fromLatin1(pdf.mid(trailerAt)));
    if (trailerAt < 0 || !info.hasMatch())
        return {};
    const qsizetype objectAt = pdf.lastIndexOf("\n" + info.captured(1).toLatin1() + " 0 obj");
    const qsizetype endAt = pdf.indexOf("endobj", objectAt);
    if (objectAt < 0 || endAt < 0)
        return {};
    const QByteArray object = pdf.mid(objectAt, endAt - objectAt);
    const QRegularExpressionMatch entry =
        QRegularExpression("/" + QString::fromLatin1(key) + QStringLiteral(" <([0-9A-F]*)>")).match(QString::fromLatin1(object));
    return entry.hasMatch() ? FromPdfText(entry.captured(1).toLatin1()) : QString();
}
