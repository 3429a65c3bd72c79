// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "calc/Exception.h"
#include "toolkit/SaveDialog.h"
#include "toolkit/SaveFailure.h"
#include "toolkit/Translations.h"

namespace {

QString opened;  // the folder the last dialog opened in

const std::vector<TSaveFormat> kImages = {{"Изображение PNG (*.png)", "png"}, {"Рисунок SVG (*.svg)", "svg"}};

// Answers the dialog as a user would: picks `filter` (none: leaves it),
// types `name` in `folder` and presses Save, or cancels when no name is given.
std::optional<TSaveChoice> Choose(const std::vector<TSaveFormat>& formats, const QString& folder, const QString& filter,
                                  const QString& name)
{
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        opened = dialog->directory().absolutePath();
        if (name.isEmpty()) {
            dialog->reject();
            return;
        }
        if (!folder.isEmpty())
            dialog->setDirectory(folder);
        if (!filter.isEmpty()) {  // chosen in the list of types, as a user does: the arrow key
            auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
            ASSERT_NE(types, nullptr);
            while (types->currentText() != filter && types->currentIndex() + 1 < types->count())
                QTest::keyClick(types, Qt::Key_Down);
            ASSERT_EQ(types->currentText(), filter);
        }
        dialog->selectFile(name);
        QMetaObject::invokeMethod(dialog, "accept");  // as the Save button does
    });
    return AskSaveChoice(nullptr, "Сохранить", formats, "файл." + formats.front().Suffix);
}

std::optional<std::string> Answer(const QString& folder, const QString& filter, const QString& name)
{
    const std::optional<TSaveChoice> choice = Choose(kImages, folder, filter, name);
    return choice ? std::optional<std::string>(choice->Path) : std::nullopt;
}

// Two kinds of one suffix (a table as shown, and with every digit) are
// told apart by the one chosen.
TEST(AskSaveChoice, TellsWhichFormatWasChosen)
{
    const std::vector<TSaveFormat> tables = {{"Таблицы CSV, как показаны (*.csv)", "csv"},
                                             {"Таблицы CSV, все цифры значений (*.csv)", "csv"}};
    QTemporaryDir folder;
    for (std::size_t format : {1u, 0u}) {
        const std::optional<TSaveChoice> choice = Choose(tables, folder.path(), tables[format].Filter, "таблица");
        ASSERT_TRUE(choice.has_value());
        EXPECT_EQ(choice->Format, format);
        EXPECT_EQ(choice->Path, folder.filePath("таблица.csv").toStdString());
    }
}

TEST(AskSavePath, GivesATypedNameTheSuffixOfTheChosenFormat)
{
    QTemporaryDir folder;
    EXPECT_EQ(Answer(folder.path(), {}, "picture"), folder.filePath("picture.png").toStdString());
    EXPECT_EQ(Answer(folder.path(), kImages[1].Filter, "picture"), folder.filePath("picture.svg").toStdString());
    EXPECT_EQ(Answer(folder.path(), kImages[1].Filter, "picture.png"), folder.filePath("picture.png").toStdString());
}

// What a save that succeeded or failed leaves for the next dialog.
void Save(const std::optional<std::string>& path)
{
    ASSERT_TRUE(path.has_value());
    SaveWholeFile(*path, "x", USER_TEXT("test", "%1: %2"));
}

std::string FailedSave(const std::string& path)
{
    try {
        SaveWholeFile(path, "x", USER_TEXT("test", "%1: %2"));
    } catch (const Exception& error) {
        return Translated(error).toStdString();
    }
    return "saved";
}

TEST(AskSavePath, OpensWhereTheLastSaveSucceeded)
{
    QTemporaryDir first, second;
    Save(Answer(first.path(), {}, "one"));
    Answer({}, {}, "two");  // chosen, not saved
    EXPECT_EQ(opened, QFileInfo(first.path()).absoluteFilePath());
    Save(Answer(second.path(), {}, "three"));
    Answer({}, {}, {});  // cancelled: the folder stays
    EXPECT_EQ(opened, QFileInfo(second.path()).absoluteFilePath());
    EXPECT_EQ(Answer({}, {}, "four"), second.filePath("four.png").toStdString());
}

// A failed save leaves the next dialog where the last good one went: one
// in /proc would have Qt's dialog read /proc/kmsg and wait for good. /proc
// has no size, so no room ran out there.
TEST(AskSavePath, NeverOpensWhereASaveFailed)
{
    QTemporaryDir good, gone;
    Save(Answer(good.path(), {}, "one"));
    for (const std::string& path : {gone.filePath("none/x.png").toStdString(), std::string("/proc/p.png")}) {
        const std::string message = FailedSave(path);
        EXPECT_NE(message, "saved");
        EXPECT_EQ(message.find("места"), std::string::npos) << message;
        Answer({}, {}, {});
        EXPECT_EQ(opened, QFileInfo(good.path()).absoluteFilePath());
    }
}

TEST(SaveFolder, IsTheDocumentsFolderOnceTheLastOneIsGone)
{
    {
        QTemporaryDir removed;
        Save(removed.filePath("x.png").toStdString());
        EXPECT_EQ(SaveFolder(), removed.path());
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(SaveFolder(), QFileInfo(documents).isDir() ? documents : QDir::homePath());
}

// Qt's own dialog reads quotes as a list of names: a name that holds them
// is still the one the user typed.
TEST(AskSavePath, SavesWhereANameWithQuotesSays)
{
    QTemporaryDir folder;
    EXPECT_EQ(Answer(folder.path(), {}, "таблица «ё» \"1\".png"), folder.filePath("таблица «ё» \"1\".png").toStdString());
    EXPECT_EQ(Answer(folder.path(), {}, "\"два\""), folder.filePath("\"два\".png").toStdString());
}

TEST(AskSavePath, GivesNothingWhenCancelled)
{
    QTemporaryDir folder;
    EXPECT_EQ(Answer(folder.path(), {}, {}), std::nullopt);
}

}  // namespace
