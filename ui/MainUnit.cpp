// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainUnit.h"

#include <string>

#include "calc/Exception.h"
#include "toolkit/Translations.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

// Wires the main window's buttons to their handlers by name and opens the task windows through
// globals that it does not fill itself. setupUi comes before Loaded because the buttons exist only
// once it has run.
TMainForm* MainForm = nullptr;

TMainForm::TMainForm(TApplication* owner) : TForm(owner)
{
    setupUi(this);
    Loaded(this, {{"Button1Click", &TMainForm::Button1Click},
                  {"Button2Click", &TMainForm::Button2Click},
                  {"Button3Click", &TMainForm::Button3Click}});
}

namespace {

// A task window as the main window opens it: made at start-up, gone at exit.
template <class Form>
Form& Created(Form* form, TSource caption)
{
    // A click while the form's pointer is still null ends in an exception carrying that window's
    // caption, not in a null dereference.
    if (form == nullptr)
        throw Exception(TMessage{USER_TEXT("TMainForm", "Окно «%1» не создано."), {Translated(caption).toStdString()}});
    return *form;
}

}  // namespace

void TMainForm::Button1Click()
{
    Created(Form1, USER_TEXT("TForm1", "Задача № 1. Ветвления.")).Show();
}

void TMainForm::Button2Click()
{
    Created(Form2, USER_TEXT("TForm2", "Задача № 3.")).ShowModal();
}

void TMainForm::Button3Click()
{
    Close();
}
