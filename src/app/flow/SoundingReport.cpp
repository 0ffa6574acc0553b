/*
 * Collects the report pages from the screens in the registry, creating those not there yet, and
 * stops early when the classification or UVScreen did not load.
 */
#include "app/flow/SoundingReport.h"

#include "app/charts/ClassificationScreen.h"
#include "app/charts/ProfileScreen.h"
#include "app/charts/UVScreen.h"

namespace strativa {

SoundingReport::SoundingReport(Screens& screens) : screens_(screens) {
    // Asked before get(), which creates the screen and would make find() succeed.
    builtProfile_ = screens.find<ProfileScreen>() == nullptr;
    pages_.push_back(screens.get<ProfileScreen>().reportPage());

    builtClassification_ = screens.find<ClassificationScreen>() == nullptr;
    ClassificationScreen& classification = screens.get<ClassificationScreen>();
    if (!classification.loaded()) {
        failure_ = classification.failure();
        // Only one page is held here, so ok() is false; builtUV_ stays false and the destructor
        // leaves UVScreen alone.
        return;
    }
    pages_.push_back(classification.reportPage());

    builtUV_ = screens.find<UVScreen>() == nullptr;
    UVScreen& uv = screens.get<UVScreen>();
    if (!uv.loaded()) {
        failure_ = uv.failure();
        return;
    }
    pages_.push_back(uv.reportPage());
}

SoundingReport::~SoundingReport() {
    // Also runs after a failed load, since the constructor returned normally.
    if (builtUV_) {
        screens_.destroy<UVScreen>();
    }
    if (builtClassification_) {
        screens_.destroy<ClassificationScreen>();
    }
    if (builtProfile_) {
        screens_.destroy<ProfileScreen>();
    }
}

}  // namespace strativa
