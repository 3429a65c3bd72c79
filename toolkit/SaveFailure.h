// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <string>

#include "calc/Message.h"

class QByteArray;
class QFileDevice;
class QString;

// The room left on the disk a file at `path` goes to, in bytes; -1 where it
// cannot be told. Asked before a save begins, for the message of its failure.
qint64 RoomBefore(const QString& path);

// Why a file could not be saved, in the program's own words where the
// cause is one a user can mend (no such folder, a read-only disk, no room
// left, no right to write there), and in the system's otherwise. Asked
// once the save has failed: `path` is where it was going, `file` the file
// that failed, `roomBefore` the room the disk had before the save began
// (what a user could have seen), `bytesNeeded` the room the file needed,
// at least (a file written in pieces knows only what it had written).
std::string SaveFailureReason(const QString& path, const QFileDevice& file, qint64 roomBefore, qint64 bytesNeeded);

// Replaces the file at `path` with `bytes`, all or nothing: the old file
// is kept unless every byte is written and flushed. A failure raises
// Exception with `failure`, whose %1 is the path and %2 the reason.
void SaveWholeFile(const std::string& path, const QByteArray& bytes, TSource failure);
