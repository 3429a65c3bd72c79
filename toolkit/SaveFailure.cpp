// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/SaveFailure.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

#include "calc/numtext.h"
#include "toolkit/Translations.h"

namespace {

// The first cause that matches is told, so the order matters: a missing folder would also fail the
// later check for write permission. The disk is examined as it is now, after the failure.
TMessage Reason(const QString& path, const QFileDevice& file, qint64 roomBefore)
{
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists())
        return {USER_TEXT("SaveFailure", "папки «%1» нет"), {folder.absoluteFilePath().toStdString()}};
    const QStorageInfo disk(folder.absoluteFilePath());
    if (disk.isValid() && disk.isReadOnly())
        return {USER_TEXT("SaveFailure", "диск «%1» открыт только для чтения"), {disk.rootPath().toStdString()}};
    // What is left is too little for the file: the write ran out of room.
    constexpr qint64 kRoomFor = 64 * 1024;
    // The larger figure is shown: with 5242880 bytes before the save and 20480 left, the user
    // reads 5120 KB, not 20. A roomBefore of -1 loses to the present figure.
    if (disk.isValid() && disk.bytesAvailable() < kRoomFor)
        return {USER_TEXT("SaveFailure", "на диске «%1» не осталось места (свободно %2 КБ)"),
                {disk.rootPath().toStdString(), GroupedIntText(std::max(roomBefore, disk.bytesAvailable()) / 1024)}};
    // A new file needs just a writable folder; an existing one must be writable itself as well.
    if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        return {USER_TEXT("SaveFailure", "нет права записи в «%1»"),
                {(target.exists() ? target : folder).absoluteFilePath().toStdString()}};
    return TMessage::Verbatim(file.errorString().toStdString());  // Qt's words, in the user's language
}

}  // namespace

qint64 RoomBefore(const QString& path)
{
    // Asks about the folder, since the file itself may not exist yet.
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    return disk.isValid() ? disk.bytesAvailable() : -1;
}

std::string SaveFailureReason(const QString& path, const QFileDevice& file, qint64 roomBefore)
{
    return Translated(Reason(path, file, roomBefore)).toStdString();
}
