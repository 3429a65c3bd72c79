// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/About.h"

#include <QMessageBox>

#include "calc/library_versions.h"
#include "toolkit/AddressSpace.h"
#include "toolkit/Translations.h"

// A paragraph a message: each short enough to read and to translate.
QString AboutText()
{
    // Arguments are UTF-8 strings put into the places %1, %2 in order. The program's name is
    // itself a source text, so Said translates it before it goes into the first paragraph. The
    // paragraphs are translated one by one and joined as rich text.
    return Translated({USER_TEXT("About", "<p><b>%1</b>, версия %2</p>"),
                       {Said({USER_TEXT("Program", "ЛР№3")}), LAB3_VERSION}}) +
           Translated(USER_TEXT("About", "<p>Ветвления и степенные ряды: упражнения по вычислениям с плавающей "
                                         "точкой.</p>")) +
           Translated({USER_TEXT("About", "<p>Свободная программа: GNU GPL версии 3 или более поздней. Исходный "
                                          "текст распространяется с ней: пакет исходных текстов (apt source %1).</p>"),
                       {"lab3-branches-series"}}) +
           Translated({USER_TEXT("About", "<p>Построена на Qt %1 (%2), %3.</p>"),
                       {qVersion(), "Widgets, Charts, Print Support", NumericalLibraries()}});
}

// QMessageBox::about is modal: the call returns once the user closes the box.
void ShowAbout(QWidget* parent)
{
    // Comes first, before any text is formed or the box is made.
    RefuseUnlessAvailable(kNewWindowBytes);
    QMessageBox::about(parent, Translated(USER_TEXT("About", "О программе")), AboutText());
}
