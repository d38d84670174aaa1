// Ray, Plane and Rect.
#pragma once

#include "engine/math/vector.hpp"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();  // always unit length (normalised by the constructor)

    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_);
    Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
    Vector3 normal = Vector3::up();  // unit length
    float distance = 0;  // signed distance of the origin from the plane along -normal: dot(n, p) + d = 0

    Plane() = default;
    // Plane through `point` with the given normal (normalised here).
    Plane(Vector3 normal_, Vector3 point);
    Plane(Vector3 normal_, float distance_);

    float getDistanceToPoint(Vector3 point) const { return Vector3::dot(normal, point) + distance; }
    bool getSide(Vector3 point) const { return getDistanceToPoint(point) > 0; }
    Vector3 closestPointOnPlane(Vector3 point) const { return point - normal * getDistanceToPoint(point); }
    // Signed distance along the ray to the plane; 0 when the ray is parallel to it.
    float rayDistance(const Ray& ray) const;
    // True when the ray meets the plane in front of its origin; `enter` gets rayDistance either way.
    bool raycast(const Ray& ray, float& enter) const;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    Vector2 size() const { return {width, height}; }
    // Inclusive of the min edges, exclusive of the max edges.
    bool contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    friend bool operator==(const Rect& a, const Rect& b) = default;
};

}  // namespace engine
