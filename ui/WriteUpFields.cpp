// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WriteUpFields.h"

#include <QRegularExpression>
#include <QStringList>
#include <utility>
#include <vector>

#include "toolkit/Settings.h"
#include "toolkit/Translations.h"

namespace {

// Each field's key in the settings.
std::vector<std::pair<QString, QString TWriteUpFields::*>> Keys()
{
    return {{QStringLiteral("WriteUp/Institution"), &TWriteUpFields::Institution},
            {QStringLiteral("WriteUp/Subject"), &TWriteUpFields::Subject},
            {QStringLiteral("WriteUp/Student"), &TWriteUpFields::Student},
            {QStringLiteral("WriteUp/Group"), &TWriteUpFields::Group},
            {QStringLiteral("WriteUp/Variant"), &TWriteUpFields::Variant},
            {QStringLiteral("WriteUp/Teacher"), &TWriteUpFields::Teacher},
            {QStringLiteral("WriteUp/Conclusions"), &TWriteUpFields::Conclusions}};
}

// A part of a file name: what a name cannot hold (a slash, a control
// character, the characters other systems refuse) and spaces become "_".
QString NamePart(const QString& text)
{
    QString part;
    for (const QChar c : text.trimmed())
        part += c.isSpace() || c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c)
                    ? QLatin1Char('_')
                    : c;
    return part;
}

}  // namespace

TWriteUpFields TWriteUpFields::Kept()
{
    TWriteUpFields fields;
    for (const auto& [key, field] : Keys())
        fields.*field = Setting(key).toString();
    return fields;
}

void TWriteUpFields::Keep() const
{
    std::vector<std::pair<QString, QVariant>> values;
    for (const auto& [key, field] : Keys())
        values.emplace_back(key, this->*field);
    KeepSettings(values);
}

QString DefaultFileName(const QString& stem, const TWriteUpFields& fields, const QString& suffix)
{
    QStringList parts{stem};
    // The surname comes first, before a space or the comma of "Smith, Jane".
    static const QRegularExpression kAfterSurname(QStringLiteral("[\\s,]"));
    const QString surname = NamePart(fields.Student.trimmed().section(kAfterSurname, 0, 0));
    if (!surname.isEmpty())
        parts.append(surname);
    if (const QString variant = NamePart(fields.Variant); !variant.isEmpty())
        parts.append(Translated({USER_TEXT("WriteUp", "в%1"), {variant.toStdString()}}));
    return parts.join(QLatin1Char('_')) + QLatin1Char('.') + suffix;
}
