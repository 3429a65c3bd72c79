// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/Message.h"

#include "calc/numtext.h"

std::string TMessage::FillPlaces(std::string_view text, const std::vector<std::string>& args,
                                 std::optional<long long> count, std::string_view groupSeparator)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Past the end the next character reads as '\0', so a lone % closing the text is kept.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] != '%') {
            out += text[i];
        } else if (next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < args.size()) {
            out += args[static_cast<std::size_t>(next - '1')];
            ++i;
        } else if (next == 'n' && count) {
            out += GroupedDigits(*count, groupSeparator);
            ++i;
        } else {
            // A place nothing fills stays readable: with two arguments, "%3" gives its % here and
            // its 3 on the next turn, while "%%" skips its second %.
            out += '%';
            i += next == '%' ? 1 : 0;
        }
    }
    return out;
}
