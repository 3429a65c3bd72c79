// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/SaveFailure.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <algorithm>

#include "calc/Exception.h"
#include "calc/numtext.h"
#include "toolkit/SaveDialog.h"
#include "toolkit/TApplication.h"
#include "toolkit/Translations.h"

namespace {

std::string Kilobytes(qint64 bytes, bool roundUp)
{
    const qint64 whole = std::max<qint64>(bytes, 0);
    return GroupedIntText((whole + (roundUp ? 1023 : 0)) / 1024, Application->Format());
}

TMessage Reason(const QString& path, const QFileDevice& file, qint64 roomBefore, qint64 bytesNeeded)
{
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists())
        return {USER_TEXT("SaveFailure", "папки «%1» нет"), {folder.absoluteFilePath().toStdString()}};
    const QStorageInfo disk(folder.absoluteFilePath());
    if (disk.isValid() && disk.isReadOnly())
        return {USER_TEXT("SaveFailure", "диск «%1» открыт только для чтения"), {disk.rootPath().toStdString()}};
    // The file needed more than the disk had, or the save left the disk
    // with too little for any file: the write ran out of room (a file
    // system of no size, /proc or /sys, has none to run out of). The room
    // told is what the disk had before the save took it.
    constexpr qint64 kRoomFor = 64 * 1024;
    const bool sized = disk.isValid() && disk.bytesTotal() > 0;
    const bool tooBig = roomBefore >= 0 && bytesNeeded > roomBefore;
    if (sized && (tooBig || disk.bytesAvailable() < kRoomFor)) {
        const qint64 room = std::max(roomBefore, disk.bytesAvailable());
        return {USER_TEXT("SaveFailure", "на диске «%1» не хватило места: файлу нужно не меньше %2 КБ, а свободно %3 КБ"),
                {disk.rootPath().toStdString(), Kilobytes(bytesNeeded, true), Kilobytes(room, false)}};
    }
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

std::string SaveFailureReason(const QString& path, const QFileDevice& file, qint64 roomBefore, qint64 bytesNeeded)
{
    return Translated(Reason(path, file, roomBefore, bytesNeeded)).toStdString();
}

// QSaveFile takes a write that the disk cut short (a write(2) that wrote
// part of its bytes) for a success and would commit the shorter file:
// the count each write returns is what tells.
void SaveWholeFile(const std::string& path, const QByteArray& bytes, TSource failure)
{
    const QString name = QString::fromStdString(path);
    const qint64 roomBefore = RoomBefore(name);
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        throw Exception(TMessage{failure, {path, SaveFailureReason(name, file, roomBefore, bytes.size())}});
    RememberSaveFolder(path);
}
