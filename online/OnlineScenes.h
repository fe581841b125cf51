// The scenes and templates of online play, and its development previews.
#pragma once

namespace OnlineScenes {
inline constexpr const char* kSummaryPreview = "OnlineSummaryPreview";
void Register();
}  // namespace OnlineScenes
