// The online rooms' status line on the series summary: its glass and countdown badge show only while
// it has something to say, so a cleared wait text leaves no empty bar with a blank badge.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class SummaryStatusBar : public engine::Component {
public:
    void LateUpdate() override;
    std::unique_ptr<engine::Component> Clone() const override;

private:
    void Find();
    engine::Ref<engine::Text> status_, timer_;
    engine::Ref<engine::Image> badge_;
};
