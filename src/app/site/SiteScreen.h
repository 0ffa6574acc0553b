// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "app/pages/SitePage.h"
#include "app/shell/AppContext.h"
#include "app/shell/Intent.h"
#include "engine/site/Site.h"
#include "engine/site/SiteColumns.h"
#include "engine/site/SiteSection.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace strativa {

class SectionChart;
class SiteMap;
class Toolbar;

// A whole site: its soundings as a table (sort, filter, double-click opens one in the other
// screens), the positions the user may give those without one, the map with the section line
// and the band, the section and the section's data. The soundings are loaded and classified in
// the background, with the progress shown and Cancel offered; the page it prints is the one
// `strativa-cli site --pdf` writes.
class SiteScreen : public QWidget {
    Q_OBJECT

  public:
    explicit SiteScreen(AppContext& context);

    // What "Open Site" chose: "files" or "folder", then each path, all separated by NUL
    // characters (which no path holds). Loads the site; a site already shown stays when the
    // new one cannot be loaded or its loading is cancelled.
    void take(const std::string& chosen);
    void openFiles(const std::vector<std::string>& files);
    void openFolder(const QString& folder);

    bool loaded() const { return !site_.soundings.empty(); }
    const Site& site() const { return site_; }
    const SiteSection& section() const { return section_; }
    // The page as Print All and Save PDF draw it.
    const SitePageData& page() const { return page_; }

  signals:
    // OpenSounding (payload: the file, a NUL, the AGS4 location), Help, Closed.
    void intent(strativa::Intent what);

  private:
    void buildControls();
    void onToolbarClick(const QString& key);
    // Classifies every sounding of `site` by `method` (with the water table at `water` below
    // the surface in the chart depth unit, unset: each file's stated one) in the background;
    // false when the user cancelled. `done` of `total` are shown as done before it begins; it
    // reaches `done + total`.
    bool classify(const Site& site, const std::string& method, std::optional<double> water,
                  Units units, std::vector<SiteColumn>& columns, Desktop::Progress& progress,
                  std::size_t done, std::size_t total);
    // Classifies the site again by `method` and `water` and shows the section; false when the
    // user cancelled, and the section stays as it was.
    bool reclassify(const std::string& method, std::optional<double> water);
    void onMethodChosen(int index);
    void onWaterDepthEdited();
    void showSite();
    void fillSoundings();
    void fillPositions();
    void onPositionEdited(int row, int column);
    // Projects the site onto the line and shows the map, the section and its table again; with
    // `keepView` the map keeps the part of the site it shows.
    void project(bool keepView = true);
    void fillSectionTable();
    void onMapClicked(double x, double y);
    void onDrawToggled(bool drawing);
    void resetLine();
    void printPage();
    void savePdf();
    void saveCsv();

    AppContext& context_;
    Site site_;
    std::vector<SiteColumn> columns_;  // one per sounding of the site
    std::string method_;               // the method table's key the columns are classified by
    std::optional<double> water_;      // the water depth given; unset: each file's stated one
    Units units_ = Units::SI;          // the chart units the site was opened in
    QString depthUnit_;                // the chart depth unit the soundings are worked in
    std::size_t files_ = 0;            // how many files the site was asked for
    std::optional<std::vector<MapPoint>> line_;  // drawn by the user; unset: the fitted line
    std::vector<MapPoint> drawing_;              // the points clicked so far
    SiteSection section_;
    SitePageData page_;

    Toolbar* toolbar_ = nullptr;
    QLabel* summary_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QTableView* soundings_ = nullptr;
    QStandardItemModel* soundingsModel_ = nullptr;
    QSortFilterProxyModel* soundingsProxy_ = nullptr;
    QTableWidget* positions_ = nullptr;
    SiteMap* map_ = nullptr;
    QPushButton* drawButton_ = nullptr;
    QPushButton* resetButton_ = nullptr;
    QDoubleSpinBox* bandBox_ = nullptr;
    QLabel* lineLabel_ = nullptr;
    SectionChart* chart_ = nullptr;
    QLabel* verticalLabel_ = nullptr;
    QComboBox* methodBox_ = nullptr;
    QLabel* waterLabel_ = nullptr;
    QLineEdit* waterBox_ = nullptr;
    QTableWidget* sectionTable_ = nullptr;
    QPushButton* saveCsvButton_ = nullptr;
    bool filling_ = false;
};

}  // namespace strativa
