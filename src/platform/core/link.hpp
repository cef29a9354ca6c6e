#pragma once
// A call from one subsystem into code that another subsystem provides: the one way across
// subsystems. Each subsystem declares its links in one header (`<folder>/<name>_links.hpp`);
// every link names the code that provides it and the code that calls it. Depends on the log.
#include "platform/core/log.hpp"

#include <cstddef>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace swish {

// The provider of a link whose system is not built yet; calling such a link logs once.
inline constexpr const char* kNotProvidedYet = "not provided yet";

// What every link knows of itself, for the log and for readers of the declaring header.
class LinkBase {
public:
    LinkBase(const char* name, const char* provider, const char* caller)
        : name_(name), provider_(provider), caller_(caller) {}

    const char* name() const { return name_; }
    const char* provider() const { return provider_; }
    const char* caller() const { return caller_; }
    // By its words, not its address: equal literals need not share one address.
    bool notProvidedYet() const { return std::string_view(provider_) == kNotProvidedYet; }
    virtual bool provided() const = 0;

protected:
    ~LinkBase() = default;

    // A link of a system not built yet answers with its fallback; the first call says so.
    void reportUnprovidedCall() const {
        if (!notProvidedYet() || reported_) return;
        reported_ = true;
        Log::info("link {} is not provided yet (called by {}); its fallback answers", name_,
                  caller_);
    }

private:
    const char* name_;
    const char* provider_;
    const char* caller_;
    mutable bool reported_ = false;
};

template <class Signature> class Link;

// A link returning R: the provider's function once one is provided, else the fallback. A provided
// function stays for the process; one that reaches a component checks that the component is there.
template <class R, class... A> class Link<R(A...)> : public LinkBase {
public:
    using Function = std::function<R(A...)>;
    using Fallback = std::conditional_t<std::is_void_v<R>, std::nullptr_t, R>;

    Link(const char* name, const char* provider, const char* caller, Fallback fallback = {})
        : LinkBase(name, provider, caller), fallback_(std::move(fallback)) {}

    void provide(Function fn) { fn_ = std::move(fn); }
    bool provided() const override { return bool(fn_); }

    R operator()(A... args) const {
        if (fn_) return fn_(std::forward<A>(args)...);
        reportUnprovidedCall();
        if constexpr (!std::is_void_v<R>) return fallback_;
    }

private:
    Function fn_;
    Fallback fallback_;
};

} // namespace swish
