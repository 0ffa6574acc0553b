#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/classification/methods/RobertsonSbt.h"

namespace strativa {

// Appends one line per soil behaviour type row, numbered from 1, in the columns of
// kRobertsonCsvHeader: values as AppendFloat writes them, zones as integers, nothing between
// the commas where the method does not define a value. Each line starts with rowPrefix.
void AppendSbtRows(std::string& text, const std::vector<SbtRow>& rows,
                   std::string_view rowPrefix = {});

}  // namespace strativa
