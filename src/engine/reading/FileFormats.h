// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The table of the sounding file formats the program reads. Recognition, the loading routine,
// the command line's --format values, the file dialog's filter and the help page's list all
// come from it: a new format is one reader file and one row.

#include <optional>
#include <string>
#include <vector>

#include "engine/reading/detail/SoundingTypes.h"

namespace strativa {

class FileHead;
class LineReader;
struct Recognition;
struct SoundingRead;

// One entry of the file dialog's filter: a title and the file name patterns it shows.
struct DialogEntry {
    std::string title;                  // "GEF-CPT Files"
    std::vector<std::string> patterns;  // "*.gef", "*.GEF"
};

struct FormatRow {
    FileFormat format;  // its key: the --format value ("gef")
    std::string name;   // in messages, summaries and inspect ("GEF-CPT")
    std::vector<DialogEntry> dialog;
    // Tells whether the file is of this format from its first lines, filling in what the reader
    // needs (and a fault for a file that is of the format but cannot be read as it). `chosen`
    // is set when the user named the format: the answer is then not asked for, only what the
    // reader needs. Null for the fallback, which takes every file the rows before it leave.
    bool (*recognise)(FileHead& head, bool chosen, Recognition& found);
    // The second pass: reads the file recognised as this format.
    SoundingRead (*read)(LineReader& reader, const LoadOptions& options, const Recognition& found);
    // The format declares its void values, so readings that look void are not warned about.
    bool declaresVoids;
};

// The rows in the order of recognition; the last is the plain format, the fallback.
const std::vector<FormatRow>& FormatTable();

// The rows as lists for people show them: the plain format first, as the program's own basic
// format, then the others in the table's order.
std::vector<const FormatRow*> ListedFormats();

// The row of a format; null for Auto and for a key that names no row.
const FormatRow* FindFormat(FileFormat format);

// The format of a --format value: "auto" or a row's key; nullopt for another text.
std::optional<FileFormat> FormatFromKey(const std::string& key);

// "auto" and the keys of ListedFormats(), each after the one before it with `glue` and the last
// with `lastGlue`: "auto|plain|gef|ags|table", "auto, plain, gef, ags or table".
std::string FormatKeysText(const std::string& glue, const std::string& lastGlue);

// The name of a format for messages: "plain text", "GEF-CPT", "AGS4", "table".
std::string FormatName(FileFormat format);

}  // namespace strativa
