// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Unit5.h"

#include "toolkit/Utf8Text.h"

TForm5::TForm5(TApplication* owner, QWidget* over) : TForm(owner, over)
{
    setupUi(this);
    Loaded(this, {{"Button1Click", &TForm5::Button1Click}, {"Button2Click", &TForm5::Button2Click}});
}

// Every box is refilled from the kept fields before the window shows, so text abandoned through
// Button2 does not come back on the next call.
void TForm5::Ask()
{
    const TWriteUpFields kept = TWriteUpFields::Kept();
    Edit1->setText(kept.Institution);
    Edit2->setText(kept.Subject);
    Edit3->setText(kept.Student);
    Edit4->setText(kept.Group);
    Edit5->setText(kept.Variant);
    Edit6->setText(kept.Teacher);
    Memo1->setPlainText(kept.Conclusions);
    Edit1->setFocus();
    ShowModal();
}

TWriteUpFields TForm5::Typed() const
{
    // Filled by position: the order must follow TWriteUpFields' own, and each box must match the
    // field Ask loads into it.
    return {FromUtf8(Edit1->Text()), FromUtf8(Edit2->Text()), FromUtf8(Edit3->Text()), FromUtf8(Edit4->Text()),
            FromUtf8(Edit5->Text()), FromUtf8(Edit6->Text()), Memo1->toPlainText()};
}

void TForm5::Button1Click()
{
    Typed().Keep();
    Close();
}

// Closes without Keep, so the fields kept earlier stay as they were.
void TForm5::Button2Click()
{
    Close();
}
