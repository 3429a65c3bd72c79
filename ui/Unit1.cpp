// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Unit1.h"

#include <utility>

#include "calc/branch.h"
#include "calc/numtext.h"
#include "toolkit/Translations.h"
#include "toolkit/Utf8Text.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TApplication* owner) : TForm(owner)
{
    setupUi(this);
    Loaded(this, {{"Button1Click", &TForm1::Button1Click}, {"Button2Click", &TForm1::Button2Click}});
}

// Both inputs are read before anything is written: a text that is not a
// number leaves the window as it was, and the refusal names its box.
void TForm1::Button1Click()
{
    const TFormatSettings& fs = Format();
    const float f = Edit3->ReadSingle(fs);
    const float Q = Edit1->ReadSingle(fs);
    const int branch = SelectBranch(f, Q);
    Label8->SetCaption(BranchText(branch));
    const float rez = branch == 0 ? 0 : ComputeRez(branch, f, Q);
    Label6->SetCaption(Translated(AnswerText(branch, rez, fs)).toStdString());
    Remember({Edit3->Text(), Edit1->Text(), branch, Label6->Caption()});
}

void TForm1::Remember(TCalculation calculation)
{
    for (const TCalculation& kept : calculations_)
        if (kept.F == calculation.F && kept.Q == calculation.Q)
            return;
    if (calculations_.size() == kCalculationsKept)
        calculations_.erase(calculations_.begin());
    calculations_.push_back(std::move(calculation));
}

void TForm1::Button2Click()
{
    Close();
}
