// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reading/FileFormats.h"

#include "engine/reading/formats/FormatReaders.h"

namespace strativa {

// Built on the first call and shared by later ones, so the row pointers that FindFormat and
// ListedFormats hand out stay valid. Row order matters: the loader's recognising pass takes the
// first row that accepts the file, and the null recogniser accepts whatever reaches it, so that
// row must stay last. ListedFormats and FormatName also find the fallback there with back().
const std::vector<FormatRow>& FormatTable() {
    static const std::vector<FormatRow> table{
        {FileFormat::Gef,
         "GEF-CPT",
         {{"GEF-CPT Files", {"*.gef", "*.GEF"}}},
         RecogniseGefFormat,
         ReadGefFormat,
         true},
        {FileFormat::Ags,
         "AGS4",
         {{"AGS4 Files", {"*.ags", "*.AGS"}}},
         RecogniseAgsFormat,
         ReadAgsFormat,
         true},
        {FileFormat::Table,
         "table",
         {{"Tables", {"*.csv", "*.asc", "*.ASC"}}},
         RecogniseTableFormat,
         ReadTableFormat,
         false},
        {FileFormat::BroXml,
         "BRO-XML",
         {{"BRO-XML Files", {"*.xml", "*.XML"}}},
         RecogniseBroXmlFormat,
         ReadBroXmlFormat,
         true},
        // The fallback. Its entries are the file dialog's three "ASCII Files" entries.
        {FileFormat::Plain,
         "plain text",
         {{"ASCII Files", {"*.txt"}}, {"ASCII Files", {"*.dat"}}, {"ASCII Files", {"*.prn"}}},
         nullptr,
         ReadPlainFormat,
         false},
    };
    return table;
}

std::vector<const FormatRow*> ListedFormats() {
    const std::vector<FormatRow>& table = FormatTable();
    std::vector<const FormatRow*> listed{&table.back()};
    // Stops one short of the end, because the last row already heads the list: with five rows, i
    // runs from 0 to 3.
    for (std::size_t i = 0; i + 1 < table.size(); ++i) {
        listed.push_back(&table[i]);
    }
    return listed;
}

const FormatRow* FindFormat(FileFormat format) {
    for (const FormatRow& row : FormatTable()) {
        if (row.format == format) {
            return &row;
        }
    }
    return nullptr;
}

std::optional<FileFormat> FormatFromKey(const std::string& key) {
    // Auto has no row, so the loop below could not find its key.
    if (key == FileFormat::Auto.key) {
        return FileFormat::Auto;
    }
    for (const FormatRow& row : FormatTable()) {
        if (key == row.format.key) {
            return row.format;
        }
    }
    return std::nullopt;
}

std::string FormatKeysText(const std::string& glue, const std::string& lastGlue) {
    const std::vector<const FormatRow*> listed = ListedFormats();
    std::string text(FileFormat::Auto.key);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // The glue goes before each key: with five rows, i from 0 to 3 take `glue` and i = 4 takes
        // `lastGlue`.
        text += (i + 1 == listed.size() ? lastGlue : glue) + std::string(listed[i]->format.key);
    }
    return text;
}

std::string FormatName(FileFormat format) {
    const FormatRow* row = FindFormat(format);
    // A format without a row, Auto included, is given the fallback's name.
    return row != nullptr ? row->name : FormatTable().back().name;
}

}  // namespace strativa
