#include "ui/MainUnit.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(TApplication* owner) : TForm(owner)
{
    setupUi(this);
    Loaded(this, {{"Button1Click", &TMainForm::Button1Click},
                  {"Button2Click", &TMainForm::Button2Click},
                  {"Button3Click", &TMainForm::Button3Click}});
}

void TMainForm::Button1Click()
{
    Form1->Show();
}

void TMainForm::Button2Click()
{
    Form2->ShowModal();
}

void TMainForm::Button3Click()
{
    Close();
}
