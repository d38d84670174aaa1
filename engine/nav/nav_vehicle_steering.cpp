// An agent that steers like a vehicle: it heads for its way at no more than its angular speed and moves only
// along its facing, so it turns on arcs; it slows before a bend to what the room round the bend allows, and
// when others have held it up for a while it backs off, its front swinging toward its way.
#include <algorithm>
#include <cmath>

#include "engine/core/transform.hpp"
#include "engine/nav/detail/nav_avoidance.hpp"
#include "engine/nav/detail/nav_flat.hpp"
#include "engine/nav/nav_mesh_agent.hpp"

namespace engine {
namespace {

constexpr float kBraking = 2.5f;              // it brakes this many times harder than it speeds up
constexpr float kSlowestTurningPart = 0.15f;  // of its wished speed, kept while it turns about
// Held up this long (plus a little more for some, so that a knot of them does not move as one), it backs off
// for a while.
constexpr float kPatience = 0.75f;
constexpr float kBackingOffTime = 1.5f;
constexpr float kBackingOffSpeed = 2.5f;

}  // namespace

float NavMeshAgent::bendLimit(const std::vector<Vector3>& way, Vector3& aim) const {
    if (way.size() < 3) return kNavInfinity;
    Vector3 in = flat(way[1] - way[0]), out = flat(way[2] - way[1]);
    float inLength = lengthXZ(in), outLength = lengthXZ(out);
    if (inLength <= 0 || outLength <= 0) return kNavInfinity;
    float half = std::acos(std::clamp(dotXZ(in, out) / (inLength * outLength), -1.0f, 1.0f)) / 2;
    // The widest arc that keeps within cornerClearance of the corner, and where it begins.
    float bulge = 1 / std::max(std::cos(half), 1e-4f) - 1;
    if (bulge < 1e-6f) return kNavInfinity;
    float bendRadius = std::max(cornerClearance, 0.0f) / bulge;
    float turnIn = bendRadius * std::tan(half);
    if (inLength <= turnIn) aim = way[2];
    float a = std::max(acceleration, 0.0f);
    return std::sqrt(a * bendRadius + 2 * a * std::max(inLength - turnIn, 0.0f));
}

void NavMeshAgent::drive(const Stride& s) {
    Vector3 aim = s.way.size() > 1 ? s.way[1] : state().end;
    if (backingOff_ > 0) return backOff(s, aim);
    Vector3 from = state().position;
    float limit = std::min(s.limit, bendLimit(s.way, aim));
    Vector3 toAim = flat(aim - state().position);
    float gap = lengthXZ(toAim);
    Vector3 wish = gap > 0 ? toAim * (limit / gap) : Vector3::zero();
    Vector3 chosen = avoid(s.mesh, wish, s.neighbours, s.count);
    float wishSpeed = lengthXZ(chosen);
    float target = 0;
    float yaw = state().yaw;
    if (wishSpeed > 1e-4f) {
        float turn = std::max(angularSpeed, 0.0f) * s.deltaTime;
        yaw += std::clamp(math::deltaAngle(yaw, headingOf(chosen)), -turn, turn);
        // Slow enough that the turn still left fits: the arc toward the aim, or room to turn about.
        float error = std::fabs(math::deltaAngle(yaw, headingOf(chosen))) * math::kDeg2Rad;
        float arc = error <= math::kPi / 2 ? gap / (2 * std::max(std::sin(error), 1e-3f))
                                           : std::min(gap / 2, std::max(cornerClearance, radius));
        float turnable = std::max(angularSpeed, 0.0f) * math::kDeg2Rad * arc;
        target = std::min(wishSpeed, std::max(turnable, wishSpeed * kSlowestTurningPart));
    }
    if (acceleration > 0)
        state().currentSpeed =
            state().currentSpeed < target
                ? std::min(target, state().currentSpeed + acceleration * s.deltaTime)
                : std::max(target, state().currentSpeed - kBraking * acceleration * s.deltaTime);
    else
        state().currentSpeed = target;
    float travel = std::min(state().currentSpeed * s.deltaTime, s.toStop);
    // Turning in place is kept when the step is not; when even that would touch someone, it waits as it is.
    Vector3 axis = facing(yaw);
    if (moveToward(s.mesh, state().position + axis * travel, axis, s.neighbours, s.count) ||
        moveToward(s.mesh, state().position, axis, s.neighbours, s.count))
        turnTo(yaw);
    state().velocity = (state().position - from) / s.deltaTime;
    if (state().velocity == Vector3::zero()) state().currentSpeed = 0;
    heldUp_ = limit > 0 && lengthXZ(state().velocity) < 0.05f * limit ? heldUp_ + s.deltaTime : 0;
    if (heldUp_ > kPatience + 0.15f * static_cast<float>(id().slot % 5)) {
        heldUp_ = 0;
        backingOff_ = kBackingOffTime;
    }
    place(true);
}

void NavMeshAgent::backOff(const Stride& s, Vector3 aim) {
    Vector3 from = state().position;
    backingOff_ -= s.deltaTime;
    float turn = std::max(angularSpeed, 0.0f) * 0.5f * s.deltaTime;
    float yaw =
        state().yaw +
        std::clamp(math::deltaAngle(state().yaw, headingOf(flat(aim - state().position))), -turn, turn);
    float back = std::min(kBackingOffSpeed, std::max(speed, 0.0f)) * s.deltaTime;
    Vector3 axis = facing(yaw);
    if (moveToward(s.mesh, state().position - axis * back, axis, s.neighbours, s.count)) turnTo(yaw);
    // Backed up against something, it drives on.
    if (Vector3::distance(state().position, from) < back * 0.5f) backingOff_ = 0;
    state().currentSpeed = 0;
    state().velocity = (state().position - from) / s.deltaTime;
    place(true);
}

}  // namespace engine
