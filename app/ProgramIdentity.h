// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The name by which the desktop knows the program: its menu entry
// (<id>.desktop), its icon and its metainfo. Windows that carry it are
// matched with the installed entry by the task bar and Wayland compositors.
inline constexpr const char* kDesktopId = "io.github.numlab.Lab3BranchesSeries";

// Gives the windows the program's icon and desktop file name.
void ShowAsInstalled();
