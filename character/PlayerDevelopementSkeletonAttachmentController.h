// The skin attachments of the development screen's preview jumper: its skis go into the single
// "ski" slot, or into the plain ski slots of a skeleton that has no such slot.
#pragma once
#include "character/SkeletonAttachmentController.h"

class PlayerDevelopementSkeletonAttachmentController : public SkeletonAttachmentController {
  public:
    void Start() override { BuildSlotLists(!HasSlot("ski")); }
};
