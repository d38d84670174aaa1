// ObjectSystem: the edit history — one list of snapshots of every edited object, oldest first, with the
// 1-based position of the current one. New snapshots go right after the current one; the ones redo would
// reach move along and stay reachable.
#pragma once

#include <deque>

#include "editing/object_info.hpp"

namespace editing {

class ObjectSystem {
public:
    // A deque grows by fixed blocks, so a long history never holds twice the room it needs.
    std::deque<ObjectInfo> StoredObj;
    int _spot = 1;

    // Snapshots `gameObj`; when it differs from the current snapshot it goes in after position `spot` and
    // becomes current.
    void Store(engine::GameObject& gameObj, int spot);
    // Whether `obj` differs from the snapshot at 1-based position `spot`.
    bool IsNew(const ObjectInfo& obj, int spot) const;
    // The 1-based position of a snapshot put in after position `set`.
    int SetSpot(int set) const;
    // Puts the object of the snapshot at 0-based `Slot` back as recorded; a destroyed object is skipped.
    void Call(int Slot);
    // A new scene object built from the snapshot at 0-based `Slot`; the history does not change. None, after
    // a log line, for a slot outside the history.
    engine::GameObject* CreateObj(int Slot);

    // The snapshot of `gameObj` as it is now.
    static ObjectInfo snapshot(engine::GameObject& gameObj);
};

}  // namespace editing
