#pragma once

#include <string>
#include <string_view>

#include "engine/classification/DepthGrid.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

// The two tables a sounding is written as, one row per reading or per layer, values in the
// chart units with AppendFloat. The command-line tool and the desktop's Save CSV both write
// them through these routines, so the same sounding always gives the same bytes.
inline constexpr std::string_view kReadingsCsvHeader = "index,depth,qc,fs,ratio\n";
inline constexpr std::string_view kLayersCsvHeader = "layer,depth,qc,fs,ratio,U,V,sand,silt,clay\n";

// Appends the rows of readings 1..NumPoints (index,depth,qc,fs,ratio), each line starting
// with rowPrefix (for a leading column of a table of several soundings, e.g. "file.txt,").
void AppendReadingRows(std::string& text, const Workspace& ws, std::string_view rowPrefix = {});

// Appends the rows of layers 1..NumLayers (layer,depth,qc,fs,ratio,U,V,sand,silt,clay).
void AppendLayerRows(std::string& text, const DepthGrid& grid, std::string_view rowPrefix = {});

// The whole tables: header line, then the rows.
std::string ReadingsCsv(const Workspace& ws);
std::string LayersCsv(const DepthGrid& grid);

// One CSV field: the text as it is when it holds no comma, double quote, CR or LF, otherwise
// in double quotes with each double quote doubled.
std::string CsvField(std::string_view text);

}  // namespace strativa
