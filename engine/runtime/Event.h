// Static events and listener lists: listeners may be added or removed while the event is raised.
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

    Id Add(Handler handler) {
        entries_.push_back({next_, std::move(handler), true});
        return next_++;
    }
    void Remove(Id id) {
        for (auto& e : entries_)
            if (e.id == id) e.live = false;
        if (depth_ == 0) Compact();
    }
    void Clear() {
        for (auto& e : entries_) e.live = false;
        if (depth_ == 0) Compact();
    }
    // Listeners added while raising are not called this time; removed ones are skipped at once.
    void Invoke(Args... args) {
        ++depth_;
        size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            if (!entries_[i].live) continue;
            Handler h = entries_[i].handler;  // the list may grow under us
            h(args...);
        }
        if (--depth_ == 0) Compact();
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& e : entries_) n += e.live;
        return n;
    }

private:
    struct Entry {
        Id id;
        Handler handler;
        bool live;
    };
    void Compact() { std::erase_if(entries_, [](const Entry& e) { return !e.live; }); }
    std::vector<Entry> entries_;
    Id next_ = 1;
    int depth_ = 0;
};

}  // namespace engine
