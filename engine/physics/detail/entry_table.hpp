// The physics world's entries by handle key: found through a hash, walked as a flat list in key order, so
// that every run adds objects to Bullet (and so reports contacts) in the same order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

template <class Entry>
class EntryTable {
public:
    using List = std::vector<std::unique_ptr<Entry>>;

    Entry* find(std::uint64_t key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : it->second;
    }
    bool contains(std::uint64_t key) const { return index_.count(key) != 0; }

    // The entry under `key`, made (with its key set) when there is none.
    Entry& obtain(std::uint64_t key) {
        if (Entry* found = find(key)) return *found;
        auto entry = std::make_unique<Entry>();
        entry->key = key;
        Entry& made = *entry;
        index_.emplace(key, &made);
        // New handles mostly take fresh slots, so this is nearly always an append.
        auto at =
            std::upper_bound(list_.begin(), list_.end(), key,
                             [](std::uint64_t k, const std::unique_ptr<Entry>& e) { return k < e->key; });
        list_.insert(at, std::move(entry));
        return made;
    }

    // Drops the entries `gone` picks; `gone` sees each entry once, in key order.
    template <class Predicate>
    void eraseIf(Predicate gone) {
        auto kept = list_.begin();
        for (auto& entry : list_) {
            if (gone(*entry)) {
                index_.erase(entry->key);
                entry.reset();
            } else {
                *kept++ = std::move(entry);
            }
        }
        list_.erase(kept, list_.end());
    }

    void clear() {
        index_.clear();
        list_.clear();
    }

    typename List::iterator begin() { return list_.begin(); }
    typename List::iterator end() { return list_.end(); }
    typename List::const_iterator begin() const { return list_.begin(); }
    typename List::const_iterator end() const { return list_.end(); }

private:
    List list_;
    std::unordered_map<std::uint64_t, Entry*> index_;
};

}  // namespace engine
