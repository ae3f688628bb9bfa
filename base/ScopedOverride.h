#pragma once

#include <utility>

namespace kit {

/// Replaces one process-wide default while it lives (a clock, the list of screens, a source
/// of random values), so that a host or a test can supply its own; the previous replacement
/// comes back afterwards, so overrides nest. Value is the replacement's type, empty (as a
/// default-constructed std::function is) while the default applies; each overridable thing
/// needs a type of its own, as the type names the state.
///
/// The state must exist once per process, also for the saver modules, which are loaded with
/// their symbols hidden. So the shared library that owns a default instantiates the template
/// for it (`template class kit::ScopedOverride<V>;` in its source) and the header that names
/// V declares that instantiation (`extern template class kit::ScopedOverride<V>;`): no other
/// library or module then makes a copy of its own.
template <class Value>
class ScopedOverride {
  public:
    explicit ScopedOverride(Value value) : previous_(std::exchange(state(), std::move(value))) {}
    ~ScopedOverride() { state() = std::move(previous_); }
    ScopedOverride(const ScopedOverride&) = delete;
    ScopedOverride& operator=(const ScopedOverride&) = delete;

    /// The replacement in force; empty while none is.
    static const Value& current() { return state(); }

  private:
    static Value& state();

    Value previous_;
};

// Out of the class, so that it is not inline: only the owner's explicit instantiation
// defines it.
template <class Value>
Value& ScopedOverride<Value>::state() {
    static Value value;
    return value;
}

}  // namespace kit
