// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/DataTableDialog.h"

#include <QAbstractTableModel>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include "app/shell/ChosenTarget.h"
#include "app/shell/Desktop.h"
#include "engine/output/OutputFiles.h"
#include "engine/workspace/Workspace.h"

namespace strativa {

namespace {

// The rows as read from the CSV text, shown as they are written: the table and the file
// never disagree on a digit.
class RowsModel : public QAbstractTableModel {
  public:
    // Header and rows are held by reference, not copied. They must outlive the model's use and
    // stay unchanged while a view shows them, since the model sends no change signals.
    RowsModel(QObject* parent, const QStringList& header, const std::vector<QStringList>& rows)
        : QAbstractTableModel(parent), header_(header), rows_(rows) {}

    int rowCount(const QModelIndex& parent) const override {
        // The table is flat: cells have no children, so a valid parent has no rows. columnCount
        // follows the same rule.
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(header_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) {
            return {};
        }
        if (role == Qt::DisplayRole) {
            const QStringList& row = rows_[static_cast<std::size_t>(index.row())];
            // A row with fewer cells than the header shows blanks at its end: under three
            // headings, a row of two cells has an empty third. Cells beyond the last heading are
            // not shown.
            return index.column() < row.size() ? row[index.column()] : QString();
        }
        if (role == Qt::TextAlignmentRole) {
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Horizontal headings come from the header list; other requests, such as row numbers or
        // fonts, go to the base class.
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section < header_.size()) {
            return header_[section];
        }
        return QAbstractTableModel::headerData(section, orientation, role);
    }

  private:
    const QStringList& header_;
    const std::vector<QStringList>& rows_;
};

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Buttons in a dialog are auto-default unless told otherwise, and pressing Enter could then
    // set one off, such as Save CSV.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// Keeps the CSV text whole for saving and splits a copy of it into header and rows for showing and
// copying. The split is at plain commas and line ends with no handling of quotes, so a cell must
// not contain either.
DataTableDialog::DataTableDialog(QWidget* parent, Desktop& desktop, const QString& title,
                                 std::string csv, const QString& suggestedName,
                                 std::string dataFile, Units graphUnits)
    : QDialog(parent),
      desktop_(desktop),
      csv_(std::move(csv)),
      suggestedName_(suggestedName),
      dataFile_(std::move(dataFile)),
      table_(new QTableView(this)) {
    setObjectName(QStringLiteral("DataTable"));
    setWindowTitle(title);
    // Empty lines are skipped, so the line end after the last row adds no blank row: a heading
    // line and one data line, each ended by a newline, give one row. Empty text leaves the table
    // without columns.
    const QStringList lines =
        QString::fromStdString(csv_).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!lines.isEmpty()) {
        header_ = lines.front().split(QLatin1Char(','));
        rows_.reserve(static_cast<std::size_t>(lines.size() - 1));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            rows_.push_back(lines[i].split(QLatin1Char(',')));
        }
    }

    // The readable headings are kept apart from header_, because copying uses the CSV's own column
    // names.
    for (const QString& column : header_) {
        shownHeader_ << ShownHeading(column, graphUnits);
    }
    table_->setObjectName(QStringLiteral("Table"));
    // The model refers to shownHeader_ and rows_ themselves, so both are filled before it is made
    // and are not changed afterwards.
    table_->setModel(new RowsModel(table_, shownHeader_, rows_));
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    // Every column as wide as its widest heading or number, so that no value is cut short; a
    // table wider than the window scrolls.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(false);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setAlternatingRowColors(true);

    auto* save = makeButton(this, "CmdSaveCsv", QStringLiteral("Save CSV"));
    auto* copyButton = makeButton(this, "CmdCopy", QStringLiteral("Copy"));
    auto* close = makeButton(this, "CmdClose", QStringLiteral("Close"));
    copyButton->setToolTip(QStringLiteral("Copy the table as tab-separated text"));
    connect(save, &QPushButton::clicked, this, &DataTableDialog::saveCsv);
    connect(copyButton, &QPushButton::clicked, this, &DataTableDialog::copy);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // The copy key does the same as the button: it takes the whole table, whichever rows are
    // selected.
    auto* copyKey = new QShortcut(QKeySequence::Copy, this);
    connect(copyKey, &QShortcut::activated, this, &DataTableDialog::copy);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(copyButton);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);

    // A long negative number stands in for a typical cell. This width only sizes the window; the
    // columns themselves fit their contents.
    const int columnWidth =
        table_->fontMetrics().horizontalAdvance(QStringLiteral("-0.00012345")) + 16;
    // The window can't shrink below four columns, or all of them if there are fewer, nor below 360
    // pixels. At 100 pixels a column, six columns give a minimum of 400 and two give 360. The
    // height leaves room for about eight rows and the buttons.
    setMinimumSize(
        std::max(360, std::min(4, int(header_.size())) * columnWidth),
        8 * table_->verticalHeader()->defaultSectionSize() + 2 * save->sizeHint().height());
    // The height of 600 stands only when there is no primary screen to measure.
    QSize size(static_cast<int>(header_.size()) * columnWidth + 40, 600);
    if (const QScreen* display = QGuiApplication::primaryScreen()) {
        const QRect available = display->availableGeometry();
        // The width is what the columns need, up to nine tenths of the screen, while the height is
        // set to three quarters in any case. With 1920 by 1040 available, the window is at most
        // 1728 wide and 780 high.
        size = size.boundedTo(QSize(available.width() * 9 / 10, available.height() * 3 / 4));
        size.setHeight(available.height() * 3 / 4);
    }
    // The minimum is applied last, so it wins over the screen's limits on a small display.
    resize(size.expandedTo(minimumSize()));
}

// Turns a CSV column name into a heading with its unit. Only the heading changes and no number is
// converted, so graphUnits must be the units the values are already in. Names are matched exactly,
// including case, and an unknown one is returned as it is.
QString DataTableDialog::ShownHeading(const QString& column, Units graphUnits) {
    const bool feet = graphUnits == Units::English;
    const QString stress = feet ? QStringLiteral("ton/ft") + QChar(0x00B2) : QStringLiteral("MPa");
    if (column == QLatin1String("index")) {
        return QStringLiteral("Reading");
    }
    if (column == QLatin1String("layer")) {
        return QStringLiteral("Layer");
    }
    if (column == QLatin1String("depth")) {
        return feet ? QStringLiteral("Depth (ft)") : QStringLiteral("Depth (m)");
    }
    if (column == QLatin1String("qc") || column == QLatin1String("fs") ||
        column == QLatin1String("qt") || column == QLatin1String("u2")) {
        // The name stays in front of the unit: qc becomes "qc (MPa)", or "qc (ton/ft²)" in English
        // units.
        return column + QStringLiteral(" (") + stress + QLatin1Char(')');
    }
    if (column == QLatin1String("ratio") || column == QLatin1String("Rf")) {
        return QStringLiteral("Rf (%)");
    }
    if (column == QLatin1String("sand") || column == QLatin1String("silt") ||
        column == QLatin1String("clay")) {
        // Only the first letter is raised: sand becomes "Sand (probability)".
        return column.left(1).toUpper() + column.mid(1) + QStringLiteral(" (probability)");
    }
    return column;
}

QString DataTableDialog::tabSeparated() const {
    // The CSV's own lines, tab-separated: the same headings and the same number texts.
    QString text = header_.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (const QStringList& row : rows_) {
        text += row.join(QLatin1Char('\t'));
        text += QLatin1Char('\n');
    }
    return text;
}

void DataTableDialog::copy() {
    QGuiApplication::clipboard()->setText(tabSeparated());
}

// Writes the CSV text exactly as the dialog received it, not rebuilt from the table, so its digits
// and headings are unchanged.
void DataTableDialog::saveCsv() {
    const std::optional<QString> chosen = desktop_.chooseSaveFile(
        this, QStringLiteral("Save CSV"), QStringLiteral("CSV Files (*.csv)"), suggestedName_);
    // No choice or an empty name counts as cancelling: nothing is written and no message appears.
    if (!chosen || chosen->isEmpty()) {
        return;
    }
    QString path = *chosen;
    // The extension is added before the target is checked, so the check and the write both work on
    // the final name. "table" becomes "table.csv", but "run.5" already has the suffix "5" and is
    // left alone.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".csv");
    }
    // A table saved over the sounding it comes from would lose the sounding.
    std::string target;
    // The check compares the choice with the sounding's data file and supplies the target used for
    // writing, so target is read only when the outcome is ok.
    WriteOutcome outcome = CheckChosenTarget(path, dataFile_, target);
    if (outcome.ok()) {
        outcome = WriteFileAtomically(target, csv_);
    }
    // A refused target and a failed write share one outcome, so this single message covers both
    // and gives the reason of whichever step failed.
    if (!outcome.ok()) {
        desktop_.showMessage(this, Message::Icon::Critical, Desktop::applicationTitle(),
                             QStringLiteral("The CSV file could not be written:\n") + path +
                                 QStringLiteral("\n\n") + QString::fromStdString(outcome.reason));
    }
}

}  // namespace strativa
