#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "tests/support/XvfbServer.h"

namespace kit::test {

/// A display of the test program's own, for renderers that draw through an X server: they
/// find it through DISPLAY, as they would any other. Register it once per program with
/// ::testing::AddGlobalTestEnvironment(new RendererDisplay).
class RendererDisplay : public ::testing::Environment {
  public:
    void SetUp() override {
        server_ = std::make_unique<XvfbServer>();
        setenv("DISPLAY", server_->displayName().c_str(), 1);
    }
    void TearDown() override { server_.reset(); }

  private:
    std::unique_ptr<XvfbServer> server_;
};

}  // namespace kit::test
