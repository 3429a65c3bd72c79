// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Settings.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSettings>
#include <QStandardPaths>

#include "calc/Exception.h"

QString SettingsFile()
{
    QString name = QGuiApplication::desktopFileName();
    if (name.isEmpty())
        name = QCoreApplication::applicationName();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + name +
           QStringLiteral(".conf");
}

QVariant Setting(const QString& key)
{
    return QSettings(SettingsFile(), QSettings::IniFormat).value(key);
}

// QSettings writes a whole new file and renames it over the old one, so a
// failed write leaves the old file; sync() tells whether it succeeded.
void KeepSettings(const std::vector<std::pair<QString, QVariant>>& values)
{
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    for (const auto& [key, value] : values)
        settings.setValue(key, value);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw Exception(TMessage{USER_TEXT("Settings", "Не удалось сохранить настройки в файл «%1»."),
                                 {SettingsFile().toStdString()}});
}
