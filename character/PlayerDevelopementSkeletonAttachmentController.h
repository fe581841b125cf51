// The skin attachments of the development screen's preview jumper, which has no plain ski slots.
#pragma once
#include "character/SkeletonAttachmentController.h"

class PlayerDevelopementSkeletonAttachmentController : public SkeletonAttachmentController {
  public:
    void Start() override { BuildSlotLists(false); }
};
