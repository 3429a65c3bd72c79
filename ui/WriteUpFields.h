// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What a student fills in once for every write-up: the title page's
// fields and the conclusions, kept in the program's settings between runs.
struct TWriteUpFields {
    QString Institution;
    QString Subject;
    QString Student;
    QString Group;
    QString Variant;
    QString Teacher;
    QString Conclusions;

    bool operator==(const TWriteUpFields&) const = default;

    static TWriteUpFields Kept();
    // Raises Exception where the settings cannot be written; what was kept
    // before stays.
    void Keep() const;
};

// A file's default name: `stem` ("ЛР3"), the student's surname (the first
// word of the name) and the variant ("в7") where they are set, joined by
// "_", with `suffix`: "ЛР3_Иванов_в7.pdf". A character a file name cannot
// hold, or that would make it a path, becomes "_".
QString DefaultFileName(const QString& stem, const TWriteUpFields& fields, const QString& suffix);
