// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/SaveFailure.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QStorageInfo>

#include "calc/numtext.h"

std::string SaveFailureReason(const QString& path, const QFileDevice& file)
{
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists())
        return "папки «" + folder.absoluteFilePath().toStdString() + "» нет";
    const QStorageInfo disk(folder.absoluteFilePath());
    if (disk.isValid() && disk.isReadOnly())
        return "диск «" + disk.rootPath().toStdString() + "» открыт только для чтения";
    // What is left is too little for the file: the write ran out of room.
    constexpr qint64 kRoomFor = 64 * 1024;
    if (disk.isValid() && disk.bytesAvailable() < kRoomFor)
        return "на диске «" + disk.rootPath().toStdString() + "» не осталось места (свободно " +
               GroupedIntText(disk.bytesAvailable() / 1024) + " КБ)";
    if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        return "нет права записи в «" + (target.exists() ? target : folder).absoluteFilePath().toStdString() + "»";
    return file.errorString().toStdString();
}
