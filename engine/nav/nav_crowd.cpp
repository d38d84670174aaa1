// The crowd's membership, its grid and the neighbour question.
#include "engine/nav/nav_crowd.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/engine_context.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/nav/detail/nav_avoidance.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/nav/nav_mesh_obstacle.hpp"

namespace engine {
namespace {

// Keeps the agents and obstacles by pointer and answers from a snapshot of them, sorted into a
// grid over XZ. Joining or leaving marks the snapshot dirty, and the next question rebuilds it, as
// does the first one in a new frame. A rebuild gathers shapes and velocities first, since the cell
// size and the search distance come from them, then files the entries by cell. Answers are copies
// as of that rebuild; only liveShape() goes back to the object itself.
constexpr int kMaxCells = 1 << 18;
// Sizes the fixed arrays in neighbours(), which cuts a larger `max` down to this.
constexpr int kMaxNeighbours = 16;
// Within this of touching, neighbours are ordered by their exact gap; farther, by their bounding circles.
constexpr float kExactWithin = 1.0f;
// Seconds at its top speed that an agent looks ahead for others.
constexpr float kLookAhead = 2.0f;

}  // namespace

// Follows a raw pointer, so the agent or obstacle must still exist, and one of the two must be
// set.
NavShape NavNeighbour::liveShape() const {
    return agent ? agent->shape() : obstacle->shape();
}

NavCrowd& NavCrowd::current() {
    return runningContext().obtain<NavCrowd>();
}

// With radius 0.5, no half length and speed 3 this is 2 * 0.5 + 3 * 2 = 7. A negative speed counts
// as 0.
float NavCrowd::lookRange(const NavMeshAgent& agent) {
    NavShape shape = agent.shape();
    return 2 * (shape.radius + shape.halfLength) + std::max(agent.speed, 0.0f) * kLookAhead;
}

void NavCrowd::afterUpdate(float deltaTime) {
    NavMeshAgent::stepAll(*states_, deltaTime);
}

void NavCrowd::add(NavMeshAgent& agent) {
    agents_.push_back(&agent);
    dirty_ = true;
}

// The snapshot still points at the agent until the rebuild that the dirty mark brings about.
void NavCrowd::remove(NavMeshAgent& agent) {
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
    dirty_ = true;
}

void NavCrowd::add(NavMeshObstacle& obstacle) {
    // The present place and time are the baseline for its velocity, which stays zero until a
    // refresh at a later time.
    obstacles_.push_back({&obstacle, obstacle.shape().centre, Time::time(), Vector3::zero()});
    dirty_ = true;
}

void NavCrowd::remove(NavMeshObstacle& obstacle) {
    obstacles_.erase(std::remove_if(obstacles_.begin(), obstacles_.end(),
                                    [&](const Obstacle& o) { return o.obstacle == &obstacle; }),
                     obstacles_.end());
    dirty_ = true;
}

void NavCrowd::refresh() {
    frame_ = Time::frameCount();
    dirty_ = false;
    entries_.clear();
    largestReach_ = 0;
    float look = 0;
    for (NavMeshAgent* agent : agents_) {
        NavNeighbour& e = entries_.emplace_back();
        e.shape = agent->shape();
        e.velocity = agent->velocity();
        e.avoids = agent->avoidsOthers();
        e.atEnd = agent->reachedEnd();
        e.end = agent->pathEnd();
        e.agent = agent;
        look = std::max(look, lookRange(*agent));
    }
    double now = Time::time();
    for (Obstacle& o : obstacles_) {
        NavNeighbour& e = entries_.emplace_back();
        e.shape = o.obstacle->shape();
        Vector3 at = e.shape.centre;
        // The average velocity since the last refresh: 0.5 units in 0.1 seconds gives 5. A second
        // refresh at the same time keeps the earlier value, as there is no time to divide by.
        if (now > o.lastTime) o.velocity = (at - o.last) / static_cast<float>(now - o.lastTime);
        o.last = at;
        o.lastTime = now;
        e.velocity = {o.velocity.x, 0, o.velocity.z};
        e.obstacle = o.obstacle;
    }
    for (const NavNeighbour& e : entries_)
        largestReach_ = std::max(largestReach_, e.shape.radius + e.shape.halfLength);
    // Cells as wide as an agent looks keep a question to three or four cells each way.
    cellSize_ = std::clamp(look, 2.0f, 64.0f);
    sortIntoCells();
}

void NavCrowd::sortIntoCells() {
    // Zero columns mean there is no grid, and neighbours() then finds nobody. The early returns
    // below rely on this.
    columns_ = rows_ = 0;
    cellStart_.clear();
    cellEntries_.clear();
    if (entries_.empty()) return;
    float minX = entries_[0].shape.centre.x, maxX = minX, minZ = entries_[0].shape.centre.z, maxZ = minZ;
    for (const NavNeighbour& e : entries_) {
        if (!e.shape.centre.isFinite()) continue;
        minX = std::min(minX, e.shape.centre.x);
        maxX = std::max(maxX, e.shape.centre.x);
        minZ = std::min(minZ, e.shape.centre.z);
        maxZ = std::max(maxZ, e.shape.centre.z);
    }
    if (!std::isfinite(maxX - minX) || !std::isfinite(maxZ - minZ)) return;
    // The added 1 gives a crowd on one spot a cell. Cells then double until the grid fits: 10000
    // by 10000 units at size 8 needs 1251 * 1251 cells, too many, and so is 626 * 626 at 16, but
    // 313 * 313 at 32 fits.
    auto count = [&](float extent) { return static_cast<int>(extent / cellSize_) + 1; };
    while (static_cast<long long>(count(maxX - minX)) * count(maxZ - minZ) > kMaxCells) cellSize_ *= 2;
    originX_ = minX;
    originZ_ = minZ;
    columns_ = count(maxX - minX);
    rows_ = count(maxZ - minZ);

    // A counting sort: each cell's count, then running totals so each cell ends where the next begins,
    // then the entries placed back to front so each cell's offset comes down to where it starts.
    std::vector<int>& cellOf = scratch_;
    // An entry left at -1 has no finite position and stays out of the grid.
    cellOf.assign(entries_.size(), -1);
    std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    // The extra offset lets the last cell find its end at `cell + 1` like the others.
    cellStart_.assign(cells + 1, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Vector3 p = entries_[i].shape.centre;
        if (!p.isFinite()) continue;
        int cx = std::min(static_cast<int>((p.x - originX_) / cellSize_), columns_ - 1);
        int cz = std::min(static_cast<int>((p.z - originZ_) / cellSize_), rows_ - 1);
        cellOf[i] = cz * columns_ + cx;
        ++cellStart_[static_cast<std::size_t>(cellOf[i])];
    }
    // Counts 2, 0, 1 become totals 2, 2, 3; after the placing below, the offsets read 0, 2, 2, 3.
    for (std::size_t c = 1; c < cells; ++c) cellStart_[c] += cellStart_[c - 1];
    cellStart_[cells] = cellStart_[cells - 1];
    cellEntries_.resize(static_cast<std::size_t>(cellStart_[cells]));
    for (std::size_t i = entries_.size(); i-- > 0;)
        if (cellOf[i] >= 0)
            cellEntries_[static_cast<std::size_t>(--cellStart_[static_cast<std::size_t>(cellOf[i])])] =
                static_cast<int>(i);
}

// Narrows in steps from cheap to costly: cells, then bounding circles, then the exact gap for
// those close by. `out` needs room for `max` entries.
int NavCrowd::neighbours(const NavMeshAgent& self, float range, NavNeighbour* out, int max) {
    assert(max <= kMaxNeighbours);
    max = std::min(max, kMaxNeighbours);
    if (dirty_ || frame_ != Time::frameCount()) refresh();
    if (columns_ == 0 || max <= 0) return 0;
    NavShape own = self.shape();
    Vector3 p = own.centre;
    float ownReach = own.radius + own.halfLength;
    // Entries are filed by their centres, so the search widens by the largest reach of all, or a
    // big neighbour whose edge is in range could be missed.
    float reach = range + ownReach + largestReach_;
    // Clamped while still a float, so a far-off value cannot overflow the int.
    auto cellIndex = [&](float v, float origin, int cells) {
        return static_cast<int>(
            std::clamp(std::floor((v - origin) / cellSize_), 0.0f, static_cast<float>(cells - 1)));
    };
    // Clamping would otherwise send a question from far outside the grid to its border cells for
    // nothing.
    if (!p.isFinite() || p.x + reach < originX_ || p.z + reach < originZ_ ||
        p.x - reach > originX_ + cellSize_ * static_cast<float>(columns_) ||
        p.z - reach > originZ_ + cellSize_ * static_cast<float>(rows_))
        return 0;
    int x0 = cellIndex(p.x - reach, originX_, columns_), x1 = cellIndex(p.x + reach, originX_, columns_);
    int z0 = cellIndex(p.z - reach, originZ_, rows_), z1 = cellIndex(p.z + reach, originZ_, rows_);

    // Kept nearest first by insertion: the lists are short.
    float gaps[kMaxNeighbours];
    int picked[kMaxNeighbours];
    int found = 0;
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            std::size_t cell = static_cast<std::size_t>(z * columns_ + x);
            for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                int index = cellEntries_[static_cast<std::size_t>(k)];
                const NavNeighbour& e = entries_[static_cast<std::size_t>(index)];
                if (e.agent == &self) continue;
                float dx = e.shape.centre.x - p.x, dz = e.shape.centre.z - p.z;
                float outside = range + ownReach + e.shape.radius + e.shape.halfLength;
                if (dx * dx + dz * dz > outside * outside) continue;
                float bound = std::sqrt(dx * dx + dz * dz) - ownReach - e.shape.radius - e.shape.halfLength;
                // The circles never overstate the gap, so once the list is full, a bound no better
                // than the worst kept gap rules the entry out without the exact test.
                if (found == max && bound >= gaps[max - 1]) continue;
                // Long shapes side by side are nearer than their bounding circles say; apart by more than
                // their widths, the circles order them well enough.
                float gap = bound > kExactWithin ? bound : gapBetween(own, e.shape);
                if (gap > range || (found == max && gap >= gaps[max - 1])) continue;
                // A full list gives up its farthest: with room for three, a gap of 2 turns 1, 3, 5
                // into 1, 2, 3.
                int at = found < max ? found++ : max - 1;
                while (at > 0 && gaps[at - 1] > gap) {
                    gaps[at] = gaps[at - 1];
                    picked[at] = picked[at - 1];
                    --at;
                }
                gaps[at] = gap;
                picked[at] = index;
            }
        }
    for (int i = 0; i < found; ++i) out[i] = entries_[static_cast<std::size_t>(picked[i])];
    return found;
}

}  // namespace engine
