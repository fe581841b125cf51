// Static events and listener lists: listeners may be added or removed while the event is raised.
#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

    Event() = default;
    Event(const Event& o) : entries_(o.entries_), next_(o.next_) {}
    Event& operator=(const Event& o) {
        entries_ = o.entries_;
        next_ = o.next_;
        return *this;
    }
    ~Event() { *alive_ = false; }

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
    // A listener may even destroy the event's owner: the raise then stops there.
    void Invoke(Args... args) {
        auto alive = alive_;
        ++depth_;
        size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            if (!entries_[i].live) continue;
            Handler h = entries_[i].handler;  // the list may grow under us
            h(args...);
            if (!*alive) return;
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
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
