// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The recognisers and readers of the single formats, one file each, named by the format table.

#include <array>
#include <optional>
#include <string_view>

#include "engine/reading/detail/FileHead.h"
#include "engine/reading/detail/SoundingRead.h"

namespace strativa {

// Declares the functions through which a sounding file is recognised and read, a pair for most
// formats. A recogniser looks at the head of the file, answers whether it is of its format and can
// leave what it learnt in `found`; the reader is then handed that same Recognition with the lines,
// so recognition comes before reading. The readers share one signature, as do the recognisers, so
// the caller can treat the formats alike, and each reader gives its result as a SoundingRead. The
// plain format is declared without a recogniser and adds two functions for reading in two passes.
bool RecogniseGefFormat(FileHead& head, bool chosen, Recognition& found);
// The GEF reader takes what it needs from the header inside the file. It leaves `options` and
// `found` unused, and has them only to keep the common signature.
SoundingRead ReadGefFormat(LineReader& reader, const LoadOptions& options,
                           const Recognition& found);

bool RecogniseAgsFormat(FileHead& head, bool chosen, Recognition& found);
SoundingRead ReadAgsFormat(LineReader& reader, const LoadOptions& options,
                           const Recognition& found);

// The columns of every BRO-XML record, in their order, as its parameters list names them.
inline constexpr std::array<std::string_view, 25> kBroXmlColumns = {"penetrationLength",
                                                                    "depth",
                                                                    "elapsedTime",
                                                                    "coneResistance",
                                                                    "correctedConeResistance",
                                                                    "netConeResistance",
                                                                    "magneticFieldStrengthX",
                                                                    "magneticFieldStrengthY",
                                                                    "magneticFieldStrengthZ",
                                                                    "magneticFieldStrengthTotal",
                                                                    "electricalConductivity",
                                                                    "inclinationEW",
                                                                    "inclinationNS",
                                                                    "inclinationX",
                                                                    "inclinationY",
                                                                    "inclinationResultant",
                                                                    "magneticInclination",
                                                                    "magneticDeclination",
                                                                    "localFriction",
                                                                    "poreRatio",
                                                                    "temperature",
                                                                    "porePressureU1",
                                                                    "porePressureU2",
                                                                    "porePressureU3",
                                                                    "frictionRatio"};

// BRO-XML: a CPT of the Dutch national registry of the subsurface in its XML form.
bool RecogniseBroXmlFormat(FileHead& head, bool chosen, Recognition& found);
SoundingRead ReadBroXmlFormat(LineReader& reader, const LoadOptions& options,
                              const Recognition& found);

bool RecogniseTableFormat(FileHead& head, bool chosen, Recognition& found);
// Like the other readers it gets `found` as const: what the recogniser settled is input here and
// cannot be changed while reading.
SoundingRead ReadTableFormat(LineReader& reader, const LoadOptions& options,
                             const Recognition& found);

SoundingRead ReadPlainFormat(LineReader& reader, const LoadOptions& options,
                             const Recognition& found);
// The plain format with a field count known beforehand (the reader's second pass), and the
// first pass that finds it.
SoundingRead ReadPlainRecords(LineReader& reader, const LoadOptions& options,
                              std::optional<int> numFields);
// Takes no LoadOptions, only the number of title lines. The count is optional, so a caller must
// test it before handing it on as `numFields`, and look to `fault` for the reason when there is
// none.
std::optional<int> CountPlainFields(LineReader& reader, int titleLines, std::string& fault);

}  // namespace strativa
