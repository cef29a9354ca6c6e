#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace swish {

// A list of listeners called in the order they were added. A listener may add or remove
// listeners of the same event while it runs; the change applies from the next invoke.
template <class... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint32_t;

    ListenerId addListener(Listener fn) {
        listeners_.push_back({nextId_, std::move(fn)});
        return nextId_++;
    }
    void removeListener(ListenerId id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const Entry& e : snapshot)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 1;
};

} // namespace swish
