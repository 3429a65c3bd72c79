// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramIdentity.h"

#include <QGuiApplication>
#include <QIcon>
#include <QString>

// Builds the desktop file name and the icon's resource path, :/icons/<id>.svg, from the one
// kDesktopId.
void ShowAsInstalled()
{
    const QString id = QString::fromLatin1(kDesktopId);
    QGuiApplication::setDesktopFileName(id);
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/") + id + QStringLiteral(".svg")));
}
