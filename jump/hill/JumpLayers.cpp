/*
 * Gives the two ground layer numbers their names in the engine.
 */
#include "jump/hill/JumpLayers.h"

#include "engine/physics/LayerMask.h"

void JumpLayers::Register() {
    engine::LayerMask::SetLayerName(inrun, inrunName);
    engine::LayerMask::SetLayerName(slope, slopeName);
}
