// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for what the data-file fuzzer cannot reach: the command line and the
// printed page. The first byte chooses:
//
// even: a command line. The rest, cut at every zero byte, is the list of arguments after the
//       program's name. It goes through the option parser, and every project text in it
//       through the header limits; a SOURCE_DATE_EPOCH text of the last argument through its
//       parser. A command line may only be refused with a usage error, and one that is taken
//       holds cone factors above zero; every argument as a message shows it holds no control
//       character.
//
// odd:  a page drawn into memory from arbitrary readings and header texts.
//   byte 1       screen (bits 0-1: profile, classification, U and V, soil behaviour type),
//                chart units (bit 2), also a PDF (bit 3), depths evenly spaced from the first
//                to the last reading's depth (bit 4: reaches tens of thousands of layers), the
//                soil behaviour type's water table (bits 5-7: -1 to 2.5 in steps of 0.5)
//   bytes 2..3   number of readings, modulo 4001
//   then         seven texts, each one length byte and its bytes: project number, title,
//                location, GWT, cone number, date, loaded file name
//   the rest     the readings, 12 bytes each: depth, qc, fs as the bits of floats (values
//                that are not finite become 0: the reader never gives them)
//   The page is built from the results as the report command builds it; when there are
//   results, the page must paint, and no text on it may hold a control character or a
//   bidirectional control.

#include <QApplication>
#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#define FUZZ_TARGET_NAME "ReportFuzzer"
#include "FuzzPromise.h"

#include "app/pages/SoundingReport.h"
#include "app/print/ReportPage.h"
#include "app/shell/QtStartup.h"
#include "cli/CliCommands.h"
#include "cli/TerminalText.h"
#include "engine/conversion/SoundingCleaning.h"
#include "engine/output/SourceDate.h"
#include "engine/workspace/ProjectTexts.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {
namespace {

// A control character, or a bidirectional control that would reorder the text around it.
bool hasControlCharacter(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (c.category() == QChar::Other_Control || u == 0x061C || u == 0x200E || u == 0x200F ||
            (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069)) {
            return true;
        }
    }
    return false;
}

int characterCount(const std::string& utf8) {
    return static_cast<int>(QString::fromUtf8(utf8).toUcs4().size());
}

void commandLine(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    args.push_back(current);

    // A message shows every argument with its control characters escaped.
    for (const std::string& arg : args) {
        const std::string shown = TerminalText(arg);
        EXPECT_PROMISE(std::none_of(shown.begin(), shown.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        }));
        EXPECT_PROMISE(shown.find("\xe2\x80\xae") == std::string::npos);
    }

    const SourceDate date = ParseSourceDate(args.back());
    EXPECT_PROMISE(!(date.seconds && !date.error.empty()));
    EXPECT_PROMISE(!date.seconds || (*date.seconds >= 0 && *date.seconds <= 253402300799));

    CommandLine line;
    try {
        line = ParseCommandLine(args);
    } catch (const UsageError& error) {
        EXPECT_PROMISE(std::strlen(error.what()) > 0);
        return;
    }
    if (line.help) {
        return;
    }
    EXPECT_PROMISE(line.command == "classify" || line.command == "readings" ||
                   line.command == "inspect" || line.command == "report");
    // A cone factor of zero or below is refused, as the cone factors screen refuses it.
    EXPECT_PROMISE(line.options.tipFactor > 0.0f && std::isfinite(line.options.tipFactor));
    EXPECT_PROMISE(line.options.sleeveFactor > 0.0f && std::isfinite(line.options.sleeveFactor));
    for (const ProjectTextField& field : kProjectTextFields) {
        const auto given = line.options.extra.find(field.option);
        if (given == line.options.extra.end()) {
            continue;
        }
        const FittedText fitted = FitProjectText(field, given->second);
        EXPECT_PROMISE(fitted.text.size() <= given->second.size());
        EXPECT_PROMISE(WithoutControlCharacters(fitted.text) == fitted.text);
        EXPECT_PROMISE(characterCount(fitted.text) <= field.maxLength ||
                       // bytes that are not UTF-8 count one each, but may decode as fewer
                       QString::fromUtf8(fitted.text).contains(QChar::ReplacementCharacter));
        if (field.allowed != nullptr) {
            EXPECT_PROMISE(fitted.text.find_first_not_of(field.allowed) == std::string::npos);
        }
        EXPECT_PROMISE(fitted.dropped || fitted.cut || fitted.text == given->second);
    }
}

// Reads the next length-prefixed text; empty once the input is used up.
std::string nextText(const std::uint8_t*& data, const std::uint8_t* end) {
    if (data == end) {
        return {};
    }
    const std::size_t wanted = *data++;
    const std::size_t length = std::min(wanted, static_cast<std::size_t>(end - data));
    std::string text(reinterpret_cast<const char*>(data), length);
    data += length;
    return text;
}

float finiteFloat(const std::uint8_t* bytes) {
    float value;
    std::memcpy(&value, bytes, sizeof value);
    return std::isfinite(value) ? value : 0.0f;
}

void page(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return;
    }
    const std::uint8_t* const end = data + size;
    const int screen = data[0] & 3;
    const double waterDepth = (data[0] >> 5) * 0.5 - 1.0;
    const bool si = (data[0] & 4) != 0;
    const bool pdf = (data[0] & 8) != 0;
    const bool evenDepths = (data[0] & 16) != 0;
    const int wanted = (data[1] | (data[2] << 8)) % (kMaxReadings + 1);
    data += 3;

    Workspace ws;
    ws.GraphUnits = si ? kGraphUnitsSI : kGraphUnitsEnglish;
    ws.FileUnits = si ? kFileUnitsSI : kFileUnitsEnglish;  // already in chart units
    for (std::string Workspace::*text : std::initializer_list<std::string Workspace::*>{
             &Workspace::ProjNum, &Workspace::ProjTitle, &Workspace::ProjLocationNo,
             &Workspace::ProjGWT, &Workspace::ProjConeNo, &Workspace::ProjDate,
             &Workspace::LoadedFileName}) {
        ws.*text = nextText(data, end);
    }
    const int count = std::min<int>(wanted, static_cast<int>((end - data) / 12));
    if (count == 0) {
        return;
    }
    for (int i = 1; i <= count; ++i, data += 12) {
        ws.Depth(i) = finiteFloat(data);
        ws.QTip(i) = finiteFloat(data + 4);
        ws.QSleeve(i) = finiteFloat(data + 8);
    }
    if (evenDepths && count > 1) {
        const double first = ws.Depth(1);
        const double last = ws.Depth(count);
        for (int i = 1; i <= count; ++i) {
            ws.Depth(i) = static_cast<float>(first + (last - first) * (i - 1) / (count - 1));
        }
    }
    ws.NumPoints = static_cast<std::int16_t>(count);

    // Cleaned as the report command's readings are; a page drawn from the classification
    // only when the sounding can be classified.
    CleanSounding(ws);
    const PageKind& kind = PageKinds()[static_cast<std::size_t>(screen)];
    SoundingReport::Classifier classify = SoundingReport::DefaultMethod();
    if (kind.method != nullptr) {
        classify = [&kind, waterDepth](const MethodInput& input, MethodResults& results) {
            MethodInput given = input;
            given.choices.waterDepth = waterDepth;
            return FindMethod(kind.method)->run(given, results);
        };
    }
    const SoundingReport report(ws, {&kind}, {}, classify);
    if (!report.ok()) {
        return;
    }
    const ReportPage* built = &report.pages().front();
    // At 12 dpi the whole page is drawn, quickly.
    const QImage image = RenderReportImage(ws, *built, 12);
    EXPECT_PROMISE(!image.isNull());
    const ReportLayout layout = LayoutReport(PageOf(image), ws, built->count);
    for (const ReportLayout::Item& item : layout.items) {
        EXPECT_PROMISE(!hasControlCharacter(item.text));
    }
    EXPECT_PROMISE(!hasControlCharacter(layout.footerLeft));
    EXPECT_PROMISE(!hasControlCharacter(layout.footerRight));
    if (pdf) {
        const QByteArray bytes = RenderReportPdf(ws, {*built}, 0);
        EXPECT_PROMISE(bytes.startsWith("%PDF-"));
        EXPECT_PROMISE(bytes.contains("/CreationDate (D:19700101000000"));
    }
}

}  // namespace
}  // namespace strativa

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    strativa::PrepareQtStartup();
    static int argc = 1;
    static char name[] = "report_fuzzer";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    strativa::FinishQtStartup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    if (data[0] % 2 == 0) {
        strativa::commandLine(data + 1, size - 1);
    } else {
        strativa::page(data + 1, size - 1);
    }
    return 0;
}
