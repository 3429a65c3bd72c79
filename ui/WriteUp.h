// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <vector>

#include "calc/FormatSettings.h"
#include "toolkit/TReport.h"
#include "ui/SingleStory.h"
#include "ui/Unit1.h"
#include "ui/WriteUpFields.h"

// The parts of the lab's write-up that are not Task 3's table and charts:
// what a student hands in around them.

// The title page: institution, the work, its subject and variant, who did
// it and who checks it, and the date in the report's language (`dates`).
// A field left empty is a line to fill in by hand.
void AddTitlePage(TReport& report, const TWriteUpFields& fields, const QLocale& dates);

// Both tasks' conditions, their formulas set as mathematics.
void AddTaskStatement(TReport& report, const TFormatSettings& fs);

// Task 1's calculations of this run, and which branches they tried.
void AddBranchCalculations(TReport& report, const std::vector<TForm1::TCalculation>& calculations);

// One row explained: why its single sum stops where it does, and its gap
// in three parts (`row` counts from 1).
void AddRowStory(TReport& report, const TSingleStory& story, int row, const TFormatSettings& fs);

// The student's conclusions, or lines to write them on.
void AddConclusions(TReport& report, const QString& conclusions);

// `text` with each " = " joined to its neighbours by no-break spaces, so
// that a name and its value ("n = 10", "S(x) = 0,5") break as one word.
QString NamesWithValues(QString text);

// What a PDF reader shows of the write-up: `title`, the student, the work
// and its subject, and Task 3's inputs as keywords.
TReport::TMetadata WriteUpMetadata(const QString& title, const TWriteUpFields& fields, const std::string& inputs);
