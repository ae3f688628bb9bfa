#pragma once

#include <memory>

/// The root of the kit's reference objects. Each object carries a lifetime token, so that
/// services which call back into an object later (timers) can tell whether it still exists
/// without owning it. A copy is a new object with a token of its own.
class NSObject {
  public:
    NSObject() = default;
    NSObject(const NSObject&) {}
    NSObject& operator=(const NSObject&) { return *this; }
    virtual ~NSObject() = default;

    /// Expires when this object is destroyed.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

  private:
    std::shared_ptr<const void> lifetime_ = std::make_shared<char>(0);
};
