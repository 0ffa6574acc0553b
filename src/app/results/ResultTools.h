// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

#include "app/pages/PageLook.h"
#include "app/shell/AppContext.h"
#include "app/shell/Intent.h"
#include "app/widgets/DataTableDialog.h"
#include "engine/classification/methods/MethodResults.h"

class QToolButton;
class QWidget;

namespace strativa {

class ChartControl;
class ChartNavigator;
class Toolbar;

// What every result screen offers around its documented charts: exploring the charts
// (ChartNavigator), "Save Report" (all three pages in one PDF), "Lines only" (the lines without
// markers; remembered, and on by default above 1000 points), on the profile and classification
// screens "Table", on the classification screen "Stacked" (the soil-type probabilities as
// filled bands), the ground water table across the depth charts, the keys (Ctrl+P Print All,
// Ctrl+S Save PDF, Esc Back, F1 Help, Home full view) and the window's size.
class ResultTools : public QObject {
    Q_OBJECT

  public:
    // Method: one row per reading of the screen's own method results, as `classify` writes them.
    enum class Table { None, Readings, Layers, Method };

    // `stackable`: the chart the "Stacked" toggle acts on, or nullptr for none; `points`: the
    // number of points each chart shows; `results`: the method results a Method table shows.
    ResultTools(QWidget& screen, AppContext& context, Toolbar& toolbar,
                std::vector<ChartControl*> charts, Table table, ChartControl* stackable, int points,
                const MethodResults* results = nullptr);

    // The toolbar keys it adds.
    static const QString kTableKey;
    static const QString kReportKey;
    static const QString kLinesKey;
    static const QString kStackedKey;
    // The settings toggles it keeps.
    static inline const QString& kLinesSetting = strativa::kLinesSetting;
    static inline const QString& kStackedSetting = strativa::kStackedSetting;

    ChartNavigator& navigator() const { return *navigator_; }
    // The open table, or nullptr.
    DataTableDialog* table() const { return table_; }

    // The look the charts have now, for the pages drawn from the screen's results.
    ChartLook look() const;

    void openTable();
    void setLinesOnly(bool on);
    void setStacked(bool on);

  signals:
    // Help (F1); the screen passes it on as its own intent. "Save Report" is the screen's
    // toolbar intent SaveReport.
    void intent(strativa::Intent what);

  private:
    void onToolbar(const QString& key);
    void shortcut(const QKeySequence& keys, const char* name, const QString& toolbarKey);

    QWidget& screen_;
    AppContext& context_;
    Toolbar& toolbar_;
    std::vector<ChartControl*> charts_;
    Table tableKind_;
    const MethodResults* results_;
    ChartControl* stackable_;
    ChartNavigator* navigator_;
    ChartLook look_;
    QPointer<DataTableDialog> table_;
    QToolButton* linesButton_ = nullptr;
    QToolButton* stackedButton_ = nullptr;
};

}  // namespace strativa
