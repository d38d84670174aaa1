// Greedy merging in passes: each polygon joins the neighbour across its longest mergeable edge, once per
// pass, until a pass merges nothing.
#include "engine/nav/detail/nav_polygon_merge.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace engine {
namespace {

// Reduces the polygon count by joining neighbours of equal area that lie in one plane, as long as
// the result stays convex and within kMaxMergedVertices. Input polygons become pieces with
// counter-clockwise rings and upward normals. Each pass maps directed edges to their pieces, finds
// neighbours through the reversed edge and merges pairs; the surviving rings then replace the
// polygons, while the vertices stay as they are.
float crossXZ(Vector3 u, Vector3 v) {
    return u.x * v.z - u.z * v.x;
}

// The plane is normal · p = offset. An absorbed piece is only marked dead, so that indices into
// the list stay valid.
struct Piece {
    std::vector<int> ring;  // counter-clockwise in (x, z)
    int area = 0;
    Vector3 normal;
    float offset = 0;
    bool alive = true;
};

// Direction matters: (1, 2) and (2, 1) give different keys. Two counter-clockwise neighbours walk
// their shared edge in opposite directions, so looking up the reverse finds the other side.
std::uint64_t directedKey(int a, int b) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

// Two pieces that share more than one edge join into a ring that doubles back on itself; that is refused
// along with rings that turn the wrong way.
bool convexXZ(const std::vector<int>& ring, const std::vector<Vector3>& v) {
    std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (ring[i] == ring[j]) return false;
    for (std::size_t i = 0; i < n; ++i) {
        Vector3 a = v[static_cast<std::size_t>(ring[i])], b = v[static_cast<std::size_t>(ring[(i + 1) % n])],
                c = v[static_cast<std::size_t>(ring[(i + 2) % n])];
        Vector3 ab = b - a, bc = c - b;
        // Scaling by both lengths makes this a limit on the sine of the turn, the same for small
        // and large polygons.
        float tolerance = 1e-5f * ab.magnitude() * bc.magnitude();
        float turn = crossXZ(ab, bc);
        // A straight corner passes only if it goes on forward. Edges (2, 0) and (3, 0) have turn 0
        // and dot 6 and are kept; (2, 0) and (-3, 0) have dot -6 and are refused, as is an edge of
        // no length.
        if (turn < -tolerance || (turn <= tolerance && ab.x * bc.x + ab.z * bc.z <= 0)) return false;
    }
    return true;
}

// `p` walks a -> b at pEdge and `q` walks b -> a at qEdge; the result walks p from b round to a, then q's
// vertices between a and b.
std::vector<int> joined(const std::vector<int>& p, std::size_t pEdge, const std::vector<int>& q,
                        std::size_t qEdge) {
    // With p = {0, 1, 2} at edge 1 and q = {2, 1, 3} at edge 0, p gives 2, 0, 1 and q adds 3: the
    // ring 2, 0, 1, 3. The shared ends appear once, hence the size less 2.
    std::vector<int> ring;
    ring.reserve(p.size() + q.size() - 2);
    for (std::size_t k = 0; k < p.size(); ++k) ring.push_back(p[(pEdge + 1 + k) % p.size()]);
    for (std::size_t k = 2; k < q.size(); ++k) ring.push_back(q[(qEdge + k) % q.size()]);
    return ring;
}

}  // namespace

void mergeCoplanarPolygons(NavMeshData& data) {
    const auto& v = data.vertices;
    std::vector<Piece> pieces;
    pieces.reserve(data.polygons.size());
    for (const NavPolygon& polygon : data.polygons) {
        Piece piece;
        piece.ring = polygon.indices.items();
        piece.area = polygon.area;
        bool valid = piece.ring.size() >= 3;
        for (int i : piece.ring) valid = valid && i >= 0 && static_cast<std::size_t>(i) < v.size();
        if (!valid) continue;  // the bake reports it
        float twiceArea = 0;
        Vector3 normal;
        for (std::size_t i = 0; i < piece.ring.size(); ++i) {
            Vector3 a = v[static_cast<std::size_t>(piece.ring[i])];
            Vector3 b = v[static_cast<std::size_t>(piece.ring[(i + 1) % piece.ring.size()])];
            twiceArea += crossXZ(a, b);
            // Summing over all edges gives a normal even when the first corners are in line or the
            // ring isn't quite flat.
            normal +=
                Vector3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
        }
        // A negative sum means clockwise in (x, z). The normal needs no matching change, as it is
        // turned upward by itself below.
        if (twiceArea < 0) std::reverse(piece.ring.begin(), piece.ring.end());
        piece.normal = normal.normalized();
        if (piece.normal.y < 0) piece.normal = -piece.normal;
        piece.offset = Vector3::dot(piece.normal, v[static_cast<std::size_t>(piece.ring[0])]);
        pieces.push_back(std::move(piece));
    }

    // Normals may differ by about 0.8 degrees and plane offsets by 0.001 units.
    constexpr float kSamePlaneCos = 0.9999f;
    constexpr float kSamePlaneOffset = 1e-3f;
    std::unordered_map<std::uint64_t, std::pair<int, std::size_t>> edges;
    // Each merge kills one piece, so the passes come to an end. The map is rebuilt every time
    // because merging changes rings and edge positions.
    for (bool merged = true; merged;) {
        merged = false;
        edges.clear();
        for (int p = 0; p < static_cast<int>(pieces.size()); ++p) {
            const Piece& piece = pieces[static_cast<std::size_t>(p)];
            if (!piece.alive) continue;
            for (std::size_t e = 0; e < piece.ring.size(); ++e)
                edges[directedKey(piece.ring[e], piece.ring[(e + 1) % piece.ring.size()])] = {p, e};
        }
        // A merged piece sits out the rest of the pass: the map still holds edge positions of its
        // old ring, which joined would misread.
        std::vector<bool> used(pieces.size(), false);
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            Piece& piece = pieces[p];
            if (!piece.alive || used[p]) continue;
            std::vector<int> best;
            std::size_t bestOther = 0;
            float bestLength = -1;
            for (std::size_t e = 0; e < piece.ring.size(); ++e) {
                int a = piece.ring[e], b = piece.ring[(e + 1) % piece.ring.size()];
                auto it = edges.find(directedKey(b, a));
                if (it == edges.end()) continue;
                auto [other, otherEdge] = it->second;
                const Piece& q = pieces[static_cast<std::size_t>(other)];
                if (static_cast<std::size_t>(other) == p || !q.alive ||
                    used[static_cast<std::size_t>(other)] || q.area != piece.area ||
                    Vector3::dot(q.normal, piece.normal) < kSamePlaneCos ||
                    std::fabs(q.offset - piece.offset) > kSamePlaneOffset)
                    continue;
                // Both shared corners are counted twice, so two quads make 4 + 4 - 2 = 6 vertices.
                if (piece.ring.size() + q.ring.size() - 2 > static_cast<std::size_t>(kMaxMergedVertices))
                    continue;
                float length =
                    Vector3::distance(v[static_cast<std::size_t>(a)], v[static_cast<std::size_t>(b)]);
                // Tested before the costlier join and convexity check; on equal lengths the
                // earlier edge stays.
                if (length <= bestLength) continue;
                std::vector<int> ring = joined(piece.ring, e, q.ring, otherEdge);
                if (!convexXZ(ring, v)) continue;
                best = std::move(ring);
                bestOther = static_cast<std::size_t>(other);
                bestLength = length;
            }
            if (bestLength < 0) continue;
            piece.ring = std::move(best);
            pieces[bestOther].alive = false;
            used[p] = used[bestOther] = true;
            merged = true;
        }
    }

    data.polygons.clear();
    for (const Piece& piece : pieces)
        if (piece.alive) data.polygons.push_back({List<int>(piece.ring), piece.area});
}

}  // namespace engine
