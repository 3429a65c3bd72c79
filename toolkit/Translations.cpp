// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <climits>

#include "toolkit/TApplication.h"

namespace {

// Qt chooses a plural form from an int; counts run past it. A count past
// INT_MAX is replaced by one with the same last six digits, which is all
// that any language's rule looks at (English: one or not; Russian: the last
// one and two digits).
int PluralChooser(long long count)
{
    if (count >= 0 && count <= INT_MAX)
        return static_cast<int>(count);
    const long long magnitude = count < 0 ? -(count % 1000000) : count % 1000000;
    return static_cast<int>(magnitude + 1000000);
}

}  // namespace

bool TTranslations::Reload(QTranslator& translator, const QLocale& locale, const QString& name,
                           const QString& folder)
{
    QCoreApplication::removeTranslator(&translator);
    if (!translator.load(locale, name, QStringLiteral("_"), folder))
        return false;
    QCoreApplication::installTranslator(&translator);
    return true;
}

void TTranslations::Load(const QStringList& languages)
{
    const QString ours = QStringLiteral(":/i18n");
    language_ = QStringLiteral("en");
    for (const QString& language : languages) {
        if (Reload(ours_, QLocale(language), QStringLiteral("lab3"), ours)) {
            language_ = QLocale(ours_.language()).name().section(QLatin1Char('_'), 0, 0);
            break;
        }
    }
    if (ours_.isEmpty())
        Reload(ours_, QLocale(QLocale::English), QStringLiteral("lab3"), ours);
    // Qt's own words in the language ours speak, not in one it lacks.
    Reload(qts_, QLocale(language_), QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QString TTranslations::Find(TSource source, std::optional<long long> count) const
{
    const QString found = ours_.translate(source.Context, source.Text, nullptr, count ? PluralChooser(*count) : -1);
    return found.isNull() ? QString::fromUtf8(source.Text) : found;
}

QString Translated(const TMessage& message)
{
    if (message.Source.Context == nullptr || Application == nullptr)
        return QString::fromStdString(message.Filled());
    const QString text = Application->Translations().Find(message.Source, message.Count);
    return QString::fromStdString(TMessage::FillPlaces(text.toStdString(), message.Args, message.Count,
                                                       Application->Format().DigitGroupSeparator));
}

QString Translated(TSource source)
{
    return Translated(TMessage{source});
}

QString Translated(const Exception& error)
{
    QStringList lines;
    for (const TMessage& line : error.Lines())
        lines.push_back(Translated(line));
    return lines.join(QLatin1Char('\n'));
}

std::string Said(const TMessage& message)
{
    return Translated(message).toStdString();
}
