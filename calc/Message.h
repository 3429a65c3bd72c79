// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What parts a count's groups of three digits where no locale says
// otherwise: a no-break space, as Russian writes "8 201".
inline constexpr std::string_view kDigitGroupSeparator = "\u00A0";

// Where a text for the user comes from: a context and the source text, in
// Russian, the language the program is written in. The window layer looks
// both up in the translation files; these calculations never translate.
struct TSource {
    const char* Context;
    const char* Text;
};

// The markers lupdate reads (as QT_TRANSLATE_NOOP and QT_TRANSLATE_N_NOOP):
// a source text, and one with a count %n whose plural form the translation
// chooses.
#define USER_TEXT(context, text) (TSource{context, text})
#define USER_COUNT_TEXT(context, text) (TSource{context, text})

// A text for the user, untranslated: its source, what fills its places %1
// to %9 (texts no translation changes: numbers, names, what the user typed),
// and the count that fills %n and chooses the plural form.
struct TMessage {
    TSource Source;
    std::vector<std::string> Args = {};
    std::optional<long long> Count = std::nullopt;

    // The source text with its places filled: what the user reads where no
    // translation is loaded.
    std::string Filled() const { return FillPlaces(Source.Text, Args, Count, kDigitGroupSeparator); }

    // A text that no translation changes (a number, a name).
    static TMessage Verbatim(std::string text) { return {TSource{nullptr, "%1"}, {std::move(text)}}; }

    // Fills `text` (UTF-8) in one pass, so that an argument holding "%2" stays
    // as it is: %1 to %9 with the arguments, %n with the count in groups of
    // three parted by `groupSeparator`, %% with one %.
    static std::string FillPlaces(std::string_view text, const std::vector<std::string>& args,
                                  std::optional<long long> count, std::string_view groupSeparator);
};
