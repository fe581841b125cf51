/*
 * Builds a set of hinged physics bodies from a skeleton's current pose and then feeds their motion
 * back into the bones. Apply creates the limbs under one root object and registers Pose on the
 * animation's UpdateWorld event. Each time that event fires, Pose blends the bones from the
 * animated pose toward the bodies by mix. Remove undoes all of it, and also runs on destruction
 * and before a repeated Apply, so at most one set of bodies and one listener are held at a time.
 */
#include "engine/skeleton/SkeletonRagdoll2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {
namespace {
// Counts down from -1, so each Apply gets a fresh negative group that its own limbs share and no
// other ragdoll has.
int NextGroup() {
    static int group = 0;
    return --group;
}
}  // namespace

void SkeletonRagdoll2D::Apply() {
    // Remove also puts mix back to 1, so a value meant for the new ragdoll has to be set after
    // Apply.
    if (active_) Remove();
    animation_ = GetComponent<SkeletonAnimation>();
    Skeleton* skeleton = animation_ ? animation_->skeleton() : nullptr;
    if (!skeleton) {
        Debug::LogError("SkeletonRagdoll2D on '" + name() + "' needs a SkeletonAnimation with a skeleton");
        return;
    }
    Bone* start = startingBoneName.empty() ? skeleton->rootBone() : skeleton->FindBone(startingBoneName);
    if (!start) {
        Debug::LogError("SkeletonRagdoll2D on '" + name() + "': no bone '" + startingBoneName + "'");
        return;
    }
    // The limbs are placed from world transforms, so these must match the bones' current local
    // pose first.
    skeleton->UpdateWorldTransform();
    GameObject* root = GameObject::Create(kRootName, transform());
    root->layer = colliderLayer;
    // Unit scale in the scene, so the limbs are sized in metres whatever the skeleton's scale.
    Vector3 s = transform()->lossyScale();
    // Cancels the inherited scale: under a scale of 2 the root gets 0.5, which multiplies out to
    // 1. A zero scale has no inverse and is left at 1 to avoid dividing by it.
    auto inv = [](float v) { return v != 0 ? 1.0f / v : 1.0f; };
    root->transform()->setLocalScale({inv(s.x), inv(s.y), 1});
    root_ = root;
    int group = NextGroup();
    std::map<const Bone*, int> depth;
    for (auto& owned : skeleton->bones()) {
        Bone* bone = owned.get();
        bool isStart = bone == start;
        // This depends on parents coming before their children in bones(). A stopped bone gets no
        // body, so its children fail this test too and the whole branch stays animated.
        bool underRagdoll = bone->parent() && bodies_.count(bone->parent());
        if (!isStart && !underRagdoll) continue;
        if (std::find(stopBoneNames.begin(), stopBoneNames.end(), bone->name()) != stopBoneNames.end()) continue;
        int level = isStart ? 0 : depth[bone->parent()] + 1;
        depth[bone] = level;

        Vector3 from = animation_->BoneWorldPosition(*bone);
        Vector3 to = transform()->TransformPoint(bone->LocalToWorld({bone->data().length, 0}));
        // A bone of zero or tiny length still gets a box, at least as long as it is thick.
        float length = std::max(Vector3::Distance(from, to), thickness);

        GameObject* limb = GameObject::Create(bone->name(), root->transform());
        limb->layer = colliderLayer;
        limb->transform()->setPosition({from.x, from.y, from.z});
        limb->transform()->setEulerZ(animation_->BoneWorldRotation(*bone));
        auto* rb = limb->AddComponent<Rigidbody2D>();
        // With a root mass of 20 and a falloff of 0.4 the levels weigh 20, 8 and 3.2.
        rb->setMass(rootMass * std::pow(massFalloffFactor, float(level)));
        rb->setGravityScale(gravityScale);
        auto* box = limb->AddComponent<BoxCollider2D>();
        box->setFriction(friction);
        box->setGroup(group);
        // The limb's origin is the bone's joint, so the box is shifted by half its length to run
        // from the joint to the tip.
        box->setOffset({length / 2, 0});
        box->setSize({length, thickness});
        if (!isStart) {
            auto* hinge = limb->AddComponent<HingeJoint2D>();
            hinge->connectedBody = bodies_[bone->parent()];
            hinge->setUseLimits(true);
            hinge->setLimits({-rotationLimit, rotationLimit});
        } else {
            rootBody_ = rb;
        }
        bodies_[bone] = rb;
    }
    // The callback holds a bare this, so the listener must be taken off before the component goes;
    // OnDestroy does that through Remove.
    listener_ = animation_->UpdateWorld.Add([this](SkeletonAnimation& a) { Pose(a); });
    active_ = true;
}

void SkeletonRagdoll2D::Remove() {
    if (!active_) return;
    active_ = false;
    if (animation_ && listener_) animation_->UpdateWorld.Remove(listener_);
    listener_ = 0;
    if (GameObject* root = root_.get()) Destroy(root);
    root_.reset();
    bodies_.clear();
    rootBody_.reset();
    mix = 1;
}

void SkeletonRagdoll2D::OnDestroy() { Remove(); }

Rigidbody2D* SkeletonRagdoll2D::RootRigidbody() const { return rootBody_.get(); }

// Null when the bone has no limb, as with a stopped bone or after Remove, or when its body no
// longer exists.
Rigidbody2D* SkeletonRagdoll2D::GetRigidbody(const std::string& boneName) const {
    for (auto& [bone, rb] : bodies_)
        if (bone->name() == boneName) return rb.get();
    return nullptr;
}

void SkeletonRagdoll2D::SetSkeletonPosition(Vector3 worldPosition) {
    GameObject* root = root_.get();
    if (!root) {
        transform()->setPosition(worldPosition);
        return;
    }
    // The root is a child of the object being moved and would travel with it, so its scene
    // position is saved and put back, and the limbs below it stay put.
    Vector3 keep = root->transform()->position();
    transform()->setPosition(worldPosition);
    root->transform()->setPosition(keep);
}

void SkeletonRagdoll2D::Pose(SkeletonAnimation& animation) {
    Skeleton* skeleton = animation.skeleton();
    if (!skeleton || !active_) return;
    float m = Mathf::Clamp01(mix);
    Transform* t = transform();
    // Parents first: each bone's local pose comes from its body through its parent's final pose.
    for (auto& owned : skeleton->bones()) {
        Bone* bone = owned.get();
        auto it = bodies_.find(bone);
        if (it != bodies_.end() && m > 0) {
            if (Rigidbody2D* rb = it->second.get()) {
                Vector3 p = t->InverseTransformPoint(rb->transform()->position());
                float worldRot = rb->transform()->eulerZ() - t->eulerZ();
                Vector2 local = bone->WorldToParent({p.x, p.y});
                float rot = bone->WorldToLocalRotation(worldRot);
                bone->x += (local.x - bone->x) * m;
                bone->y += (local.y - bone->y) * m;
                // Turns the short way round: from 170 to -170 the difference is 20, so a mix of
                // 0.5 gives 180 and not 0.
                bone->rotation += Mathf::DeltaAngle(bone->rotation, rot) * m;
            }
        }
        // Runs for bones without a body as well, because a parent moved by its body changes their
        // world transform, and the next children convert through it.
        bone->UpdateWorldTransform();
    }
}

namespace {
// Holds a Ref and tests it after each wait, so the routine ends quietly if the component is
// destroyed midway. Easing from 1 to 0 over 2 seconds gives 0.75 after half a second. A duration
// of 0 or less skips the loop and sets the target without waiting for a frame.
Routine Mix(Ref<SkeletonRagdoll2D> self, float target, float duration) {
    if (!self) co_return;
    float from = self->mix;
    float elapsed = 0;
    while (elapsed < duration) {
        co_await NextFrame{};
        if (!self) co_return;
        elapsed += Time::deltaTime();
        self->mix = Mathf::Lerp(from, target, duration > 0 ? elapsed / duration : 1);
    }
    self->mix = target;
}
}  // namespace

Routine SkeletonRagdoll2D::SmoothMix(float target, float duration) { return Mix(this, target, duration); }

}  // namespace engine
