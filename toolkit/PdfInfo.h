// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

// A PDF's document information (Title, Author, Subject, Keywords…), which
// Qt's PDF writer fills only in part: `entries` are added to the file as
// an incremental update, the way PDF lets a file be amended, so that the
// bytes before stay as they were. Unchanged where the file's end is not
// the classic cross-reference table Qt writes.
QByteArray WithInfo(QByteArray pdf, const std::vector<std::pair<QByteArray, QString>>& entries);

// The entry `key` of the last document information that `pdf` names, as
// WithInfo writes it; empty where there is none.
QString InfoEntry(const QByteArray& pdf, const QByteArray& key);

// The bytes of the file attached as `name` (by QPdfWriter::addFileAttachment,
// compressed or not); empty where there is none, or where it holds more
// than `mostBytes`.
QByteArray Attachment(const QByteArray& pdf, const QString& name, qsizetype mostBytes);
