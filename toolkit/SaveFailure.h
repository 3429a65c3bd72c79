// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QFileDevice;
class QString;

// Why a file could not be saved, in the program's own words where the
// cause is one a user can mend (no such folder, a read-only disk, no room
// left, no right to write there), and in the system's otherwise. Asked
// once the save has failed: `path` is where it was going, `file` the file
// that failed.
std::string SaveFailureReason(const QString& path, const QFileDevice& file);
