#include "toolkit/WidgetImage.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QWidget>

#include "calc/Exception.h"

void CopyWidgetImage(QWidget& widget)
{
    QGuiApplication::clipboard()->setPixmap(widget.grab());
}

void SaveWidgetImage(QWidget& widget, const std::string& path)
{
    const QString name = QString::fromStdString(path);
    QSaveFile file(name);
    const auto fail = [&](const QString& reason) {
        throw Exception("Не удалось сохранить изображение в файл «" + path + "»: " + reason.toStdString() + ".");
    };
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    if (QFileInfo(name).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(widget.size());
        svg.setViewBox(widget.rect());
        svg.setTitle(widget.windowTitle());
        QPainter painter(&svg);
        widget.render(&painter);
        painter.end();
    } else if (!widget.grab().save(&file, "PNG")) {
        fail(file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("PNG не записан"));
    }
    if (file.error() != QFileDevice::NoError || !file.commit())
        fail(file.errorString());
}
