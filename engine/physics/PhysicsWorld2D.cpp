/*
 * Runs the Box2D world and turns its contacts into enter and exit callbacks. Box2D contacts and
 * the separate test for kinematic triggers both feed one record per pair of colliders; a change
 * marks the pair dirty, and the end of the step compares its state with what was last reported.
 * Game code therefore runs after Box2D has finished stepping, when bodies may be created and
 * destroyed again. The layer matrix lives outside the world, so it outlasts a change of engine.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <set>

#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

// Owns the single world. The static flag registers the reset hook once per process; after a reset
// the slot is empty and current() can fill it again.
std::unique_ptr<PhysicsWorld2D>& slot() {
    static std::unique_ptr<PhysicsWorld2D> world;
    static bool hooked = [] {
        AddEngineResetHook([] { world.reset(); });
        return true;
    }();
    (void)hooked;
    return world;
}

// Bit b of row a: layers a and b do not touch.
std::array<std::uint32_t, LayerMask::kLayerCount>& ignoreMatrix() {
    static std::array<std::uint32_t, LayerMask::kLayerCount> m{};
    return m;
}

// The fixture's user data holds a raw pointer, so a collider has to stay alive as long as its
// fixtures do.
Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Shared by Box2D's contact filter and the kinematic trigger test, so both follow the same rules.
// Two colliders with the same negative group, say -2 and -2, do not touch whatever the matrix
// says; positive groups have no effect here.
bool ShouldTouch(const b2Fixture* fa, const b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return false;
    if (a->group() < 0 && a->group() == b->group()) return false;
    return !Physics2D::GetIgnoreLayerCollision(a->layer(), b->layer());
}

}  // namespace

// Box2D keeps raw pointers to this object for contacts, filtering and destruction. The joint
// farewell comes when a joint dies with one of its bodies; the hinge must then drop its pointer or
// it would destroy the joint a second time.
struct PhysicsWorld2D::Hooks : b2ContactListener, b2ContactFilter, b2DestructionListener {
    explicit Hooks(PhysicsWorld2D& w) : world(w) {}
    PhysicsWorld2D& world;
    void BeginContact(b2Contact* c) override { world.ContactBegan(c); }
    void EndContact(b2Contact* c) override { world.ContactEnded(c); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return ShouldTouch(a, b); }
    void SayGoodbye(b2Joint* joint) override {
        if (auto* owner = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) owner->Forget();
    }
    void SayGoodbye(b2Fixture*) override {}
};

PhysicsWorld2D& PhysicsWorld2D::current() {
    auto& w = slot();
    if (!w) {
        w = std::make_unique<PhysicsWorld2D>();
        Engine::current().AddSystem(w.get());
    }
    return *w;
}

PhysicsWorld2D* PhysicsWorld2D::existing() { return slot().get(); }

PhysicsWorld2D::PhysicsWorld2D()
    : world_(std::make_unique<b2World>(b2Vec2(Physics2D::defaultGravity.x, Physics2D::defaultGravity.y))),
      hooks_(std::make_unique<Hooks>(*this)) {
    world_->SetContactListener(hooks_.get());
    world_->SetContactFilter(hooks_.get());
    world_->SetDestructionListener(hooks_.get());
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Components still holding bodies (an engine torn down without destroying them) let go first.
    world_->SetContactListener(nullptr);
    // Members are destroyed in reverse order, which would take hooks_ before world_. Resetting
    // here lets the world go while the hooks it points to still exist.
    world_.reset();
}

Vector2 PhysicsWorld2D::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld2D::setGravity(Vector2 g) { world_->SetGravity({g.x, g.y}); }

int PhysicsWorld2D::bodyCount() const { return world_->GetBodyCount(); }
int PhysicsWorld2D::jointCount() const { return world_->GetJointCount(); }

// The world itself stays across scenes, so a gravity set by one scene has to be undone here.
void PhysicsWorld2D::SceneUnloading(const Scene&) { setGravity(Physics2D::defaultGravity); }

void PhysicsWorld2D::Add(Rigidbody2D* body) {
    if (std::find(bodies_.begin(), bodies_.end(), body) == bodies_.end()) bodies_.push_back(body);
}
void PhysicsWorld2D::Remove(Rigidbody2D* body) { std::erase(bodies_, body); }

void PhysicsWorld2D::Add(Collider2D* collider) {
    if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end()) colliders_.push_back(collider);
}

void PhysicsWorld2D::Remove(Collider2D* collider) {
    std::erase(colliders_, collider);
    // Our own overlaps of this collider end with it; Box2D reports its contacts itself.
    for (auto& [key, pair] : pairs_)
        if (pair.overlap && (key.first == collider->id() || key.second == collider->id())) {
            // The exit is not sent from here: the dirty pair is looked at in the next
            // DeliverCallbacks, and is dropped silently if the collider no longer exists by then.
            pair.overlap = false;
            MarkDirty(key, pair);
        }
}

void PhysicsWorld2D::QueueJoint(HingeJoint2D* joint) { pendingJoints_.emplace_back(joint); }
void PhysicsWorld2D::Forget(HingeJoint2D* joint) {
    // Also sweeps out queue entries whose hinge is already gone.
    std::erase_if(pendingJoints_, [joint](const Ref<HingeJoint2D>& j) { return j.get() == joint || !j; });
}

// Box2D filters a pair when its contact is made and does not notice a change in our matrix.
// Refiltering flags existing contacts for a new check and lets pairs that were rejected before be
// found again, both in the next step.
void PhysicsWorld2D::Refilter() {
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

// Finds or makes the record of a pair. The lower id comes first, so ids 9 and 4 give the key {4,
// 9} in either order. The swap acts on this function's own copies; the caller's a and b still
// follow fixtures A and B.
PhysicsWorld2D::Pair& PhysicsWorld2D::PairFor(Collider2D* a, Collider2D* b, Key& key) {
    if (b->id() < a->id()) std::swap(a, b);
    key = {a->id(), b->id()};
    Pair& p = pairs_[key];
    if (!p.a) {
        p.a = a;
        p.b = b;
    }
    return p;
}

void PhysicsWorld2D::MarkDirty(const Key& key, Pair& pair) {
    // The flag keeps each key in dirty_ once, however often the pair changes before delivery.
    if (pair.dirty) return;
    pair.dirty = true;
    dirty_.push_back(key);
}

void PhysicsWorld2D::ContactBegan(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;  // fixtures not made by our colliders
    Key key;
    Pair& pair = PairFor(a, b, key);
    // A pair can have several contacts, for example one per chain edge. Sliding from one edge to
    // the next takes the count 1, 2, 1, so the details of the first contact are kept and no exit
    // is seen in between.
    if (pair.contacts++ == 0 && !pair.reported) {
        pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        b2WorldManifold m;
        contact->GetWorldManifold(&m);
        // Box2D's normal points from A to B; ours from the other collider towards pair.a.
        float sign = pair.a.get() == a ? -1.0f : 1.0f;
        b2Body* bodyA = pair.a->body();
        b2Body* bodyB = pair.b->body();
        // Taken as b minus a to match the record, which is seen from pair.a; the mirrored copy for
        // the other side is made on delivery.
        b2Vec2 rel = bodyB->GetLinearVelocity() - bodyA->GetLinearVelocity();
        pair.info.collider = pair.b.get();
        pair.info.otherCollider = pair.a.get();
        pair.info.point = contact->GetManifold()->pointCount > 0 ? Vector2{m.points[0].x, m.points[0].y} : Vector2{};
        pair.info.normal = {m.normal.x * sign, m.normal.y * sign};
        pair.info.relativeVelocity = {rel.x, rel.y};
    }
    MarkDirty(key, pair);
}

// Runs inside the world step, but also when a body is disabled or a fixture destroyed between
// steps; such changes wait in dirty_ for the next delivery. Both colliders must still be alive, as
// their ids are read.
void PhysicsWorld2D::ContactEnded(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    Key key;
    Pair& pair = PairFor(a, b, key);
    if (pair.contacts > 0) --pair.contacts;
    MarkDirty(key, pair);
}

void PhysicsWorld2D::CreatePendingJoints() {
    if (pendingJoints_.empty()) return;
    // The queue is emptied before the loop, so a hinge queued meanwhile goes into a fresh list and
    // waits for the next step.
    auto pending = std::exchange(pendingJoints_, {});
    for (auto& j : pending)
        if (HingeJoint2D* joint = j.get(); joint && joint->isActiveAndEnabled()) joint->Create();
}

namespace {
// Broad-phase query that keeps the child index of each proxy (chains have one per edge).
struct OverlapQuery {
    const b2BroadPhase* broadPhase;
    const b2Fixture* fixture;
    int child;
    std::set<std::pair<std::uint64_t, std::uint64_t>>* found;
    // Called for each proxy whose stored box meets the query box. Returning true means "go on
    // searching", so rejected candidates return it too. ShouldTouch also turns away fixtures
    // without a collider, which the id lookup further down relies on.
    bool QueryCallback(int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* other = proxy->fixture;
        const b2Body* mine = fixture->GetBody();
        const b2Body* theirs = other->GetBody();
        if (theirs == mine || theirs->GetType() == b2_dynamicBody) return true;  // Box2D covers dynamic pairs
        if (!fixture->IsSensor() && !other->IsSensor()) return true;              // no solid kinematic contacts
        if (!ShouldTouch(fixture, other)) return true;
        if (!b2TestOverlap(fixture->GetShape(), child, other->GetShape(), proxy->childIndex, mine->GetTransform(),
                           theirs->GetTransform()))
            return true;
        std::uint64_t a = ColliderOf(fixture)->id(), b = ColliderOf(other)->id();
        // Ordered like the keys of pairs_, so two kinematic bodies that find each other, or
        // several chain edges, yield one entry.
        found->insert({std::min(a, b), std::max(a, b)});
        return true;
    }
};
}  // namespace

namespace {
// Exact test of two colliders without the broad phase or the body types. Pairs of solid fixtures
// are skipped, since at least one sensor is needed for a trigger. The boxes are compared first
// because the shape test costs more.
bool StillOverlapping(const Collider2D& a, const Collider2D& b) {
    for (b2Fixture* fa : a.fixtures())
        for (b2Fixture* fb : b.fixtures()) {
            if (!fa->IsSensor() && !fb->IsSensor()) continue;
            for (int ca = 0; ca < fa->GetShape()->GetChildCount(); ++ca)
                for (int cb = 0; cb < fb->GetShape()->GetChildCount(); ++cb)
                    if (b2TestOverlap(fa->GetAABB(ca), fb->GetAABB(cb)) &&
                        b2TestOverlap(fa->GetShape(), ca, fb->GetShape(), cb, fa->GetBody()->GetTransform(),
                                      fb->GetBody()->GetTransform()))
                        return true;
        }
    return false;
}
}  // namespace

// Rebuilds the set of kinematic trigger overlaps from scratch and compares it with the flags in
// pairs_: flags that are no longer found are cleared, new finds are set. It runs after the world
// step, so it sees the poses of this step.
void PhysicsWorld2D::TestKinematicTriggers() {
    std::set<Key> found;
    std::map<std::uint64_t, Collider2D*> byId;
    const b2BroadPhase& broadPhase = world_->GetContactManager().m_broadPhase;
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body();
        if (!body || body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                OverlapQuery q{&broadPhase, f, child, &found};
                broadPhase.Query(&q, f->GetAABB(child));
            }
    }
    for (auto& [key, pair] : pairs_)
        if (pair.overlap && !found.count(key)) {
            // A body that just became dynamic gets its Box2D contact a step late: hold on until then.
            if (pair.contacts == 0 && pair.a && pair.b && StillOverlapping(*pair.a, *pair.b)) continue;
            // If Box2D has taken the pair over, contacts is above 0 and the pair still counts as
            // touching, so clearing the flag causes no exit callback.
            pair.overlap = false;
            MarkDirty(key, pair);
        }
    if (found.empty()) return;
    for (Collider2D* c : colliders_) byId[c->id()] = c;
    for (const Key& k : found) {
        // operator[] yields null for an id that is not among the registered colliders; such pairs
        // are skipped below.
        Collider2D* a = byId[k.first];
        Collider2D* b = byId[k.second];
        if (!a || !b) continue;
        Key key;
        Pair& pair = PairFor(a, b, key);
        if (pair.overlap) continue;
        pair.overlap = true;
        pair.trigger = true;
        pair.info = {};
        MarkDirty(key, pair);
    }
}

namespace {
// Tells one side of a pair: the collider's own object and, if different, the object of its body.
// When both are the same object it is told once.
void Deliver(Collider2D* self, Collider2D* other, bool trigger, bool enter, const Collision2D& info) {
    GameObject* objects[2] = {self->gameObject(), nullptr};
    if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->gameObject() != objects[0]) objects[1] = rb->gameObject();
    for (GameObject* o : objects) {
        if (!o || !o->activeInHierarchy() || o->isDestroying()) continue;
        // Callbacks may add or destroy components, so the receivers are collected first as Refs
        // and checked again just before each call.
        std::vector<Ref<Component>> targets;
        for (auto& c : o->components())
            if (dynamic_cast<PhysicsCallbacks2D*>(c.get())) targets.emplace_back(c.get());
        for (auto& ref : targets) {
            Component* c = ref.get();
            if (!c || c->isDestroying()) continue;
            auto* h = dynamic_cast<PhysicsCallbacks2D*>(c);
            if (trigger)
                enter ? h->OnTriggerEnter2D(*other) : h->OnTriggerExit2D(*other);
            else
                enter ? h->OnCollisionEnter2D(info) : h->OnCollisionExit2D(info);
        }
    }
}
}  // namespace

// Works in two passes: first all state in pairs_ is settled and the changes copied out, then game
// code is called. Callbacks can thus destroy colliders or end contacts without disturbing a loop
// over pairs_; what they change lands in the new dirty_ list for the next step.
void PhysicsWorld2D::DeliverCallbacks() {
    struct Change {
        Ref<Collider2D> a, b;
        bool trigger, enter;
        Collision2D info;
    };
    std::vector<Change> changes;
    for (const Key& key : std::exchange(dirty_, {})) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        Pair& p = it->second;
        p.dirty = false;
        bool touching = p.contacts > 0 || p.overlap;
        // Only the net result counts: a pair that began and ended since the last delivery has
        // touching and reported both false and sends nothing.
        if (touching != p.reported) {
            p.reported = touching;
            changes.push_back({p.a, p.b, p.trigger, touching, p.info});
        }
        if (!touching) pairs_.erase(it);
    }
    for (auto& ch : changes) {
        Collider2D* a = ch.a.get();
        Collider2D* b = ch.b.get();
        if (!a || !b) continue;  // the other side is gone: nothing to report about
        // The record is seen from a. For b the two colliders change places and the normal and
        // velocity turn round, so (0, 1) becomes (0, -1).
        Collision2D mirrored = ch.info;
        std::swap(mirrored.collider, mirrored.otherCollider);
        mirrored.normal = -mirrored.normal;
        mirrored.relativeVelocity = -mirrored.relativeVelocity;
        Deliver(a, b, ch.trigger, ch.enter, ch.info);
        Deliver(b, a, ch.trigger, ch.enter, mirrored);
    }
}

void PhysicsWorld2D::PhysicsStep(float dt) {
    ++steps_;
    CreatePendingJoints();
    // The loops run over copies of the lists, so adding or removing a body or collider on the way
    // does not invalidate them.
    for (Rigidbody2D* rb : std::vector(bodies_)) rb->PullTransform();
    for (Collider2D* c : std::vector(colliders_)) c->PullTransform();
    world_->Step(dt, velocityIterations, positionIterations);
    for (Rigidbody2D* rb : std::vector(bodies_)) rb->PushTransform();
    TestKinematicTriggers();
    DeliverCallbacks();
}

RaycastHit2D PhysicsWorld2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) const {
    RaycastHit2D hit;
    Vector2 dir = direction.normalized();
    // Written as !(distance > 0) so that NaN is turned away along with zero and negative lengths.
    if (dir == Vector2{} || !(distance > 0)) return hit;
    // The default distance is infinite, which would make the end point of the ray infinite or NaN.
    distance = std::min(distance, 1.0e6f);
    struct Closest : b2RayCastCallback {
        int mask;
        RaycastHit2D* hit;
        float length;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            Collider2D* c = ColliderOf(f);
            // For Box2D, -1 means "ignore this fixture and go on".
            if (!c || !LayerMask::Contains(mask, c->layer())) return -1;
            if (f->IsSensor() && !Physics2D::queriesHitTriggers) return -1;
            *hit = {c, {p.x, p.y}, {n.x, n.y}, fraction * length, fraction};
            // Returning the fraction cuts the ray off at this hit. Later reports can only be
            // nearer, so the last one written is the closest.
            return fraction;
        }
    } cb;
    // The cast starts a hair behind the origin, so a ray from a point that rounding left just
    // under a one-sided surface still finds that surface (at distance 0).
    constexpr float kBackOff = 0.005f;
    cb.mask = layerMask;
    cb.hit = &hit;
    cb.length = distance + kBackOff;
    b2Vec2 p1(origin.x - dir.x * kBackOff, origin.y - dir.y * kBackOff);
    b2Vec2 p2(origin.x + dir.x * distance, origin.y + dir.y * distance);
    world_->RayCast(&cb, p1, p2);
    if (hit) {
        // Takes the added start length out again. With distance 10 the ray is 10.005 long; a hit
        // at fraction 0.5 lies at 5.0025, giving distance 4.9975 and fraction 0.49975. Hits inside
        // the added stretch become 0.
        hit.distance = std::max(0.0f, hit.distance - kBackOff);
        hit.fraction = hit.distance / distance;
    }
    return hit;
}

// The facade.
Vector2 Physics2D::gravity() { return PhysicsWorld2D::current().gravity(); }
void Physics2D::setGravity(Vector2 g) { PhysicsWorld2D::current().setGravity(g); }

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return PhysicsWorld2D::current().Raycast(origin, direction, distance, layerMask);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= LayerMask::kLayerCount || layerB < 0 || layerB >= LayerMask::kLayerCount) {
        Debug::LogError("IgnoreLayerCollision: layer out of range");
        return;
    }
    auto& m = ignoreMatrix();
    // Both rows are written to keep the matrix symmetric: ignoring layers 3 and 5 sets bit 5 of
    // row 3 and bit 3 of row 5, so a lookup works in either order.
    auto set = [ignore](std::uint32_t& row, int bit) { row = ignore ? row | (1u << bit) : row & ~(1u << bit); };
    set(m[layerA], layerB);
    set(m[layerB], layerA);
    if (auto* w = PhysicsWorld2D::existing()) w->Refilter();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    // Layers out of range count as not ignored, so their colliders still touch.
    if (layerA < 0 || layerA >= LayerMask::kLayerCount || layerB < 0 || layerB >= LayerMask::kLayerCount) return false;
    return (ignoreMatrix()[layerA] >> layerB) & 1u;
}

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }
int RaycastHit2D::layer() const { return collider ? collider->layer() : -1; }

Rigidbody2D* Collision2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
GameObject* Collision2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }

}  // namespace engine
