#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Brings the translation files up to date with the texts in the code and the
# layouts: lupdate reads calc/, toolkit/, ui/ and app/. English takes every
# text; Russian, the language the texts are written in, only the plural
# forms, which its grammar has three of.
#   scripts/translations.sh [LUPDATE [FOLDER]]   FOLDER: where the .ts files are
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LUPDATE="${1:-/usr/lib/qt6/bin/lupdate}"
FOLDER="${2:-$ROOT/translations}"
cd "$ROOT"
common=(-silent -locations none -no-obsolete -source-language ru
        -tr-function-alias QT_TRANSLATE_NOOP+=USER_TEXT,QT_TRANSLATE_N_NOOP+=USER_COUNT_TEXT
        calc toolkit ui app)
"$LUPDATE" "${common[@]}" -target-language en -ts "$FOLDER/lab3_en.ts"
"$LUPDATE" "${common[@]}" -target-language ru -pluralonly -ts "$FOLDER/lab3_ru.ts"
