// SPDX-License-Identifier: GPL-3.0-or-later
// The yardsticks for start-up: the least a Qt Widgets program can be, one
// empty window, and the same window with one line of text (the first text
// shown makes Qt load its font database, some 12 ms here), built the same
// way as the program.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(247, 246);
#ifdef WITH_TEXT
    QLabel text("Задача 1", &window);
#endif
    window.show();
    return QApplication::exec();
}
