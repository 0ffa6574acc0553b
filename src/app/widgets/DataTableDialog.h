// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/workspace/Units.h"

class QPushButton;
class QTableView;

namespace strativa {

class Desktop;

// The numbers of a result screen as a table: the readings of the profile screen or the layers
// of the classification screen, exactly as the command-line tool writes them. "Save CSV"
// (CmdSaveCsv) writes those bytes to a file, "Copy" (CmdCopy) puts the table on the clipboard
// as tab-separated lines that paste into a spreadsheet, "Close" (CmdClose) closes it.
class DataTableDialog : public QDialog {
    Q_OBJECT

  public:
    // `csv`: a header line and one line per row, comma-separated; `suggestedName` is offered
    // by the save dialog; `dataFile` (the loaded sounding) is never written over.
    // The columns are headed with their units in `graphUnits` ("Depth (m)", "qc (MPa)").
    DataTableDialog(QWidget* parent, Desktop& desktop, const QString& title, std::string csv,
                    const QString& suggestedName, std::string dataFile, Units graphUnits);

    // A CSV column's heading on the screen: its quantity with the unit it is in.
    static QString ShownHeading(const QString& column, Units graphUnits);

    const std::string& csv() const { return csv_; }
    // The table as tab-separated text: the header line, then a line per row.
    QString tabSeparated() const;

    void saveCsv();
    void copy();

    QTableView* table() const { return table_; }

  private:
    Desktop& desktop_;
    std::string csv_;
    QString suggestedName_;
    std::string dataFile_;
    QStringList header_;
    QStringList shownHeader_;
    std::vector<QStringList> rows_;
    QTableView* table_;
};

}  // namespace strativa
