// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WriteUp.h"

#include <QDate>
#include <QStringList>
#include <set>

#include "calc/numtext.h"
#include "toolkit/Translations.h"
#include "toolkit/Utf8Text.h"

namespace {

// A field, or a line to write it on.
QString OrLine(const QString& field)
{
    // Spaces alone count as empty, and a filled field loses the spaces around it: " Иванов " is
    // printed as "Иванов".
    return field.trimmed().isEmpty() ? QStringLiteral("____________________") : field.trimmed();
}

// The work's number and topic, as the PDF's subject names it.
QString WorkTitle()
{
    // AddTitlePage spells the work's number and topic in messages of its own, so a change here
    // must be made there too.
    return Translated(USER_TEXT("WriteUp", "Лабораторная работа № 3. Ветвления и степенные ряды"));
}

}  // namespace

void AddTitlePage(TReport& report, const TWriteUpFields& fields, const QLocale& dates)
{
    TReport::TTitlePage page;
    page.Top = {OrLine(fields.Institution)};
    // The fields pass through OrLine before they are put into their messages, so an empty variant
    // still prints the word "Вариант" with a line after it.
    page.Middle = {Translated(USER_TEXT("WriteUp", "Отчёт по лабораторной работе № 3")),
                   Translated(USER_TEXT("WriteUp", "«Ветвления и степенные ряды»")),
                   Translated({USER_TEXT("WriteUp", "по дисциплине «%1»"), {OrLine(fields.Subject).toStdString()}}),
                   Translated({USER_TEXT("WriteUp", "Вариант %1"), {OrLine(fields.Variant).toStdString()}})};
    page.Right = {Translated({USER_TEXT("WriteUp", "Выполнил(а): %1"), {OrLine(fields.Student).toStdString()}}),
                  Translated({USER_TEXT("WriteUp", "группа %1"), {OrLine(fields.Group).toStdString()}}),
                  Translated({USER_TEXT("WriteUp", "Проверил(а): %1"), {OrLine(fields.Teacher).toStdString()}})};
    // The date is the day the report is made, by the computer's clock; it is not one of the kept
    // fields.
    page.Foot = dates.toString(QDate::currentDate(), QLocale::LongFormat);
    report.AddTitlePage(std::move(page));
}

void AddTaskStatement(TReport& report, const TFormatSettings& fs)
{
    // The factor 7.5 is put in as %1 with the user's decimal separator, "7,5" or "7.5", so
    // translations need not carry it. As the conditions are worded, with Q = 2 an f of 15 is still
    // in branch 2 (15 ≤ 7.5·2), while an f of 10 is in neither branch 1 nor 2, since both compare
    // strictly with 5|Q|.
    const std::string seven = "7" + fs.DecimalSeparator + "5";
    report.AddHeading(Translated(USER_TEXT("WriteUp", "Задание")));
    report.AddParagraph(Translated(USER_TEXT("WriteUp",
                                             "Задача 1 (ветвления). По вещественным f и Q найти номер ветви "
                                             "и значение rez:")));
    // A line a message: each short enough to read and to translate.
    report.AddFormula(
        Translated(USER_TEXT("WriteUp", "<i>rez</i> = ln |2<i>f</i> − 3e<sup>2</sup><i>Q</i>|, если |<i>f</i>| &lt; "
                                        "5|<i>Q</i>| (ветвь 1);")) +
        "<br>" +
        Translated({USER_TEXT("WriteUp", "<i>rez</i> = ln |2<i>f</i><sup>2</sup> − 3<i>Q</i>|, если 5|<i>Q</i>| &lt; "
                                         "|<i>f</i>| ≤ %1|<i>Q</i>| (ветвь 2);"),
                    {seven}}) +
        "<br>" + Translated(USER_TEXT("WriteUp", "иначе значения нет (ветвь 0).")));
    report.AddParagraph(Translated(USER_TEXT("WriteUp",
                                             "f, Q и rez — числа одинарной точности; формула вычисляется "
                                             "в двойной, и rez округляется до одинарной один раз.")));
    // The terms written out in the formula below follow 2k(2k − 1): 2·1 = 2, 4·3 = 12, 6·5 = 30,
    // with signs +, −, +. The general term and these three must be changed together.
    report.AddParagraph(Translated(USER_TEXT("WriteUp",
                                             "Задача 3. Для x от a до b с шагом h вычислить функцию и сумму "
                                             "n слагаемых её степенного ряда:")));
    // The series is the same in every language: only Y's arctg is named otherwise.
    report.AddFormula(
        Translated(USER_TEXT("WriteUp",
                             "<i>Y</i>(<i>x</i>) = <i>x</i>·arctg <i>x</i> − ln √(1 + <i>x</i><sup>2</sup>),")) +
        "<br><i>S</i>(<i>x</i>) = ∑<sub><i>k</i>=1</sub><sup><i>n</i></sup> (−1)<sup><i>k</i>+1</sup> "
        "<i>x</i><sup>2<i>k</i></sup> / (2<i>k</i>(2<i>k</i> − 1)) = <i>x</i><sup>2</sup>/2 − "
        "<i>x</i><sup>4</sup>/12 + <i>x</i><sup>6</sup>/30 − …");
    report.AddParagraph(Translated(
        USER_TEXT("WriteUp",
                  "и вывести таблицу x, Y(x), S(x), |Y(x) − S(x)|. Все величины — одинарной точности: x получается "
                  "прибавлением h с округлением, S округляется после каждого сложения, Y вычисляется в двойной "
                  "и округляется один раз.")));
}

void AddBranchCalculations(TReport& report, const std::vector<TForm1::TCalculation>& calculations)
{
    report.AddHeading(Translated(USER_TEXT("WriteUp", "Задача 1: вычисления")));
    // The heading stays even with nothing solved, and one sentence takes the place of both the
    // table and the list of untried branches.
    if (calculations.empty()) {
        report.AddParagraph(Translated(USER_TEXT("WriteUp", "В этом сеансе задача 1 не решалась.")));
        return;
    }
    // The row function holds its own copy of the calculations, so it does not depend on the
    // caller's vector whenever the report calls it. Its index counts from 0 and must be below the
    // size given beside it.
    report.AddTable(
        {QStringLiteral("f"), QStringLiteral("Q"), Translated(USER_TEXT("WriteUp", "ветвь")), QStringLiteral("rez")},
        calculations.size(), [calculations](std::size_t i) {
            const TForm1::TCalculation& c = calculations[i];
            return std::vector<QString>{FromUtf8(c.F), FromUtf8(c.Q), QString::number(c.Branch), FromUtf8(c.Answer)};
        });
    // A set, so a branch tried several times counts once: calculations in branches 2, 2 and 0
    // leave {0, 2}, and the loop below finds 1 untried.
    std::set<int> tried;
    for (const TForm1::TCalculation& c : calculations)
        tried.insert(c.Branch);
    QStringList untried;
    // Goes through the branches in rising order, so the list reads "0, 2" whatever order they were
    // tried in. A new branch would need this bound and the "all three" sentence changed.
    for (int branch = 0; branch <= 2; ++branch)
        if (tried.count(branch) == 0)
            untried.append(QString::number(branch));
    // The number of untried branches goes along as the message's count, to choose between singular
    // and plural wording, while %1 holds their numbers.
    report.AddParagraph(untried.isEmpty() ? Translated(USER_TEXT("WriteUp", "Испробованы все три ветви: 0, 1 и 2."))
                                          : Translated({USER_COUNT_TEXT("WriteUp", "Не испробованы ветви: %1."),
                                                        {untried.join(QStringLiteral(", ")).toStdString()},
                                                        untried.size()}));
}

void AddRowStory(TReport& report, const TSingleStory& story, int row, const TFormatSettings& fs)
{
    // `row` is printed as given, with nothing added, so the caller must already count from 1.
    report.AddHeading(
        Translated({USER_TEXT("WriteUp", "Разбор строки %1: x = %2, n = %3"),
                    {GroupedIntText(row, fs), ShortestFloatText(story.X, fs), GroupedIntText(story.N, fs)}}));
    report.AddParagraph(Translated(USER_TEXT("WriteUp", "Почему сумма одинарной точности останавливается")));
    // StopText is asked only when there are terms to speak of; for n = 0 the sum is empty and a
    // fixed sentence says that S = 0. Both texts go through NamesWithValues, so "S = 0" does not
    // break across lines.
    report.AddParagraph(NamesWithValues(story.N > 0 ? FromUtf8(StopText(story, fs))
                                                    : Translated(USER_TEXT("WriteUp",
                                                                           "При n = 0 нет ни одного "
                                                                           "слагаемого: S = 0."))));
    report.AddParagraph(Translated(USER_TEXT("WriteUp", "Из чего складывается |Y(x) − S(x)|")));
    report.AddParagraph(NamesWithValues(FromUtf8(BudgetText(story, fs))));
}

void AddConclusions(TReport& report, const QString& conclusions)
{
    report.AddHeading(Translated(USER_TEXT("WriteUp", "Выводы")));
    // Text of spaces or line breaks alone counts as no conclusions and gets the blank lines
    // instead.
    if (!conclusions.trimmed().isEmpty()) {
        report.AddParagraph(conclusions.trimmed());
        return;
    }
    // Five lines of 80 underscores, joined by line breaks into a single paragraph.
    const QString line(80, QLatin1Char('_'));
    report.AddParagraph(QStringList(5, line).join(QLatin1Char('\n')));
}

QString NamesWithValues(QString text)
{
    // Works on its own copy of the text. An "=" is joined only where it has a plain space on both
    // sides: "n = 10" changes, "n=10" stays as it is.
    return text.replace(QStringLiteral(" = "), QStringLiteral("\u00A0=\u00A0"));
}

TReport::TMetadata WriteUpMetadata(const QString& title, const TWriteUpFields& fields, const std::string& inputs)
{
    // Unlike on the title page, an empty field leaves no line of underscores here: without a
    // subject the dash is dropped too, and an empty student name stays empty.
    QString subject = WorkTitle();
    if (!fields.Subject.trimmed().isEmpty())
        subject += QStringLiteral(" — ") + fields.Subject.trimmed();
    // The values are matched by position: title, student, subject, keywords. Swapping two strings
    // would still compile.
    return {title, fields.Student.trimmed(), subject, FromUtf8(inputs)};
}
