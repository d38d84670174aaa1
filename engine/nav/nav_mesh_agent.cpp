// Agent movement along a string-pulled path: speed is a single value along the path (so the agent never
// leaves the mesh at a corner), limited near the end to what the acceleration can still brake from.
#include "engine/nav/nav_mesh_agent.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

void NavMeshAgent::describe(TypeInfo<NavMeshAgent>& t) {
    t.field("speed", &NavMeshAgent::speed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("areaMask", &NavMeshAgent::areaMask)
        .field("isStopped", &NavMeshAgent::isStopped)
        .method("resetPath", &NavMeshAgent::resetPath);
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
    if (!hasPath_) yaw_ = transform().eulerAngles().y;
    tail_.assign(path_.corners.size(), 0);
    for (std::size_t i = path_.corners.size() - 1; i-- > 0;)
        tail_[i] = tail_[i + 1] + Vector3::distance(path_.corners[i], path_.corners[i + 1]);
    position_ = path_.corners.front();
    destination_ = end.position;
    nextCorner_ = 1;
    corridorIndex_ = 0;
    meshSerial_ = mesh.serial();
    hasPath_ = true;
    return true;
}

void NavMeshAgent::resetPath() {
    path_.clear();
    tail_.clear();
    hasPath_ = false;
    currentSpeed_ = 0;
    velocity_ = Vector3::zero();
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
    position_ = hit.position;
    transform().setPosition(position_);
    return true;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_) return 0;
    if (nextCorner_ >= path_.corners.size()) return 0;
    return Vector3::distance(position_, path_.corners[nextCorner_]) + tail_[nextCorner_];
}

void NavMeshAgent::update() {
    step(Time::deltaTime());
}

void NavMeshAgent::step(float deltaTime) {
    if (!hasPath_ || !(deltaTime > 0)) return;
    NavMesh* mesh = NavMesh::current();
    if (!mesh || mesh->serial() != meshSerial_) {
        // The mesh under the path was replaced or removed: plan again on the one there is now.
        if (!mesh || !plan(*mesh, position_, destination_)) {
            resetPath();
            return;
        }
    }
    if (isStopped) {
        currentSpeed_ = 0;
        velocity_ = Vector3::zero();
        return;
    }
    float toStop = remainingDistance() - stoppingDistance;
    if (toStop <= 0) {
        currentSpeed_ = 0;
        velocity_ = Vector3::zero();
        return;
    }
    float brakeLimit = acceleration > 0 ? std::sqrt(2 * acceleration * toStop) : kNavInfinity;
    float limit = std::min(std::max(speed, 0.0f), brakeLimit);
    currentSpeed_ = acceleration > 0 ? std::min(limit, currentSpeed_ + acceleration * deltaTime) : limit;
    float travel = std::min(currentSpeed_ * deltaTime, toStop);

    Vector3 direction;
    const auto& corners = path_.corners;
    while (travel > 0 && nextCorner_ < corners.size()) {
        Vector3 toCorner = corners[nextCorner_] - position_;
        float gap = toCorner.magnitude();
        if (gap > 0) direction = toCorner / gap;
        if (gap <= travel) {
            position_ = corners[nextCorner_++];
            travel -= gap;
        } else {
            position_ += direction * travel;
            travel = 0;
        }
    }
    velocity_ = direction * currentSpeed_;
    followSurface(*mesh);

    Transform& t = transform();
    if (direction.x != 0 || direction.z != 0) {
        float heading = std::atan2(direction.x, direction.z) * math::kRad2Deg;
        float turn = std::max(angularSpeed, 0.0f) * deltaTime;
        yaw_ += std::clamp(math::deltaAngle(yaw_, heading), -turn, turn);
        t.setPositionAndRotation(position_, Quaternion::euler(0, yaw_, 0));
    } else {
        t.setPosition(position_);
    }
}

void NavMeshAgent::followSurface(const NavMesh& mesh) {
    // The agent meets the corridor's polygons in order, so the one it stands on is the current one or
    // one of the next few.
    constexpr std::size_t kLookAhead = 8;
    const auto& corridor = path_.polygons;
    for (std::size_t i = corridorIndex_; i < corridor.size() && i < corridorIndex_ + kLookAhead; ++i) {
        if (mesh.containsXZ(corridor[i], position_.x, position_.z)) {
            corridorIndex_ = i;
            position_.y = mesh.heightOn(corridor[i], position_.x, position_.z);
            return;
        }
    }
    if (int polygon = mesh.polygonAt(position_, areaMask); polygon >= 0)
        position_.y = mesh.heightOn(polygon, position_.x, position_.z);
}

}  // namespace engine
