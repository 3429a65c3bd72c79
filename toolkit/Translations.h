// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>
#include <optional>
#include <string>

#include "calc/Exception.h"
#include "calc/Message.h"


// The program's texts in the user's language. The source texts are Russian:
// for the first of the user's UI languages that the program has, its
// translation is loaded (Russian's holds only the plural forms), English for
// any other; Qt's own texts (standard buttons, file dialogs) beside it.
class TTranslations {
public:
    // Loads the translation of the first of `languages` (locale names) that
    // the program has.
    void Load(const QStringList& languages);

    // The text in the user's language, in the plural form for `count`; the
    // source text where the translation has none.
    QString Find(TSource source, std::optional<long long> count = std::nullopt) const;

    // The language the program speaks: "ru", "en".
    QString Language() const { return language_; }

private:
    static bool Reload(QTranslator& translator, const QLocale& locale, const QString& name, const QString& folder);

    QTranslator ours_;
    QTranslator qts_;
    QString language_ = QStringLiteral("ru");
};

// The message in the user's language with its places filled, through the
// application's translations (the source text without an application).
QString Translated(const TMessage& message);
QString Translated(TSource source);
// The same in UTF-8, as the calculations' texts are kept.
std::string Said(const TMessage& message);
// Its lines, one under another.
QString Translated(const Exception& error);
