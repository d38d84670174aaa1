// The sampled choice of an avoiding velocity, and the contact times it is judged by.
#include "engine/nav/detail/nav_avoidance.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/functions.hpp"
#include "engine/nav/detail/nav_flat.hpp"
#include "engine/nav/nav_mesh.hpp"

namespace engine {
namespace {

constexpr float kWishWeight = 2.0f;      // straying from the wished velocity
constexpr float kCurrentWeight = 0.75f;  // changing the present one
constexpr float kSideWeight = 0.75f;     // turning left
constexpr float kContactWeight = 2.5f;   // touching someone soon
constexpr float kEdgeLookAhead = 1.0f;   // seconds ahead that running off the mesh counts

// Headings in degrees off the wished one, to the right positive; speeds as parts of the wished one. A vehicle
// swerves less (a sharp turn would leave it across the road) and brakes rather than creeps.
constexpr std::array<float, 11> kTurns = {0, 15, -15, 30, -30, 50, -50, 75, -75, 110, -110};
constexpr std::size_t kVehicleTurns = 7;
constexpr std::array<float, 3> kSpeeds = {1.0f, 0.66f, 0.33f};
constexpr std::array<float, 2> kVehicleSpeeds = {1.0f, 0.5f};
constexpr int kMaxAvoided = 16;  // neighbours weighed at most

float crossXZ(Vector3 a, Vector3 b) {
    return a.x * b.z - a.z * b.x;
}

// The smallest t >= 0 at which |d - w t| = reach, for `d` outside that reach; the horizon when there is none.
float circleContact(Vector3 d, Vector3 w, float reach) {
    float b = dotXZ(d, w);  // positive while closing in
    float a = dotXZ(w, w);
    if (b <= 0 || a < 1e-9f) return kAvoidanceHorizon;
    float discriminant = b * b - a * (dotXZ(d, d) - reach * reach);
    if (discriminant < 0) return kAvoidanceHorizon;
    return std::clamp((b - std::sqrt(discriminant)) / a, 0.0f, kAvoidanceHorizon);
}

float pointSegmentDistance(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    float length2 = dotXZ(ab, ab);
    float t = length2 > 0 ? std::clamp(dotXZ(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return lengthXZ(p - (a + ab * t));
}

float segmentDistance(Vector3 a0, Vector3 a1, Vector3 b0, Vector3 b1) {
    Vector3 a = a1 - a0, b = b1 - b0;
    float denominator = crossXZ(a, b);
    if (std::fabs(denominator) > 1e-9f) {
        float s = crossXZ(b0 - a0, b) / denominator, t = crossXZ(b0 - a0, a) / denominator;
        if (s >= 0 && s <= 1 && t >= 0 && t <= 1) return 0;
    }
    // Apart, two segments in a plane come closest at an end of one of them.
    return std::min({pointSegmentDistance(a0, b0, b1), pointSegmentDistance(a1, b0, b1),
                     pointSegmentDistance(b0, a0, a1), pointSegmentDistance(b1, a0, a1)});
}

// When point `o`, moving at `w`, first comes within `reach` of segment s0-s1 (it starts farther away).
float pointCapsuleContact(Vector3 o, Vector3 w, Vector3 s0, Vector3 s1, float reach) {
    float earliest = std::min(circleContact(s0 - o, w, reach), circleContact(s1 - o, w, reach));
    Vector3 span = s1 - s0;
    float length = lengthXZ(span);
    if (length <= 0) return earliest;
    Vector3 along = span / length, across{-along.z, 0, along.x};
    float side = dotXZ(o - s0, across), closing = dotXZ(w, across);
    // The flat side it faces, reached while it is still beside the segment.
    float toward = side > 0 ? -closing : closing;
    if (toward > 0) {
        float t = (std::fabs(side) - reach) / toward;
        float at = dotXZ(o - s0, along) + dotXZ(w, along) * t;
        if (t >= 0 && at >= 0 && at <= length) earliest = std::min(earliest, t);
    }
    return earliest;
}

Vector3 endA(const NavShape& s) {
    return s.centre - s.axis * s.halfLength;
}
Vector3 endB(const NavShape& s) {
    return s.centre + s.axis * s.halfLength;
}

// Seconds until `a`, moving at `w` against a standing `b` that is `gap` away, first touches it.
float shapeContact(const NavShape& a, const NavShape& b, float gap, Vector3 w) {
    Vector3 d = b.centre - a.centre;
    if (gap < 0) return dotXZ(d, w) > 0 ? 0.0f : kAvoidanceHorizon;
    float reach = a.radius + b.radius;
    // Their bounding circles first: most neighbours are not on the way at all.
    if (circleContact(d, w, reach + a.halfLength + b.halfLength) >= kAvoidanceHorizon &&
        lengthXZ(d) >= reach + a.halfLength + b.halfLength)
        return kAvoidanceHorizon;
    if (a.halfLength <= 0 && b.halfLength <= 0) return circleContact(d, w, reach);
    Vector3 a0 = endA(a), a1 = endB(a), b0 = endA(b), b1 = endB(b);
    return std::min({pointCapsuleContact(a0, w, b0, b1, reach), pointCapsuleContact(a1, w, b0, b1, reach),
                     pointCapsuleContact(b0, w * -1.0f, a0, a1, reach),
                     pointCapsuleContact(b1, w * -1.0f, a0, a1, reach)});
}

// A neighbour that can matter within the horizon, with what every candidate velocity is judged against.
struct Relevant {
    const NavNeighbour* neighbour;
    float gap;    // edge to edge now
    bool shared;  // both avoid: each does half
};

// The neighbours ahead of `self` that someone moving at up to `speed` could reach within the horizon.
int relevantNeighbours(const NavAvoider& self, float speed, const NavNeighbour* neighbours, int count,
                       Relevant* out) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const NavNeighbour& n = neighbours[i];
        // Those behind it are theirs to avoid, as in traffic. Two that are each ahead of the other and both
        // avoid take half the turn each: each counts on the other doing its part.
        Vector3 d = n.shape.centre - self.shape.centre;
        if (dotXZ(d, self.shape.axis) < 0) continue;
        bool shared = n.avoids && dotXZ(d, n.shape.axis) < 0;
        float closing = (shared ? 2 * speed + lengthXZ(self.velocity) : speed) + lengthXZ(n.velocity);
        float bound =
            lengthXZ(d) - self.shape.radius - self.shape.halfLength - n.shape.radius - n.shape.halfLength;
        if (bound > closing * kAvoidanceHorizon) continue;
        // Only a neighbour about to be touched needs its exact gap: apart, the bound serves as well.
        out[kept++] = {&n, bound > 1 ? bound : gapBetween(self.shape, n.shape), shared};
    }
    return kept;
}

float earliestContact(const NavAvoider& self, Vector3 velocity, const Relevant* relevant, int count) {
    float earliest = kAvoidanceHorizon;
    for (int i = 0; i < count && earliest > 0; ++i) {
        const NavNeighbour& n = *relevant[i].neighbour;
        Vector3 w = relevant[i].shared ? velocity * 2 - self.velocity - n.velocity : velocity - n.velocity;
        earliest = std::min(earliest, shapeContact(self.shape, n.shape, relevant[i].gap, w));
    }
    return earliest;
}

// `v` turned about y by kTurns[k], to the right (seen from above) for positive angles.
Vector3 turned(Vector3 v, std::size_t k) {
    static const auto table = [] {
        std::array<std::pair<float, float>, kTurns.size()> sinCos{};
        for (std::size_t i = 0; i < kTurns.size(); ++i)
            sinCos[i] = {std::sin(kTurns[i] * math::kDeg2Rad), std::cos(kTurns[i] * math::kDeg2Rad)};
        return sinCos;
    }();
    auto [s, c] = table[k];
    return {v.x * c + v.z * s, 0, v.z * c - v.x * s};
}

}  // namespace

float gapBetween(const NavShape& a, const NavShape& b) {
    return segmentDistance(endA(a), endB(a), endA(b), endB(b)) - a.radius - b.radius;
}

float timeToContact(const NavAvoider& self, Vector3 velocity, const NavNeighbour* neighbours, int count) {
    Relevant relevant[kMaxAvoided];
    int kept =
        relevantNeighbours(self, lengthXZ(velocity), neighbours, std::min(count, kMaxAvoided), relevant);
    return earliestContact(self, velocity, relevant, kept);
}

Vector3 avoidingVelocity(const NavAvoider& self, Vector3 wish, const NavNeighbour* neighbours, int count) {
    float wishSpeed = lengthXZ(wish);
    if (wishSpeed < 1e-4f || count == 0) return wish;
    Relevant relevant[kMaxAvoided];
    int kept = relevantNeighbours(self, wishSpeed, neighbours, std::min(count, kMaxAvoided), relevant);
    if (earliestContact(self, wish, relevant, kept) >= kAvoidanceHorizon) return wish;

    float scale = 1 / std::max(self.maxSpeed, wishSpeed);
    // `leaves`: when a heading at `v` runs off the mesh, on the horizon's scale; it counts like touching
    // someone.
    auto penalty = [&](Vector3 v, float turn, float leaves) {
        float t = std::min(earliestContact(self, v, relevant, kept), leaves);
        return kWishWeight * lengthXZ(v - wish) * scale +
               kCurrentWeight * lengthXZ(v - self.velocity) * scale +
               kSideWeight * std::max(-turn, 0.0f) / 110 + kContactWeight / (0.1f + t / kAvoidanceHorizon);
    };
    Vector3 direction = Vector3{wish.x, 0, wish.z} / wishSpeed;
    Vector3 best = Vector3::zero();
    float bestPenalty = penalty(best, 0, kAvoidanceHorizon);
    std::size_t turns = self.vehicle ? kVehicleTurns : kTurns.size();
    for (std::size_t k = 0; k < turns; ++k) {
        float turn = kTurns[k];
        Vector3 heading = turned(direction, k);
        // How much of what the wished speed covers in a second lies on the mesh along this heading (the
        // wished one heads for the way, which lies on it): a swerve is a short thing, so only an edge that
        // near counts.
        float along = 1;
        if (self.mesh && self.polygon >= 0 && turn != 0)
            self.mesh->raycast(self.polygon, self.shape.centre,
                               self.shape.centre + heading * (wishSpeed * kEdgeLookAhead), self.areaMask,
                               along);
        const float* parts = self.vehicle ? kVehicleSpeeds.data() : kSpeeds.data();
        std::size_t partCount = self.vehicle ? kVehicleSpeeds.size() : kSpeeds.size();
        for (const float* part = parts; part != parts + partCount; ++part) {
            Vector3 v = heading * (wishSpeed * *part);
            float reachesEdge = along / *part;  // seconds, against kEdgeLookAhead
            float leaves = reachesEdge < kEdgeLookAhead ? reachesEdge / kEdgeLookAhead * kAvoidanceHorizon
                                                        : kAvoidanceHorizon;
            if (float p = penalty(v, turn, leaves); p < bestPenalty) {
                bestPenalty = p;
                best = v;
            }
        }
    }
    return best;
}

}  // namespace engine
