// Reads skeleton data from our own JSON format (see docs/engine/skeleton.md). A broken file gives
// null and a logged error, never a half-built skeleton.
#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

struct SkeletonJson {
    static std::shared_ptr<SkeletonData> Parse(std::string_view text, std::string_view name = "skeleton");
    static std::shared_ptr<SkeletonData> ReadFile(const std::filesystem::path& path);
};

}  // namespace engine
