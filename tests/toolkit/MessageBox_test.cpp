// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "calc/Exception.h"
#include "toolkit/MessageBox.h"
#include "toolkit/TApplication.h"

namespace {

struct TSeen {
    QString Text;
    Qt::TextFormat Format = Qt::AutoText;
};

// What the box that `show` opens says, and how; then `answer` closes it.
TSeen Seen(const std::function<void()>& show, const std::function<void(QMessageBox&)>& answer)
{
    TSeen seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = {box->text(), box->textFormat()};
        answer(*box);
    });
    show();
    return seen;
}

void PressEnter(QMessageBox& box)
{
    QTest::keyClick(&box, Qt::Key_Return);
}

// A file's name is shown as typed: markup in it is not formatting, and the
// %1 and %2 in it are not filled in.
TEST(MessageBox, ShowsAnErrorAsPlainText)
{
    const std::string name = "/нет/%2 %1 <b>x</b>.csv";
    const TSeen seen = Seen([&] { Application->ShowException(Exception(TMessage::Verbatim(name))); }, PressEnter);
    EXPECT_EQ(seen.Text.toStdString(), name);
    EXPECT_EQ(seen.Format, Qt::PlainText);
}

// Enter keeps what is there; «Да» must be chosen.
TEST(MessageBox, AsksWithNoAsTheDefault)
{
    const QString question = "Файл «<i>a</i>.csv» уже существует. Заменить его?";
    bool answer = true;
    const TSeen seen = Seen([&] { answer = AskYesNo(nullptr, "Сохранить", question); }, PressEnter);
    EXPECT_FALSE(answer);
    EXPECT_EQ(seen.Text, question);
    EXPECT_EQ(seen.Format, Qt::PlainText);
    Seen([&] { answer = AskYesNo(nullptr, "Сохранить", question); },
         [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
    EXPECT_TRUE(answer);
}

}  // namespace
