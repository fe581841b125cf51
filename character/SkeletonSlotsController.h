// A demonstration: cycles the skeleton on its object through helmets, suits and skis 1 and 2.
#pragma once
#include "character/SkeletonAttachmentController.h"
#include "engine/scene/Routine.h"

// Awake fetches the attachment controller from the same object, so it must run before Start
// launches the endless coroutine that hands it one skin at a time.
class SkeletonSlotsController : public engine::Component {
  public:
    void Awake() override { attachmentsController = GetComponent<SkeletonAttachmentController>(); }
    void Start() override { StartCoroutine(Cycle()); }

    engine::Ref<SkeletonAttachmentController> attachmentsController;

  private:
    engine::Routine Cycle() {
        co_await engine::WaitForSeconds(0.5f);
        for (;;) {
            for (SkinParts part : {SkinParts::HELMET, SkinParts::TORSO, SkinParts::FOOT})
                for (int skin : {1, 2}) {
                    if (attachmentsController) attachmentsController->SetAttachment(skin, part);
                    // The only suspension inside the endless loop, so without it the coroutine
                    // would never give control back; one round is six steps, 3 seconds.
                    co_await engine::WaitForSeconds(0.5f);
                }
        }
    }
};
