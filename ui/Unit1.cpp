#include "ui/Unit1.h"

#include "calc/branch.h"
#include "calc/numtext.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TApplication* owner) : TForm(owner)
{
    setupUi(this);
    Loaded(this, {{"Button1Click", &TForm1::Button1Click}, {"Button2Click", &TForm1::Button2Click}});
}

// Both inputs are read before anything is written: a text that is not a
// number leaves the window as it was.
void TForm1::Button1Click()
{
    const auto f = static_cast<float>(StrToFloat(Edit3->Text(), Format()));
    const auto Q = static_cast<float>(StrToFloat(Edit1->Text(), Format()));
    const int branch = SelectBranch(f, Q);
    Label8->SetCaption(BranchText(branch));
    if (branch == 0) {
        Label6->SetCaption(AnswerText(branch, 0, Format()));
        return;
    }
    const float rez = ComputeRez(branch, f, Q);
    Label6->SetCaption(AnswerText(branch, rez, Format()));
}

void TForm1::Button2Click()
{
    Close();
}
