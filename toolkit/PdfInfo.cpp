// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/PdfInfo.h"

#include <QRegularExpression>
#include <zlib.h>

#include <algorithm>

namespace {

// A text string in UTF-16BE with its byte order mark, written in hex:
// any character, with nothing to escape.
QByteArray PdfText(const QString& text)
{
    QByteArray bytes("<FEFF");
    // Every UTF-16 unit becomes exactly four digits: "A" is 41, padded to 0041, and a character
    // beyond U+FFFF gives its two surrogates, eight digits. InfoEntry's pattern accepts upper-case
    // digits only.
    for (const QChar c : text)
        bytes += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return bytes + '>';
}

QString FromPdfText(const QByteArray& hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    QString text;
    // Starts past the two bytes of the byte order mark and drops an odd last byte. The unsigned
    // casts keep a byte such as E9 from being sign-extended into the high half.
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
        text += QChar(static_cast<char16_t>((static_cast<unsigned char>(bytes[i]) << 8) |
                                            static_cast<unsigned char>(bytes[i + 1])));
    return text;
}

}  // namespace

QByteArray WithInfo(QByteArray pdf, const std::vector<std::pair<QByteArray, QString>>& entries)
{
    // An amended file holds several trailers, and the last one is in force. A missing "startxref"
    // gives -1, which the order check below also catches.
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
    // /Size is one more than the highest object number, so it is the first free one: with /Size 12
    // the new object is 12 and the new /Size 13.
    const QByteArray object = size.captured(1).toLatin1();
    if (!pdf.endsWith('\n'))
        pdf += '\n';
    // Taken after the line break is added and before the object is, so that the offset falls on
    // the first digit of its number.
    const qsizetype objectAt = pdf.size();
    pdf += object + " 0 obj\n<<";
    for (const auto& [key, value] : entries)
        pdf += "\n/" + key + ' ' + PdfText(value);
    pdf += "\n>>\nendobj\n";
    const qsizetype xrefAt = pdf.size();
    // A table of one entry for the new object. The entry must be exactly 20 bytes, hence the
    // padding to ten digits and the two-character line end.
    pdf += "xref\n" + object + " 1\n" + QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n\r\n";
    // /Prev leads to the former table, where readers find all the older objects; /Root is repeated
    // because the newest trailer must name the catalogue itself.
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
    // The line break in front keeps object 2 from being found inside "12 0 obj", and the last
    // match is the newest version of the object.
    const qsizetype objectAt = pdf.lastIndexOf("\n" + info.captured(1).toLatin1() + " 0 obj");
    const qsizetype endAt = pdf.indexOf("endobj", objectAt);
    if (objectAt < 0 || endAt < 0)
        return {};
    const QByteArray object = pdf.mid(objectAt, endAt - objectAt);
    const QRegularExpressionMatch entry =
        QRegularExpression("/" + QString::fromLatin1(key) + QStringLiteral(" <([0-9A-F]*)>"))
            .match(QString::fromLatin1(object));
    return entry.hasMatch() ? FromPdfText(entry.captured(1).toLatin1()) : QString();
}

namespace {

// The dictionary and stream of object `number`; empty where there is none.
struct TObject {
    // Dictionary starts at the object's "0 obj" line and, where there is no stream, is the whole
    // object; Attachment reads a length kept in its own object from it.
    QByteArray Dictionary, Stream;
};

// A zlib stream's bytes, unless they are more than `mostBytes`: a small
// file may hold a stream that inflates a thousandfold.
QByteArray Inflated(const QByteArray& deflated, qsizetype mostBytes)
{
    // Zeroed allocator fields make zlib use its own allocation functions.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.constData()));
    stream.avail_in = static_cast<uInt>(deflated.size());
    QByteArray out;
    char piece[1 << 16];
    int status = Z_OK;
    // The limit is checked between pieces, so out can pass mostBytes by at most one piece of 64
    // KiB. Input that ends early stops the loop too, since inflate() then returns Z_BUF_ERROR.
    while (status == Z_OK && out.size() <= mostBytes) {
        stream.next_out = reinterpret_cast<Bytef*>(piece);
        stream.avail_out = sizeof piece;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(piece, static_cast<qsizetype>(sizeof piece - stream.avail_out));
    }
    inflateEnd(&stream);
    // Z_STREAM_END is required, so a truncated or damaged stream gives nothing rather than its
    // first part.
    return status == Z_STREAM_END && out.size() <= mostBytes ? out : QByteArray();
}

TObject Object(const QByteArray& pdf, const QByteArray& number)
{
    const qsizetype at = pdf.lastIndexOf("\n" + number + " 0 obj");
    const qsizetype end = pdf.indexOf("endobj", at);
    if (at < 0 || end < 0)
        return {};
    const QByteArray object = pdf.mid(at, end - at);
    const qsizetype streamAt = object.indexOf("stream\n");
    if (streamAt < 0)
        return {object, {}};
    const qsizetype streamEnd = object.lastIndexOf("endstream");
    // 7 is the length of "stream\n". A line break before "endstream" is still in these bytes;
    // Attachment cuts it off by the stream's length.
    return {object.left(streamAt), object.mid(streamAt + 7, streamEnd - streamAt - 7)};
}

}  // namespace

QByteArray Attachment(const QByteArray& pdf, const QString& name, qsizetype mostBytes)
{
    // The attachment's entry (its /F) names it in Latin-1 (Qt 6.4) or in
    // UTF-16BE with its byte order mark (Qt 6.8), in a literal string.
    QByteArray utf16("\xFE\xFF");
    for (const QChar c : name)
        utf16 += static_cast<char>(c.unicode() >> 8), utf16 += static_cast<char>(c.unicode() & 0xFF);
    qsizetype at = -1;
    // Takes the later match of the two spellings; at stays -1 when neither occurs.
    for (const QByteArray& spelt : {name.toLatin1(), utf16})
        at = std::max(at, pdf.lastIndexOf("/F (" + spelt + ")"));
    const qsizetype end = pdf.indexOf("endobj", at);
    if (at < 0 || end < 0)
        return {};
    const QRegularExpressionMatch file =
        QRegularExpression(QStringLiteral("/EF <</F (\\d+) 0 R>>")).match(QString::fromLatin1(pdf.mid(at, end - at)));
    if (!file.hasMatch())
        return {};
    const TObject stream = Object(pdf, file.captured(1).toLatin1());
    // The stream's length, given in the dictionary or in an object of its own.
    const QString dictionary = QString::fromLatin1(stream.Dictionary);
    qsizetype length = stream.Stream.size();
    // The line end in the pattern tells a direct length from a reference: "/Length 9 0 R" fails
    // here and is matched below, where object 9 holding "1234" gives 1234. With neither form,
    // everything up to "endstream" is kept.
    if (const QRegularExpressionMatch direct =
            QRegularExpression(QStringLiteral("/Length (\\d+)\\s*\n")).match(dictionary);
        direct.hasMatch())
        length = direct.captured(1).toLongLong();
    else if (const QRegularExpressionMatch indirect =
                 QRegularExpression(QStringLiteral("/Length (\\d+) 0 R")).match(dictionary);
             indirect.hasMatch())
        length = QRegularExpression(QStringLiteral("obj\\s+(\\d+)"))
                     .match(QString::fromLatin1(Object(pdf, indirect.captured(1).toLatin1()).Dictionary))
                     .captured(1)
                     .toLongLong();
    const QByteArray bytes = stream.Stream.left(length);
    if (!dictionary.contains(QStringLiteral("/FlateDecode")))
        return bytes.size() <= mostBytes ? bytes : QByteArray();
    return Inflated(bytes, mostBytes);
}
