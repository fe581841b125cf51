// The object templates of training and the tutorial: the wind panel and its button, the two
// practice summaries and the three lesson overlays.
#pragma once

namespace PracticeTemplates {

void Register();

}  // namespace PracticeTemplates
