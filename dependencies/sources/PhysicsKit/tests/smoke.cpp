/*
 * Creates a Newton world, requires a non-null pointer, then destroys it.
 */
#include <gtest/gtest.h>
#include "Newton.h"
TEST(Smoke, CreateDestroy) { NewtonWorld* w = NewtonCreate(nullptr, nullptr); ASSERT_NE(w, nullptr); NewtonDestroy(w); }
