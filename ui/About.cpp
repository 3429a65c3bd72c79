// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/About.h"

#include <QMessageBox>

#include "calc/library_versions.h"
#include "toolkit/AddressSpace.h"
#include "toolkit/Translations.h"

QString AboutText()
{
    return Translated({USER_TEXT("About",
                                 "<p><b>%1</b>, версия %2</p>"
                                 "<p>Ветвления и степенные ряды: упражнения по вычислениям с плавающей точкой.</p>"
                                 "<p>Свободная программа: GNU GPL версии 3 или более поздней. Исходный текст "
                                 "распространяется с ней: пакет исходных текстов (apt source %3).</p>"
                                 "<p>Построена на Qt %4 (%5), %6.</p>"),
                       {Said({USER_TEXT("Program", "ЛР№3")}), LAB3_VERSION, "lab3-branches-series", qVersion(),
                        "Widgets, Charts, Print Support", NumericalLibraries()}});
}

void ShowAbout(QWidget* parent)
{
    RefuseUnlessAvailable(kNewWindowBytes);
    QMessageBox::about(parent, Translated(USER_TEXT("About", "О программе")), AboutText());
}
