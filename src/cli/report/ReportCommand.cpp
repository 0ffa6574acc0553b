// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report/ReportCommand.h"

#include <QApplication>
#include <QByteArray>
#include <QProxyStyle>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/pages/SoundingReport.h"
#include "app/print/ReportPage.h"
#include "app/shell/QtStartup.h"
#include "cli/BatchOutputs.h"
#include "cli/CliCommands.h"
#include "cli/SoundingPipeline.h"
#include "engine/classification/methods/RobertsonMethod.h"
#include "engine/output/OutputFiles.h"
#include "engine/output/SourceDate.h"
#include "engine/workspace/ProjectTexts.h"
#include "engine/workspace/RuntimeError.h"

namespace strativa {

namespace {

// The style of a program that shows no widget: no standard icons (a toolbar's overflow
// arrow, message box symbols), whose loading would probe every image format plug-in for
// pictures nobody sees. Everything else is the default style's.
class PageOnlyStyle : public QProxyStyle {
  public:
    QIcon standardIcon(StandardPixmap, const QStyleOption*, const QWidget*) const override {
        return {};
    }
};

// Resolution of the --png page.
constexpr int kImageDpi = 150;

std::string option(const CliOptions& options, const std::string& name) {
    const auto it = options.extra.find(name);
    return it == options.extra.end() ? std::string() : it->second;
}

// Draws the page of options.file and writes it to `pdf` (and `png` when not empty), both or
// neither; with `staged`, the page of a batch is staged there instead (StageOutput), to be put
// in place with its chunk. Returns the exit status. Every failure has been printed.
int writeReport(const CliOptions& options, const std::string& current, const std::string& screen,
                const SourceDate& sourceDate, const std::string& pdf, const std::string& png,
                StagedOutput* staged = nullptr) {
    Workspace ws;
    Workspace asRead;
    if (const auto failure = PrepareSounding(options, ws, &asRead)) {
        PrintError(*failure);
        return kExitFailure;
    }
    // The texts get the project information screen's limits, so the page looks as the
    // desktop program draws it; the user is told what was left out.
    for (const ProjectTextField& field : kProjectTextFields) {
        // A text not given on the command line is what the file's header says, if anything.
        const bool given = options.extra.count(field.option) != 0;
        const FittedText fitted =
            FitProjectText(field, given ? option(options, field.option) : ws.*field.text);
        // The warning names what was fitted: the option, or the header text in its place.
        std::string what = field.option;
        if (!given) {
            std::string name = what.substr(2);
            std::replace(name.begin(), name.end(), '-', ' ');
            what = "the file's " + name + " (in place of " + what + ")";
        }
        // A header text with characters its field does not take is left out whole, as the
        // project information screen leaves it out: filtered, it would be another text.
        if (!given && fitted.dropped && field.allowed != nullptr) {
            PrintWarning(what + " is left out: only the characters " + field.allowed +
                         " are taken");
            ws.*field.text = PrefillProjectText(field, ws.*field.text).text;
            continue;
        }
        if (fitted.dropped) {
            PrintWarning(what + (field.allowed ? ": only the characters " +
                                                     std::string(field.allowed) + " are kept"
                                               : std::string(": control characters are left out")));
        }
        if (fitted.cut) {
            PrintWarning(what + " is cut to its first " + std::to_string(field.maxLength) +
                         " characters: '" + fitted.text + "'");
        }
        ws.*field.text = fitted.text;
    }

    // The soil behaviour type works on the readings as read, with the water table given, else
    // the file's, else the project information's (the page header's GWT).
    MethodChoices choices = MethodChoicesOf(options);
    const bool waterKnown = TakeStatedWaterTable(ws, choices);
    const SoundingReport::Classifier robertson = [&](const MethodInput&, MethodResults& results) {
        const ClassifyOutcome outcome = RobertsonMethod().run({asRead, &ws, choices}, results);
        for (const std::string& warning : results.warnings) {
            PrintWarning(options.file + ": " + warning);
        }
        return outcome;
    };
    const PageKind* kind = FindPageKind(screen);
    const bool sbtPage = screen == "all" ? waterKnown : kind->method != nullptr;
    if (sbtPage && !waterKnown) {
        PrintError("The soil behaviour type needs the depth of the water table, and " +
                   options.file + " states none: give it with --water-depth D");
        return kExitUsage;
    }
    if (screen == "all" && !waterKnown) {
        PrintWarning(options.file +
                     ": no water table is known, so the soil behaviour type page is left out "
                     "(give it with --water-depth D)");
    }

    // "all": the pages of the whole sounding in one document, as the desktop's Save Report
    // writes them, from one classification; then the soil behaviour type's when it can run.
    const SoundingReport report =
        screen == "all"
            ? SoundingReport(ws)
            : SoundingReport(ws, {kind}, {},
                             kind->method != nullptr ? robertson : SoundingReport::DefaultMethod());
    std::optional<SoundingReport> sbt;
    if (screen == "all" && waterKnown && report.ok()) {
        sbt.emplace(ws, std::vector<const PageKind*>{FindPageKind("sbt")}, SoundingReport::Look{},
                    robertson);
    }
    for (const SoundingReport* made :
         {&report, sbt ? static_cast<const SoundingReport*>(&*sbt) : nullptr}) {
        if (made != nullptr && !made->ok()) {
            const std::string line = made->failure().value_or(QString()).trimmed().toStdString();
            // The message of a single page names the file in a run over several files.
            PrintError(screen == "all" || current.empty() ? line : line + ": " + current);
            return kExitFailure;
        }
    }
    std::vector<ReportPage> pages = report.pages();
    if (sbt) {
        pages.insert(pages.end(), sbt->pages().begin(), sbt->pages().end());
    }

    // Every page is drawn in memory first; then all files are written, or none.
    QByteArray pdfBytes;
    QByteArray pngBytes;
    try {
        pdfBytes = RenderReportPdf(ws, pages, sourceDate.seconds);
        const ReportPage* page = &pages.front();
        if (!png.empty()) {
            pngBytes = RenderReportPng(ws, *page, kImageDpi);
        }
    } catch (const RuntimeError& error) {
        PrintError(std::string("Could not draw the page: ") + error.what());
        return kExitFailure;
    }
    if (staged != nullptr) {
        if (const WriteOutcome written =
                StageOutput(pdf, std::string_view(pdfBytes.data(), pdfBytes.size()), *staged,
                            StagedFlush::WithChunk);
            !written.ok()) {
            PrintError("Could not write " + written.message());
            return kExitFailure;
        }
        return kExitOk;
    }
    std::vector<OutputFile> files{{pdf, std::string_view(pdfBytes.data(), pdfBytes.size())}};
    if (!png.empty()) {
        files.push_back({png, std::string_view(pngBytes.data(), pngBytes.size())});
    }
    if (const WriteOutcome written = WriteFilesAtomically(files); !written.ok()) {
        PrintError("Could not write " + written.message());
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace

int RunReportCommand(const CliOptions& options) {
    const std::string screen = option(options, "--screen");
    if (screen != "all" && FindPageKind(screen) == nullptr) {
        PrintError("--screen needs profile, classification, uv, sbt or all" +
                   (screen.empty() ? std::string() : ", not '" + screen + "'"));
        return kExitUsage;
    }
    const auto outDir = options.extra.find("--out-dir");
    const std::string pdf = option(options, "--pdf");
    if (pdf.empty() && outDir == options.extra.end()) {
        PrintError("--pdf OUT is required");
        return kExitUsage;
    }
    const std::string png = option(options, "--png");
    if (screen == "all" && !png.empty()) {
        PrintError(
            "--png draws one page: give --screen profile, classification, uv or sbt with it");
        return kExitUsage;
    }
    const SourceDate sourceDate = SourceDateFromEnvironment();
    if (!sourceDate.error.empty()) {
        PrintError(sourceDate.error);
        return kExitUsage;
    }
    if (outDir == options.extra.end()) {
        std::vector<std::string> targets{pdf};
        if (!png.empty()) {
            targets.push_back(png);
        }
        // Nothing is read or drawn for outputs that cannot be written safely.
        if (const WriteOutcome checked = CheckOutputTargets(targets, {options.file});
            !checked.ok()) {
            PrintError("Could not write " + checked.message());
            return kExitFailure;
        }
    }

    // The charts are drawn off screen: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "strativa-cli";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    FinishQtStartup();
    QApplication::setStyle(new PageOnlyStyle);
    if (outDir == options.extra.end()) {
        return writeReport(options, std::string(), screen, sourceDate, pdf, png);
    }

    // One page per file, named after it; a file that fails does not stop the others. The pages
    // are staged and put in place a chunk at a time, as the tables of a batch are. Each file's
    // name goes to standard output once it is done (its page in place, or its failure told),
    // for the progress of strativa-cli, which names the files not told when this program
    // stops early.
    int status = kExitOk;
    std::vector<std::string> done;  // finished files not yet told
    const auto tell = [&] {
        for (const std::string& file : done) {
            std::printf("%s\n", file.c_str());
        }
        std::fflush(stdout);
        done.clear();
    };
    OutputChunks chunks([&](const std::string&, const WriteOutcome& outcome) {
        PrintError("Could not write " + outcome.message());
        status = kExitFailure;
    });
    CliOptions one = options;
    one.files.clear();
    for (const std::string& file : options.files) {
        one.file = file;
        const std::string target = OutputPathFor(outDir->second, file, ".pdf");
        StagedOutput staged;
        if (const WriteOutcome checked = CheckOutputTargets({target}, {file}); !checked.ok()) {
            PrintError("Could not write " + checked.message());
            status = kExitFailure;
        } else if (writeReport(one, file, screen, sourceDate, target, "", &staged) != kExitOk) {
            status = kExitFailure;
        } else {
            chunks.add(std::move(staged), file);
        }
        done.push_back(file);
        chunks.placeIfDue();
        if (chunks.empty()) {
            tell();
        }
    }
    chunks.place();
    tell();
    return status;
}

}  // namespace strativa
