// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/WidgetImage.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QFont>
#include <QFontInfo>
#include <QGraphicsView>
#include <QSvgGenerator>
#include <QWidget>

#include "calc/Exception.h"
#include "toolkit/SaveFailure.h"
#include "toolkit/Translations.h"

namespace {

// Qt's SVG writer starts a new <text> wherever a line's script or a space
// changes; a reader draws each piece with its own font's widths and leaves
// gaps ("Y(x)   и  S(x)"). Pieces that follow each other on one baseline
// with the same look are joined into one run, placed where the first was.
QByteArray JoinTextRuns(const QByteArray& svg)
{
    static const QRegularExpression piece(
        QStringLiteral(R"(<text ([^>]*?) x="[^"]*" (y="[^"]*" [^>]*)>([^<]*)</text>\s*)"));
    const QString text = QString::fromUtf8(svg);
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    QString look, run, start;  // the run being joined: its attributes, its text, its opening tag
    const auto flush = [&] {
        if (!start.isEmpty())
            out += start + run + QStringLiteral("</text>\n");
        start.clear(), run.clear(), look.clear();
    };
    for (auto it = piece.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString thisLook = m.captured(1) + m.captured(2);
        const bool follows = m.capturedStart() == copied;
        if (!(follows && thisLook == look)) {
            flush();
            out += text.mid(copied, m.capturedStart() - copied);
            const qsizetype openEnd = m.capturedStart(3);
            start = text.mid(m.capturedStart(), openEnd - m.capturedStart());
            look = thisLook;
        }
        run += m.captured(3);
        copied = m.capturedEnd();
    }
    flush();
    out += text.mid(copied);
    return out.toUtf8();
}

// Qt writes the family a widget asks for ("MS Sans Serif", "Sans Serif"),
// which another program looks up without Qt's substitutes and may find in
// a font of symbols: the family Qt drew with goes first, any sans-serif last.
QByteArray WithSubstitutes(const QByteArray& svg)
{
    static const QRegularExpression family(QStringLiteral(R"re(font-family="([^"]*)")re"));
    QString text = QString::fromUtf8(svg);
    QString out;
    qsizetype copied = 0;
    for (auto it = family.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QStringList families{QFontInfo(QFont(m.captured(1))).family(), m.captured(1)};
        families += QStringLiteral("sans-serif");
        families.removeDuplicates();
        out += text.mid(copied, m.capturedStart() - copied) + QStringLiteral("font-family=\"") +
               families.join(QStringLiteral(", ")) + QLatin1Char('"');
        copied = m.capturedEnd();
    }
    out += text.mid(copied);
    return out.toUtf8();
}

// The parts of the window drawn as SVG, its text in the window's own sizes.
QByteArray SvgOf(QWidget& widget, const QRect& area, const std::vector<QWidget*>& parts)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(area.size());
    svg.setViewBox(QRect(QPoint(), area.size()));
    svg.setResolution(widget.logicalDpiX());  // Qt's 72 by default: text a quarter smaller than on screen
    svg.setTitle(widget.windowTitle());
    QPainter painter(&svg);
    painter.translate(-area.topLeft());
    painter.fillRect(area, widget.palette().window());
    for (QWidget* part : parts)
        if (part->isVisible())
            PaintWidget(painter, *part, part->mapTo(&widget, QPoint()));
    painter.end();
    return WithSubstitutes(JoinTextRuns(buffer.data()));
}

QByteArray PngOf(QWidget& widget, const QRect& area)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!widget.grab(area).save(&buffer, "PNG"))
        return {};
    return buffer.data();
}

}  // namespace

void CopyWidgetImage(QWidget& widget, const QRect& area)
{
    QGuiApplication::clipboard()->setPixmap(widget.grab(area));
}

void PaintWidget(QPainter& painter, QWidget& widget, const QPoint& at)
{
    if (auto* view = qobject_cast<QGraphicsView*>(&widget)) {
        view->render(&painter, QRectF(at, widget.size()), widget.rect());
        return;
    }
    widget.render(&painter, at, QRegion(), QWidget::DrawChildren);
}

void SaveWidgetImage(QWidget& widget, const QRect& area, const std::vector<QWidget*>& parts, const std::string& path)
{
    const TSource failure = USER_TEXT("WidgetImage", "Не удалось сохранить изображение в файл «%1»: %2.");
    const bool svg = QFileInfo(QString::fromStdString(path)).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
    // The whole picture is formed first, and the file replaced only once
    // every byte of it is written.
    const QByteArray bytes = svg ? SvgOf(widget, area, parts) : PngOf(widget, area);
    if (bytes.isEmpty())
        throw Exception(TMessage{failure, {path, Translated(USER_TEXT("WidgetImage", "изображение не построено")).toStdString()}});
    SaveWholeFile(path, bytes, failure);
}
