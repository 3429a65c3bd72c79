// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "calc/FormatSettings.h"
#include "calc/Message.h"

// Conversions between numbers and the texts the windows show.
// Every function that writes or reads a separator takes the format
// settings it uses.

// Reads a decimal number: optional spaces, an optional sign, digits with at
// most one decimal separator (digits on at least one side), an optional
// exponent (E or e, optional sign, digits), optional spaces. Anything else,
// and any magnitude beyond the single range, raises Exception.
double StrToFloat(std::string_view text, const TFormatSettings& fs);

// Reads a signed 32-bit decimal integer (optional spaces and sign).
int StrToInt(std::string_view text);

// The line that follows a refusal of `text`, read from the field named
// `field`: it names the field, and where the text holds the decimal
// separator these settings do not read, says which one they do.
TMessage FieldHint(std::string_view field, std::string_view text, const TFormatSettings& fs);

// What is said instead of a refusal when the field named `field` holds
// nothing but spaces.
TMessage EmptyFieldMessage(std::string_view field);
// Whether a field's text is nothing but spaces.
bool IsBlank(std::string_view text);

// The fixed-point text: rounded once, half away from zero, on the exact
// binary value, at the precision-th significant digit or the digits-th
// digit after the separator, whichever comes first; exactly `digits`
// digits after the separator. Precision is clamped to 1..18 and digits to
// 0..18, as the formats in use (8/4, 5/1, 8/6) need far less.
//
// The cases left open get these texts everywhere:
//  - a rounded value whose integer part needs more than `precision` digits:
//    the scientific text "d,ddddE+n" with `precision` significant digits;
//  - infinities: "∞" and "-∞"; an undefined value: the settings' NaNText;
//  - a value that rounds to zero is written without a minus sign.
std::string FloatToStrF(double value, int precision, int digits,
                        const TFormatSettings& fs);
// The same text by decimal digits alone: what FloatToStrF writes where the
// compiler has no 128-bit integer (32-bit processors), held to it by the tests.
std::string FloatToStrFByDigits(double value, int precision, int digits,
                                const TFormatSettings& fs);

// The decimal digits of a signed integer, with a leading minus when negative.
std::string IntToStr(long long value);

// The shortest text that reads back as the same single ("0,1", "1",
// "3,4E+38"): how a window names the inputs it was given.
std::string ShortestFloatText(float value, const TFormatSettings& fs);
// The same for a double, as a file of full precision writes |Y - S|.
std::string ShortestDoubleText(double value, const TFormatSettings& fs);

// The value rounded to `digits` significant digits, in the shortest text's
// form ("3,1892671E-07", "0,43882457311736"): a value known to so many.
std::string SignificantText(double value, int digits, const TFormatSettings& fs);

// The exact value of a double, every digit of it ("1,00000011920928955078125",
// "1,1920928955078125E-7"): fixed while it has at most 40 digits before or
// after the separator, else scientific.
std::string ExactText(double value, const TFormatSettings& fs);

// A value of the table's Y, S or |Y - S| columns as a plot's caption or
// readout writes it: the column's fixed text ("0,001182"), unless the value
// lies below that text's last digit and is not zero, where the text would
// read "0,000000" beside a logarithmic axis at 1E-8: then the shortest text
// that reads back to the same single, or double ("1,1920929E-8").
std::string ReadoutText(double value, bool single, const TFormatSettings& fs);

// The digits of a whole number in groups of three, as a caption writes a
// count: "8 201" (a no-break space) in Russian, "8,201" in American English.
std::string GroupedIntText(long long value, const TFormatSettings& fs);
// The same with the groups parted by `separator`.
std::string GroupedDigits(long long value, std::string_view separator);

// A power of two with its exponent raised: "2⁻²⁶", "2¹²".
std::string PowerOfTwoText(int exponent);

// The texts of the values that have no fixed-point digits.
inline constexpr std::string_view kInfinityText = "∞";
inline constexpr std::string_view kNegativeInfinityText = "-∞";
