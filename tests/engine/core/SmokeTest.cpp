/*
 * Runs a single default frame on a fresh engine and checks that it was counted.
 */
#include <gtest/gtest.h>
#include "engine/core/Engine.h"
TEST(Smoke, Frames) { eng::Engine e; e.Frame(); EXPECT_EQ(e.frameCount(), 1); }
