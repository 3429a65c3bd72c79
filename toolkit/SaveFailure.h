// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <string>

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
// (what a user could have seen; the save itself took the rest).
std::string SaveFailureReason(const QString& path, const QFileDevice& file, qint64 roomBefore);
