#include "engine/classification/LayerGeometry.h"

#include <cmath>

namespace strativa {

float LayerThickness(const Workspace& ws) {
    return ws.FileUnits == kFileUnitsEnglish ? 0.328f : 0.1f;
}

float GridOrigin(const Workspace& ws, float dz) {
    const float d1 = ws.Depth(1);
    return d1 <= dz ? 0.0f : d1;
}

double LayerCountExact(const Workspace& ws, float dz) {
    const double last = ws.Depth(ws.NumPoints);
    const double origin = GridOrigin(ws, dz);
    return std::floor((last - origin) / static_cast<double>(dz));
}

}  // namespace strativa
