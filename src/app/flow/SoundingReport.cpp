#include "app/flow/SoundingReport.h"

#include "app/charts/ClassificationScreen.h"
#include "app/charts/ProfileScreen.h"
#include "app/charts/UVScreen.h"

namespace strativa {

SoundingReport::SoundingReport(AppContext& context) : context_(context) {
    Screens& screens = context_.screens;
    builtProfile_ = screens.find<ProfileScreen>() == nullptr;
    pages_.push_back(screens.get<ProfileScreen>().reportPage());

    builtClassification_ = screens.find<ClassificationScreen>() == nullptr;
    ClassificationScreen& classification = screens.get<ClassificationScreen>();
    if (!classification.loaded()) {
        failure_ = classification.failure();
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
    Screens& screens = context_.screens;
    if (builtUV_) {
        screens.destroy<UVScreen>();
    }
    if (builtClassification_) {
        screens.destroy<ClassificationScreen>();
    }
    if (builtProfile_) {
        screens.destroy<ProfileScreen>();
    }
}

}  // namespace strativa
