// Agent movement. Every frame the way ahead is pulled afresh from where the agent stands through the rest of
// its corridor, so being pushed aside never leaves it aiming through a wall. Walkers move along that way
// (speed is one value along it, so a corner is never cut off the mesh); vehicles steer
// (nav_vehicle_steering). Speed is limited near the end to what the acceleration can still brake from, and no
// step takes an agent closer to someone it would then touch.
#include "engine/nav/nav_mesh_agent.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "engine/core/engine_context.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/nav/detail/nav_avoidance.hpp"
#include "engine/nav/detail/nav_flat.hpp"
#include "engine/nav/detail/nav_funnel.hpp"
#include "engine/nav/nav_crowd.hpp"

namespace engine {
namespace {

constexpr std::size_t kWayPoints = 4;  // where it stands and the next three corners
constexpr int kMaxNeighbours = 8;
// Ends this close count as one, and a queue leaves this much room between those in it.
constexpr float kSameEnd = 3.0f;
constexpr float kQueueGap = 1.0f;

NavShape moved(NavShape shape, Vector3 centre, Vector3 axis) {
    shape.centre = centre;
    shape.axis = axis;
    return shape;
}

// Whether their bounding circles keep them apart, so the exact shapes need no look.
bool clearlyApart(const NavShape& a, const NavShape& b) {
    return lengthXZ(b.centre - a.centre) > a.radius + a.halfLength + b.radius + b.halfLength;
}

// Whether going from `now` to `after` takes it closer to a neighbour it would then touch. Two that overlap
// already (made in one place) may draw apart, though their shapes' gap tells nothing until they do.
bool closesIn(const NavShape& now, const NavShape& after, const NavNeighbour* neighbours, int count) {
    for (int i = 0; i < count; ++i) {
        NavShape other = neighbours[i].liveShape();
        if (clearlyApart(after, other)) continue;
        float gap = gapBetween(after, other);
        if (gap >= 0) continue;
        float before = gapBetween(now, other);
        if (gap < before &&
            !(before < 0 && lengthXZ(other.centre - after.centre) > lengthXZ(other.centre - now.centre)))
            return true;
    }
    return false;
}

// `move` without the parts that close in on neighbours it would touch, so it slides round them.
Vector3 keptClear(const NavShape& now, Vector3 move, Vector3 axis, const NavNeighbour* neighbours,
                  int count) {
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < count; ++i) {
            NavShape other = neighbours[i].liveShape();
            NavShape then = moved(now, now.centre + move, axis);
            if (clearlyApart(then, other)) continue;
            float after = gapBetween(then, other);
            if (after >= 0 || after >= gapBetween(now, other)) continue;
            Vector3 toward = flat(other.centre - now.centre);
            float gap = lengthXZ(toward);
            if (gap <= 1e-6f) continue;
            Vector3 normal = toward / gap;
            float closing = Vector3::dot(move, normal);
            if (closing > 0) move -= normal * closing;
        }
    return move;
}

// While agents step together, the states whose transforms are still to be written.
thread_local std::vector<NavAgentState*>* unplaced = nullptr;

// Quaternion::euler(0, yaw, 0), without working out the two turns about the other axes, which are none.
Quaternion yawRotation(float yaw) {
    double half = std::fmod(static_cast<double>(yaw), 360.0) * (std::numbers::pi / 180.0) / 2;
    return {0, static_cast<float>(std::sin(half)), 0, static_cast<float>(std::cos(half))};
}

void writeTransform(NavAgentState& s) {
    Transform& t = *s.transform;
    bool turned = s.turnedSincePlaced;
    s.turnedSincePlaced = false;
    // Mostly it goes straight on: a rotation it wrote for this yaw, that nobody changed since, is not worked
    // out and written again.
    if (turned && !(s.rotationPlaced && s.placedYaw == s.yaw && t.rotation() == s.placed)) {
        t.setPositionAndRotation(s.position, yawRotation(s.yaw));
        s.placed = t.rotation();
        s.placedYaw = s.yaw;
        s.rotationPlaced = true;
        return;
    }
    t.setPosition(s.position);
}

}  // namespace

void NavMeshAgent::stepAll(NavAgentStates& states, float deltaTime) {
    // Closed up even while time stands still: agents made and destroyed in a paused game must not grow it.
    states.compact([](NavAgentState& s, std::uint32_t slot) { s.agent->slot_ = slot; });
    if (!(deltaTime > 0)) return;
    thread_local std::vector<NavAgentState*> pending;
    pending.clear();
    unplaced = &pending;
    // Far enough ahead for an agent's or a transform's memory to arrive before its turn.
    constexpr std::uint32_t kAhead = 8;
    auto fetch = [](const void* at) {
        for (int line = 0; line < 4; ++line) __builtin_prefetch(static_cast<const char*>(at) + 64 * line);
    };
    const std::uint32_t count = states.size();
    for (std::uint32_t i = 0; i < count; ++i) {
        if (i + kAhead < count && states[i + kAhead].hasPath) fetch(states[i + kAhead].agent);
        // The portals beyond those copied into the state, read when the way runs on past them; the agent that
        // says where they are was asked for a while ago.
        if (i + kAhead / 2 < count && states[i + kAhead / 2].hasPath) {
            const NavAgentState& s = states[i + kAhead / 2];
            const std::vector<NavPortal>& portals = s.agent->portals_;
            std::size_t farFirst = s.corridorIndex + s.nearCount;
            if (farFirst < portals.size()) __builtin_prefetch(portals.data() + farFirst);
        }
        const NavAgentState& s = states[i];
        // Without a path a step does nothing; the same agents as the behaviours' update() would reach.
        if (!s.hasPath || !s.agent->isActiveAndEnabled() || !s.agent->started()) continue;
        s.agent->step(deltaTime);
    }
    unplaced = nullptr;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (i + kAhead < pending.size()) fetch(pending[i + kAhead]->transform);
        writeTransform(*pending[i]);
    }
}

void NavMeshAgent::describe(TypeInfo<NavMeshAgent>& t) {
    t.field("speed", &NavMeshAgent::speed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("length", &NavMeshAgent::length)
        .field("areaMask", &NavMeshAgent::areaMask)
        .field("isStopped", &NavMeshAgent::isStopped)
        .field("obstacleAvoidance", &NavMeshAgent::obstacleAvoidance)
        .field("vehicleSteering", &NavMeshAgent::vehicleSteering)
        .field("cornerClearance", &NavMeshAgent::cornerClearance)
        .field("keepRight", &NavMeshAgent::keepRight)
        .method("resetPath", &NavMeshAgent::resetPath);
}

NavMeshAgent::NavMeshAgent() {
    // Made outside a running engine (never in the game), it keeps its state to itself.
    EngineContext* context = currentContext();
    states_ = context ? context->obtain<NavCrowd>().states() : std::make_shared<NavAgentStates>();
    slot_ = states_->claim();
    state().agent = this;
}

NavMeshAgent::~NavMeshAgent() {
    states_->release(slot_);
}

void NavMeshAgent::onEnable() {
    NavCrowd::current().add(*this);
}

void NavMeshAgent::onDisable() {
    NavCrowd::current().remove(*this);
}

bool NavMeshAgent::avoidsOthers() const {
    return state().hasPath && !isStopped && obstacleAvoidance && isActiveAndEnabled();
}

NavShape NavMeshAgent::shapeAt(Vector3 centre, Vector3 axis) const {
    NavShape s;
    s.centre = centre;
    s.axis = axis;
    s.radius = std::max(radius, 0.0f);
    s.halfLength = std::max(length / 2 - s.radius, 0.0f);
    return s;
}

NavShape NavMeshAgent::shape() const {
    // On its way, it stands where its last step left it, which is where its transform is.
    if (state().hasPath) return shapeAt(state().position, state().facing);
    return shapeAt(transform().position(), facing(transform().eulerAngles().y));
}

bool NavMeshAgent::setDestination(Vector3 target) {
    NavMesh* mesh = NavMesh::current();
    if (!mesh) {
        log::warning(
            "NavMeshAgent on \"" + gameObject().path() +
            "\": no navigation mesh is active; enable a NavMeshSurface before setting a destination");
        return false;
    }
    return plan(*mesh, transform().position(), target);
}

bool NavMeshAgent::plan(const NavMesh& mesh, Vector3 from, Vector3 target) {
    NavMeshHit start, end;
    if (!mesh.findNearest(from, start, kSnapDistance, areaMask)) {
        log::warning("NavMeshAgent on \"" + gameObject().path() + "\" is not within " +
                     std::to_string(static_cast<int>(kSnapDistance)) +
                     " m of the navigation mesh (in its area mask); move it onto the mesh");
        resetPath();
        return false;
    }
    if (!mesh.findNearest(target, end, kSnapDistance, areaMask)) {
        resetPath();
        return false;
    }
    mesh.findPath(start.position, end.position, areaMask, path_);
    if (path_.status == NavPathStatus::Invalid) {
        resetPath();
        return false;
    }
    if (!state().hasPath) turnTo(transform().eulerAngles().y);
    corridor_ = path_.polygons;
    portals_.clear();
    state().way = {};
    for (std::size_t i = 0; i + 1 < corridor_.size(); ++i) {
        NavPortal portal;
        mesh.portal(corridor_[i], corridor_[i + 1], portal);
        portals_.push_back(narrowed(portal));
    }
    standAt(0);
    state().atEnd = false;
    state().position = path_.corners.front();
    destination_ = end.position;
    state().end = path_.corners.back();
    meshSerial_ = mesh.serial();
    state().hasPath = true;
    return true;
}

NavPortal NavMeshAgent::narrowed(NavPortal portal) const {
    float clearance = std::max(cornerClearance, 0.0f);
    if (clearance <= 0 && !keepRight) return portal;
    Vector3 span = portal.right - portal.left;
    float width = lengthXZ(span);
    if (width <= 0) return portal;
    // The part of the portal it may pass through, as distances from its left end; keeping right, it keeps
    // its whole width off the middle.
    float from = keepRight ? std::max(width / 2 + std::max(radius, 0.0f), clearance) : clearance;
    float to = width - clearance;
    if (from > to) from = to = std::clamp(width / 2, to, from);
    return {portal.left + span * (from / width), portal.left + span * (to / width)};
}

void NavMeshAgent::resetPath() {
    path_.clear();
    corridor_.clear();
    portals_.clear();
    state().way = {};
    state().hasPath = false;
    state().currentSpeed = 0;
    state().velocity = Vector3::zero();
}

bool NavMeshAgent::warp(Vector3 position) {
    resetPath();
    NavMesh* mesh = NavMesh::current();
    NavMeshHit hit;
    if (!mesh || !mesh->findNearest(position, hit, kSnapDistance, areaMask)) {
        log::warning("NavMeshAgent on \"" + gameObject().path() +
                     "\": no navigation mesh point near the warp target");
        return false;
    }
    state().position = hit.position;
    transform().setPosition(state().position);
    return true;
}

void NavMeshAgent::standAt(std::size_t corridorIndex) {
    NavAgentState& s = state();
    s.corridorIndex = corridorIndex;
    s.polygon = corridor_[corridorIndex];
    s.nearCount =
        static_cast<std::uint32_t>(std::min(NavAgentState::kNearPortals, portals_.size() - corridorIndex));
    std::copy_n(portals_.begin() + static_cast<std::ptrdiff_t>(corridorIndex), s.nearCount, s.near);
}

bool NavMeshAgent::wayAhead(std::vector<Vector3>& way, std::size_t count, NavFunnelMemo* memo) const {
    way.clear();
    const NavAgentState& s = state();
    std::size_t farFirst = s.corridorIndex + s.nearCount;
    if (memo) memo->firstPortal = s.corridorIndex;
    return pullString(s.position, s.end, {s.near, s.nearCount},
                      {portals_.data() + farFirst, portals_.size() - farFirst}, way, count, memo);
}

float NavMeshAgent::remainingDistance() const {
    if (!state().hasPath) return 0;
    thread_local std::vector<Vector3> way;
    wayAhead(way, static_cast<std::size_t>(-1));
    float total = 0;
    for (std::size_t i = 1; i < way.size(); ++i) total += Vector3::distance(way[i - 1], way[i]);
    return total;
}

bool NavMeshAgent::queuesAtEnd(const NavNeighbour* neighbours, int count) const {
    if (count == 0) return false;
    NavShape self = shapeAt(state().position, state().facing);
    NavShape end = self;
    end.centre = state().end;
    end.halfLength = 0;
    for (int i = 0; i < count; ++i) {
        const NavNeighbour& n = neighbours[i];
        if (!n.atEnd || gapBetween(self, n.shape) > kQueueGap) continue;
        if (lengthXZ(n.end - state().end) < kSameEnd || gapBetween(end, n.shape) < 0) return true;
    }
    return false;
}

Vector3 NavMeshAgent::avoid(const NavMesh& mesh, Vector3 wish, const NavNeighbour* neighbours, int count) {
    if (count == 0) {
        sampled_ = false;
        return wish;
    }
    const NavAvoider self = avoider(mesh);
    // While it meets someone the fan is sampled every other frame; in between the last choice holds, no
    // faster than the wish, unless the wish itself is clear by now.
    if (sampled_) {
        sampled_ = false;
        if (timeToContact(self, wish, neighbours, count) >= kAvoidanceHorizon) return wish;
        float now = lengthXZ(wish), before = lengthXZ(avoided_);
        return before > now ? avoided_ * (now / before) : avoided_;
    }
    avoided_ = avoidingVelocity(self, wish, neighbours, count);
    sampled_ = avoided_ != wish;
    return avoided_;
}

void NavMeshAgent::turnTo(float yaw) {
    state().yaw = yaw;
    state().facing = facing(yaw);
}

void NavMeshAgent::stand() {
    state().currentSpeed = 0;
    state().velocity = Vector3::zero();
}

void NavMeshAgent::step(float deltaTime) {
    if (!state().hasPath || !(deltaTime > 0)) return;
    NavMesh* mesh = NavMesh::current();
    if (!mesh || mesh->serial() != meshSerial_) {
        // The mesh under the path was replaced or removed: plan again on the one there is now.
        if (!mesh || !plan(*mesh, state().position, destination_)) {
            resetPath();
            return;
        }
    }
    if (isStopped) return stand();

    thread_local std::vector<Vector3> way;
    bool seesEnd = wayAhead(way, kWayPoints, &state().way);
    // What is left, exactly when the end is in view and at least that much otherwise.
    // Vector3::distance worked inline: it is called out of line, and this runs for every agent every frame.
    float left = seesEnd ? 0 : (way.back() - state().end).magnitude();
    for (std::size_t i = 1; i < way.size(); ++i) left += (way[i - 1] - way[i]).magnitude();
    float toStop = left - stoppingDistance;
    state().atEnd = toStop <= 0;
    if (state().atEnd) return stand();
    float limit = std::min(std::max(speed, 0.0f),
                           acceleration > 0 ? std::sqrt(2 * acceleration * toStop) : kNavInfinity);

    // Made once: filling in eight neighbours' defaults on every step was a quarter of the step's own work.
    thread_local NavNeighbour near[kMaxNeighbours];
    int count = obstacleAvoidance
                    ? NavCrowd::current().neighbours(*this, NavCrowd::lookRange(*this), near, kMaxNeighbours)
                    : 0;
    if (queuesAtEnd(near, count)) {
        state().atEnd = true;
        return stand();
    }
    Stride stride{*mesh, way, limit, toStop, near, count, deltaTime};
    if (vehicleSteering)
        drive(stride);
    else
        walk(stride);
}

NavAvoider NavMeshAgent::avoider(const NavMesh& mesh) const {
    return {shapeAt(state().position, state().facing),
            state().velocity,
            std::max(speed, 0.0f),
            vehicleSteering,
            &mesh,
            state().polygon,
            areaMask};
}

void NavMeshAgent::walk(const Stride& s) {
    Vector3 from = state().position;
    Vector3 next = s.way.size() > 1 ? s.way[1] : state().end;
    state().currentSpeed =
        acceleration > 0 ? std::min(s.limit, state().currentSpeed + acceleration * s.deltaTime) : s.limit;
    Vector3 toNext = flat(next - state().position);
    float gap = lengthXZ(toNext);
    Vector3 wish = gap > 0 ? toNext * (state().currentSpeed / gap) : Vector3::zero();
    Vector3 chosen = avoid(s.mesh, wish, s.neighbours, s.count);
    Vector3 direction;
    Vector3 target = state().position;
    if (chosen == wish) {
        // Along the way, round its corners within the frame.
        float travel = std::min(state().currentSpeed * s.deltaTime, s.toStop);
        for (std::size_t i = 1; travel > 0 && i < s.way.size(); ++i) {
            Vector3 toCorner = s.way[i] - target;
            float leg = toCorner.magnitude();
            if (leg > 0) direction = toCorner / leg;
            if (leg <= travel) {
                target = s.way[i];
                travel -= leg;
            } else {
                target += direction * travel;
                travel = 0;
            }
        }
    } else {
        state().currentSpeed = lengthXZ(chosen);
        direction = state().currentSpeed > 0 ? chosen / state().currentSpeed : Vector3::zero();
        target += direction * std::min(state().currentSpeed * s.deltaTime, s.toStop);
    }
    bool moved = moveToward(s.mesh, target, state().facing, s.neighbours, s.count);
    state().velocity =
        moved && chosen == wish ? direction * state().currentSpeed : (state().position - from) / s.deltaTime;
    face(direction, s.deltaTime);
}

bool NavMeshAgent::moveToward(const NavMesh& mesh, Vector3 target, Vector3 axis,
                              const NavNeighbour* neighbours, int count) {
    NavShape now = shapeAt(state().position, state().facing);
    Vector3 move = flat(target - state().position);
    if (count > 0) move = keptClear(now, move, axis, neighbours, count);
    int reached = -1;
    Vector3 next =
        mesh.moveAlongSurface(state().polygon, state().position, state().position + move, areaMask, reached);
    // Sliding along an edge can turn a step toward someone: then it waits.
    if (count > 0 && closesIn(now, moved(now, next, axis), neighbours, count)) return false;
    state().position = next;
    followCorridor(mesh, reached);
    return true;
}

void NavMeshAgent::followCorridor(const NavMesh& mesh, int polygon) {
    if (polygon < 0 || state().polygon == polygon) return;
    // It meets the corridor's polygons in order, so the one it stands on is one of the next few, or one just
    // behind when it was pushed back.
    constexpr std::size_t kLookAhead = 8, kLookBack = 2;
    std::size_t last = std::min(corridor_.size(), state().corridorIndex + kLookAhead + 1);
    for (std::size_t i = state().corridorIndex + 1; i < last; ++i)
        if (corridor_[i] == polygon) return standAt(i);
    for (std::size_t back = 1; back <= kLookBack && back <= state().corridorIndex; ++back)
        if (corridor_[state().corridorIndex - back] == polygon) return standAt(state().corridorIndex - back);
    // Pushed into a neighbour off the corridor: the corridor starts there now.
    NavPortal portal;
    if (mesh.portal(polygon, state().polygon, portal)) {
        std::size_t at = state().corridorIndex;
        state().way = {};
        if (at == 0) {
            corridor_.insert(corridor_.begin(), polygon);
            portals_.insert(portals_.begin(), narrowed(portal));
        } else {
            --at;
            corridor_[at] = polygon;
            portals_[at] = narrowed(portal);
        }
        return standAt(at);
    }
    if (!plan(mesh, state().position, destination_)) resetPath();
}

void NavMeshAgent::face(Vector3 direction, float deltaTime) {
    bool turned = direction.x != 0 || direction.z != 0;
    if (turned) {
        float turn = std::max(angularSpeed, 0.0f) * deltaTime;
        turnTo(state().yaw + std::clamp(math::deltaAngle(state().yaw, headingOf(direction)), -turn, turn));
    }
    place(turned);
}

void NavMeshAgent::place(bool turned) {
    NavAgentState& s = state();
    if (!s.transform) s.transform = &transform();
    s.turnedSincePlaced = s.turnedSincePlaced || turned;
    if (unplaced)
        unplaced->push_back(&s);
    else
        writeTransform(s);
}

}  // namespace engine
